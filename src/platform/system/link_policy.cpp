/*
 * Decides by an allow list which links may be opened: checks on the whole string come first, then
 * the scheme picks the rule for what follows the colon.
 */
#include "platform/system/link_policy.h"

#include <cctype>

namespace platform {

namespace {
constexpr size_t kMaxLinkLength = 8192;
}

std::string linkScheme(const std::string& url) {
    size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return "";
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) {
        auto c = static_cast<unsigned char>(url[i]);
        bool ok = std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
        if (!ok) return "";
        scheme += static_cast<char>(std::tolower(c));
    }
    return scheme;
}

bool isAllowedLink(const std::string& url) {
    if (url.empty() || url.size() > kMaxLinkLength) return false;
    for (char ch : url) {
        auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7f) return false;
    }
    std::string scheme = linkScheme(url);
    // Without a scheme this drops one character, which the check for an empty link makes valid,
    // and no branch below then matches.
    std::string rest = url.substr(scheme.size() + 1);
    if (scheme == "http" || scheme == "https") {
        if (rest.rfind("//", 0) != 0 || rest.size() == 2) return false;
        char first = rest[2];
        return first != '/' && first != '?' && first != '#';
    }
    if (scheme == "mailto") return !rest.empty();
    return false;
}

}  // namespace platform
