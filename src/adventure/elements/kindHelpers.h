#pragma once
// Small rules the element kinds share: image file names with their variants, the per-platform
// choice of a text, content-relative sizes.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/display/text.h"

namespace adventure {

class ElementServices;

namespace kinds {

// The part of a file name before its first dot, with "@4x" and "@2x" taken out; a folder in
// front of the name is kept as it is.
std::string fileStem(const std::string& name);
// The part of the file name between its first and its second dot.
std::string fileExtension(const std::string& name);
// stem + suffix + forced image suffix + "." + extension.
std::string variantName(const std::string& name, const std::string& suffix, const std::string& forcedSuffix);

// A text given as an object: `desktop` on desktops, the app store's entry (else `android`) on
// Android, then `default`.
nlohmann::json perPlatform(const nlohmann::json& text, ElementServices& services);

// "contentWidth~0.5" stands for half the content width; numbers stay as they are; anything else
// is absent.
std::optional<double> contentSize(const nlohmann::json& value, float contentWidth, float contentHeight);

// The current language's string of a key, or the text itself; numbers read as their text.
std::string translated(const nlohmann::json& text, ElementServices& services);

// "left", "right", "center" or "centre"; anything else is the fallback.
platform::TextAlign textAlign(const nlohmann::json& value, platform::TextAlign fallback);

}  // namespace kinds
}  // namespace adventure
