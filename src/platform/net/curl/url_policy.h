#pragma once
// Which addresses the HTTP backend may reach: http and https only, and in a loopback-only run
// (headless, tests) nothing but this machine.
#include <optional>
#include <string>

struct sockaddr;

namespace platform::curlnet {

// Why this URL may not be fetched, or nullopt when it may.
std::optional<std::string> refusal(const std::string& url, bool loopbackOnly);
// A redirect's Location resolved against the URL it came from; nullopt when it cannot be read.
std::optional<std::string> resolveRedirect(const std::string& from, const std::string& location);
// The URL a reachability probe connects through, or nullopt for a host or port that is no such thing.
std::optional<std::string> probeUrl(const std::string& host, int port);
bool isLoopbackHost(const std::string& host);
bool isLoopbackAddress(const sockaddr* address);
// Scheme and host only: paths and queries may carry codes that the debug output must not show.
std::string redacted(const std::string& url);

}  // namespace platform::curlnet
