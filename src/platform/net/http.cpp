/*
 * Finds a reply header by a linear scan that ignores case; names of different length never match,
 * and no match gives nullopt.
 */
#include "platform/net/http.h"

#include <algorithm>
#include <cctype>

namespace platform {

std::optional<std::string> HttpResponse::header(std::string_view name) const {
    auto same = [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); };
    for (const auto& [key, value] : headers)
        if (std::equal(key.begin(), key.end(), name.begin(), name.end(), same)) return value;
    return std::nullopt;
}

}  // namespace platform
