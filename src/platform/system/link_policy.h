#pragma once
// Which links the engine hands to the desktop: http and https links with a host, and mailto links
// with an address. Anything else, an app's own scheme ("myapp://..."), "file:", "javascript:",
// or text with spaces or control characters, is refused so that nothing from data decides what
// program the desktop starts.
#include <string>

namespace platform {

bool isAllowedLink(const std::string& url);
// The scheme before the first ':' in lower case, "" when there is none; for messages.
std::string linkScheme(const std::string& url);

}  // namespace platform
