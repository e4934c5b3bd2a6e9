/*
 * Shared rules that turn layout values into file names, texts, sizes and alignments. They keep no
 * state: what depends on the device or the language comes from the services passed in. variantName
 * is built on fileStem and fileExtension, which both start looking for dots after the last slash.
 * Values of an unexpected type give a fallback, an empty text or no value, so the callers need no
 * type checks of their own.
 */
#include "adventure/elements/kindHelpers.h"

#include <cstdlib>

#include "adventure/elements/fieldReader.h"
#include "adventure/elements/services.h"

namespace adventure::kinds {

using fields::Json;

namespace {

// The dots that matter are those of the file's own name: a folder such as "../images/" in front of
// it has dots of its own.
size_t nameStart(const std::string& path) {
    // For "../images/a.png" the last slash is at 9, so the name starts at 10.
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

}  // namespace

std::string fileStem(const std::string& name) {
    size_t start = nameStart(name);
    auto dot = name.find('.', start);
    std::string stem = name.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    for (const char* scale : {"@4x", "@2x"}) {
        // Both markers are three characters long. The search starts over after each removal, so
        // repeated markers go too.
        for (auto at = stem.find(scale); at != std::string::npos; at = stem.find(scale)) stem.erase(at, 3);
    }
    return name.substr(0, start) + stem;
}

std::string fileExtension(const std::string& name) {
    auto first = name.find('.', nameStart(name));
    if (first == std::string::npos) return "";
    // "hero.old.png" gives "old": whatever follows the second dot is left out.
    auto second = name.find('.', first + 1);
    return name.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

std::string variantName(const std::string& name, const std::string& suffix, const std::string& forcedSuffix) {
    std::string extension = fileExtension(name);
    return fileStem(name) + suffix + forcedSuffix + (extension.empty() ? "" : "." + extension);
}

Json perPlatform(const Json& text, ElementServices& services) {
    if (!text.is_object()) return text;
    // Starts as the whole object, so a platform without an entry of its own falls through to
    // `default` below.
    Json choice = text;
    std::string platformName = services.platformName();
    if (services.isDesktop()) {
        if (text.contains("desktop")) choice = text["desktop"];
    } else if (platformName == "android") {
        std::string store = services.appStore();
        if (!store.empty() && text.contains(store))
            choice = text[store];
        else if (text.contains("android"))
            choice = text["android"];
    }
    // Also applies when the chosen entry is itself an object. Without a `default` the result is
    // null.
    if (choice.is_object()) choice = fields::member(choice, "default");
    return choice;
}

std::optional<double> contentSize(const Json& value, float contentWidth, float contentHeight) {
    if (value.is_number()) return value.get<double>();
    if (!value.is_string()) return std::nullopt;
    const std::string s = value.get<std::string>();
    auto tilde = s.find('~');
    std::string dimension = s.substr(0, tilde);
    // -1 marks a name that is neither dimension. With a content width of 320, "contentWidth" alone
    // gives 320 and "contentWidth~0.5" gives 160.
    double base = dimension == "contentWidth"    ? contentWidth
                  : dimension == "contentHeight" ? contentHeight
                                                 : -1;
    if (base < 0) return std::nullopt;
    if (tilde == std::string::npos) return base;
    const char* start = s.c_str() + tilde + 1;
    char* end = nullptr;
    double factor = std::strtod(start, &end);
    // No number could be read after the tilde; text following a number is ignored.
    if (end == start) return std::nullopt;
    return base * factor;
}

std::string translated(const Json& text, ElementServices& services) {
    std::string key;
    if (text.is_string())
        key = text.get<std::string>();
    else if (text.is_number())
        key = text.dump();
    else
        return "";
    // A key without a string is shown as it stands, which is how plain text passes through. The
    // number 5 is looked up as "5".
    return services.getString(key).value_or(key);
}

// The comparison is case-sensitive, so "Left" gives the fallback.
platform::TextAlign textAlign(const nlohmann::json& value, platform::TextAlign fallback) {
    std::string a = value.is_string() ? value.get<std::string>() : std::string();
    if (a == "left") return platform::TextAlign::Left;
    if (a == "right") return platform::TextAlign::Right;
    if (a == "center" || a == "centre") return platform::TextAlign::Center;
    return fallback;
}

}  // namespace adventure::kinds
