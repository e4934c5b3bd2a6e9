#pragma once
// Base64 with the standard alphabet and "=" padding, no line breaks.
#include <optional>
#include <string>
#include <string_view>

namespace adventure {

std::string base64Encode(std::string_view bytes);
// Characters outside the alphabet ("=" included) are skipped, so padding and line breaks may be
// present or not. Nothing when the remaining characters cannot form whole bytes.
std::optional<std::string> base64Decode(std::string_view text);

}  // namespace adventure
