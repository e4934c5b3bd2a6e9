#pragma once
// Never-throwing reads of layout values. A layout is data written by hand, so a value of the wrong
// type reads as the caller's default instead of ending the game.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace adventure::fields {

using Json = nlohmann::json;

// The member `key` of an object, or null when `value` is not an object or lacks the key.
inline const Json& member(const Json& value, const std::string& key) {
    static const Json kNull;
    if (!value.is_object()) return kNull;
    auto it = value.find(key);
    return it == value.end() ? kNull : *it;
}

// "Given" in the layout's sense: present and not false.
inline bool truthy(const Json& value) {
    return !value.is_null() && !(value.is_boolean() && !value.get<bool>());
}

inline std::optional<std::string> optString(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    return std::nullopt;
}

inline std::string asString(const Json& value, const std::string& fallback = "") {
    return value.is_string() ? value.get<std::string>() : fallback;
}

inline std::optional<double> optNumber(const Json& value) {
    if (value.is_number()) return value.get<double>();
    return std::nullopt;
}

inline double asNumber(const Json& value, double fallback = 0) {
    return value.is_number() ? value.get<double>() : fallback;
}

inline bool asBool(const Json& value, bool fallback = false) {
    return value.is_boolean() ? value.get<bool>() : fallback;
}

// A per-language value: an object keyed by language id with a `default` entry; anything else is
// the value itself.
inline Json perLanguage(const Json& value, const std::string& language) {
    if (!value.is_object()) return value;
    const Json& mine = member(value, language);
    if (!mine.is_null()) return mine;
    return member(value, "default");
}

}  // namespace adventure::fields
