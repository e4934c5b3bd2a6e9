#pragma once
// What the display's factories give a new object unless its maker says otherwise, set by name
// from data: "fillColor" and "strokeColor" of shapes, "lineColor" of lines, "anchorX" and
// "anchorY" of every object but groups, and "minTextureFilter" and "magTextureFilter" ("linear" or
// "nearest": how pictures loaded from then on are sampled drawn smaller and larger). A colour is
// 1 (grey), 2 (grey, alpha), 3 (rgb) or 4 (rgba) numbers from 0 to 1, as a list or a lone number.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "platform/core/types.h"
#include "platform/graphics/renderer.h"

namespace platform {

struct DisplayDefaults {
    Color fill{1, 1, 1, 1};
    Color stroke{0, 0, 0, 1};
    Color line{1, 1, 1, 1};
    float anchorX = 0.5f, anchorY = 0.5f;
    TextureSampling sampling;

    // False, with `why`, for a name that is none of the above or a value it cannot take; nothing
    // changes then.
    bool set(const std::string& name, const nlohmann::json& value, std::string& why);
    static std::optional<Color> colorFrom(const nlohmann::json& value);
};

}  // namespace platform
