/*
 * Decides whether an address may be fetched and builds addresses under a configured base. The
 * checks rest on split(), which cuts out scheme and host in lower case and gives nothing for text
 * it cannot read. secure() applies the rule for https and local http, under() adds a path to a
 * base that passed it, and redacted() shortens an address for the log.
 */
#include "adventure/managers/network/address.h"

#include <algorithm>
#include <cctype>

#include "adventure/utils.h"

namespace adventure::netaddress {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

struct Parts {
    std::string scheme, host;
    size_t authorityEnd = 0;
};

std::optional<Parts> split(std::string_view address) {
    size_t colon = address.find("://");
    if (colon == std::string_view::npos) return std::nullopt;
    Parts p;
    p.scheme = lower(address.substr(0, colon));
    size_t start = colon + 3;
    p.authorityEnd = address.find_first_of("/?#", start);
    if (p.authorityEnd == std::string_view::npos) p.authorityEnd = address.size();
    std::string_view authority = address.substr(start, p.authorityEnd - start);
    // With a user part, the real host is what follows the "@", so the text in front could pass for
    // the host. Such addresses are refused.
    if (authority.empty() || authority.find('@') != std::string_view::npos) return std::nullopt;
    if (authority.front() == '[') {
        size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        p.host = lower(authority.substr(0, close + 1));
    } else {
        // The port is cut off: "localhost:8080" gives "localhost". An authority that is only a
        // port leaves an empty host and is refused below.
        p.host = lower(authority.substr(0, authority.find(':')));
    }
    if (p.host.empty()) return std::nullopt;
    return p;
}

bool loopback(const std::string& host) {
    if (host == "localhost" || host == "[::1]") return true;
    // The prefix alone is not enough: a name such as "127.example" starts the same way but has
    // letters, so it is not taken for this machine.
    return host.rfind("127.", 0) == 0 && host.find_first_not_of("0123456789.") == std::string::npos;
}

}  // namespace

std::optional<std::string> secure(std::string_view address) {
    std::string a = Utils::trimString(address);
    for (unsigned char c : a) {
        if (c <= ' ' || c == 0x7f) return std::nullopt;  // no line breaks or spaces inside
    }
    auto p = split(a);
    if (!p) return std::nullopt;
    if (p->scheme == "https" || (p->scheme == "http" && loopback(p->host))) return a;
    return std::nullopt;
}

std::optional<std::string> under(const nlohmann::json& base, std::string_view path) {
    if (!base.is_string()) return std::nullopt;
    auto b = secure(base.get<std::string>());
    if (!b || b->find_first_of("?#") != std::string::npos) return std::nullopt;
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // Slashes at the front of the path are gone by now, so base and path meet with exactly one,
    // whether or not the base ended in a slash.
    if (b->back() != '/') *b += '/';
    return *b + std::string(path);
}

bool https(std::string_view address) {
    auto p = split(Utils::trimString(address));
    return p && p->scheme == "https";
}

std::string redacted(std::string_view address) {
    auto p = split(address);
    return p ? p->scheme + "://" + p->host : std::string("an address");
}

}  // namespace adventure::netaddress
