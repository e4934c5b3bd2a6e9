/*
 * Maps a name and a JSON value to a change of one default. The setter tries three groups of names
 * in turn (colours, anchors, texture filters), each time resolving the name to a pointer to the
 * field, with null meaning the next group is tried. It writes through that pointer only once the
 * value has been checked, so a refused value leaves the old one standing.
 */
#include "platform/display/display_defaults.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

namespace platform {

std::optional<Color> DisplayDefaults::colorFrom(const nlohmann::json& value) {
    std::vector<float> c;
    if (value.is_number()) {
        c.push_back(value.get<float>());
    } else if (value.is_array() && !value.empty() && value.size() <= 4) {
        // One entry that is not a number refuses the whole list. The size test above ensures that
        // c ends up with one to four entries.
        for (const auto& v : value) {
            if (!v.is_number()) return std::nullopt;
            c.push_back(std::clamp(v.get<float>(), 0.f, 1.f));
        }
    } else {
        return std::nullopt;
    }
    // List entries are already clamped; this is for the lone number, so 1.5 becomes white.
    c[0] = std::clamp(c[0], 0.f, 1.f);
    switch (c.size()) {
        case 1:
            return Color{c[0], c[0], c[0], 1};
        // [0.5, 0.2] gives a grey of 0.5 in all three channels with alpha 0.2.
        case 2:
            return Color{c[0], c[0], c[0], c[1]};
        case 3:
            return Color{c[0], c[1], c[2], 1};
        default:
            return Color{c[0], c[1], c[2], c[3]};
    }
}

bool DisplayDefaults::set(const std::string& name, const nlohmann::json& value, std::string& why) {
    Color* colour = name == "fillColor"     ? &fill
                    : name == "strokeColor" ? &stroke
                    : name == "lineColor"   ? &line
                                            : nullptr;
    if (colour) {
        auto c = colorFrom(value);
        if (!c) return why = "not a colour of 1 to 4 numbers", false;
        *colour = *c;
        return true;
    }
    float* anchor = name == "anchorX" ? &anchorX : name == "anchorY" ? &anchorY : nullptr;
    if (anchor) {
        if (!value.is_number()) return why = "not a number", false;
        *anchor = value.get<float>();
        return true;
    }
    bool* smooth = name == "minTextureFilter"   ? &sampling.smoothWhenSmaller
                   : name == "magTextureFilter" ? &sampling.smoothWhenLarger
                                                : nullptr;
    if (smooth) {
        std::string filter = value.is_string() ? value.get<std::string>() : "";
        if (filter != "linear" && filter != "nearest")
            return why = "neither \"linear\" nor \"nearest\"", false;
        *smooth = filter == "linear";
        return true;
    }
    return why = "no such default", false;
}

}  // namespace platform
