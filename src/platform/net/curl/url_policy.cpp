/*
 * Judges URLs with libcurl's own parser, and uses it to resolve redirects, build probe URLs and
 * shorten URLs for output. Each function that parses does so into a fresh handle that frees
 * itself, so calls share no state. The policy check reads scheme and host back from the parsed
 * handle instead of searching the text, then hands the host to the loopback test. Resolving a
 * redirect applies no policy of its own, so the resulting URL needs its own policy check.
 */
#include "platform/net/curl/url_policy.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>

namespace platform::curlnet {

namespace {

struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
using Url = std::unique_ptr<CURLU, UrlDeleter>;

// libcurl allocates the text it hands out, so it is copied and released with curl_free here. A
// part the URL lacks comes back as nullopt.
std::optional<std::string> part(CURLU* u, CURLUPart which) {
    char* text = nullptr;
    if (curl_url_get(u, which, &text, 0) != CURLUE_OK || !text) return std::nullopt;
    std::string out(text);
    curl_free(text);
    return out;
}

std::string lower(std::string s) {
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char may hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

}  // namespace

std::optional<std::string> refusal(const std::string& url, bool loopbackOnly) {
    Url u(curl_url());
    if (!u) return "out of memory";
    // Unsupported schemes are parsed too, so that they are refused by name below.
    if (url.empty() ||
        curl_url_set(u.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return "not a URL";
    std::string scheme = lower(part(u.get(), CURLUPART_SCHEME).value_or(""));
    if (scheme != "http" && scheme != "https") return "the scheme \"" + scheme + "\" is refused";
    auto host = part(u.get(), CURLUPART_HOST);
    if (!host || host->empty()) return "no host";
    if (loopbackOnly && !isLoopbackHost(*host)) return "only this machine may be reached in this run";
    return std::nullopt;
}

std::optional<std::string> resolveRedirect(const std::string& from, const std::string& location) {
    Url u(curl_url());
    if (!u || curl_url_set(u.get(), CURLUPART_URL, from.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return std::nullopt;
    // A relative location is resolved against the URL already held.
    if (curl_url_set(u.get(), CURLUPART_URL, location.c_str(),
                     CURLU_NON_SUPPORT_SCHEME | CURLU_ALLOW_SPACE) != CURLUE_OK)
        return std::nullopt;
    // With a base path of /dir/page, the location "next" gives /dir/next and "/next" gives /next.
    return part(u.get(), CURLUPART_URL);
}

std::optional<std::string> probeUrl(const std::string& host, int port) {
    if (host.empty() || port < 1 || port > 65535) return std::nullopt;
    std::string h = host;
    // "::1" becomes "[::1]", the form a URL needs to tell the address from a port; a host already
    // in brackets is left alone.
    if (h.find(':') != std::string::npos && h.front() != '[') h = "[" + h + "]";  // an IPv6 literal
    Url u(curl_url());
    if (!u) return std::nullopt;
    // Host and port are set as parts, so that nothing in `host` can add a path, a user or a port.
    if (curl_url_set(u.get(), CURLUPART_SCHEME, "http", 0) != CURLUE_OK ||
        curl_url_set(u.get(), CURLUPART_HOST, h.c_str(), 0) != CURLUE_OK ||
        curl_url_set(u.get(), CURLUPART_PORT, std::to_string(port).c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    return part(u.get(), CURLUPART_URL);
}

bool isLoopbackHost(const std::string& host) {
    std::string h = lower(host);
    if (h == "localhost") return true;
    if (h.size() > 2 && h.front() == '[' && h.back() == ']') h = h.substr(1, h.size() - 2);
    // inet_pton accepts no zone, so "fe80::1%eth0" is cut to "fe80::1" first.
    if (auto zone = h.find('%'); zone != std::string::npos) h.resize(zone);
    in_addr v4{};
    if (inet_pton(AF_INET, h.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, h.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
    return false;
}

bool isLoopbackAddress(const sockaddr* address) {
    if (!address) return false;
    if (address->sa_family == AF_INET) {
        sockaddr_in a{};
        // Copied out rather than cast, so the caller's buffer needs no particular alignment.
        std::memcpy(&a, address, sizeof a);
        return (ntohl(a.sin_addr.s_addr) >> 24) == 127;
    }
    if (address->sa_family == AF_INET6) {
        sockaddr_in6 a{};
        std::memcpy(&a, address, sizeof a);
        if (IN6_IS_ADDR_LOOPBACK(&a.sin6_addr)) return true;
        if (IN6_IS_ADDR_V4MAPPED(&a.sin6_addr)) return a.sin6_addr.s6_addr[12] == 127;
    }
    return false;
}

std::string redacted(const std::string& url) {
    Url u(curl_url());
    if (!u || curl_url_set(u.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return "(unreadable URL)";
    return part(u.get(), CURLUPART_SCHEME).value_or("?") + "://" +
           part(u.get(), CURLUPART_HOST).value_or("?");
}

}  // namespace platform::curlnet
