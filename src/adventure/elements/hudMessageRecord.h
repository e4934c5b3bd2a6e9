#pragma once
// The record form of a HUD message and what a scene answers for a press.
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/display/object.h"

namespace adventure {

struct HudMessageRecord {
    nlohmann::json text;         // a text key or plain text
    std::optional<double> time;  // milliseconds; absent = the HUD's default
    platform::ObjectPtr icon;    // taken over by the HUD
    std::optional<double> fontSize;
};

// What the scene hands back for a press: when `handled` is set or a message is given, the element
// shows the message and leaves its own action out.
struct PressResult {
    bool handled = false;
    std::optional<HudMessageRecord> message;
};

}  // namespace adventure
