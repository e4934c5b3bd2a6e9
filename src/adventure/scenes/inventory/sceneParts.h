#pragma once
// What the two halves of the inventory overlay's script share (scene.cpp and drag.cpp).
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/display/image.h"

namespace adventure {

class Inventory;

namespace inventoryParts {

// Keys of the timers and the transition the overlay starts on the room.
inline constexpr const char* kHoldTimer = "inventoryHoldToSelect";
inline constexpr const char* kHoverTimer = "hoveringPageControl";
inline constexpr const char* kCombinedTimer = "inventoryShowCombined";
inline constexpr const char* kBackdropTransition = "inventoryBackdropFade";

Inventory* manager();
std::shared_ptr<platform::ImageSheet> sheet(const std::string& name);
nlohmann::json definition(const std::string& id);
std::optional<std::string> selected();
// "inventory"/phase, with nothing else.
void announceOverlay(const char* phase);

}  // namespace inventoryParts
}  // namespace adventure
