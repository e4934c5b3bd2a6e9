#pragma once
// What the inventory bar reads from the "inventory" section's `views.horizontalSmall` record, with
// the defaults that stand in for what it leaves out. Read afresh at every opening.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/core/types.h"

namespace adventure {

struct BarButtonSettings {
    std::string image, litImage;  // below "images/inventory/buttons/"
    std::optional<float> width, height;
    float xOffset = 0, yOffset = 0;
};

struct InventoryBarSettings {
    double transitionTime = 150;
    std::string font = "HelveticaBold";  // a font name for the fonts manager
    float fontSize = 14;
    std::string barImage;  // below "images/hud/inventory/"
    std::optional<float> barWidth, barHeight;
    float barYOffset = 0;
    BarButtonSettings next, previous;
    bool examineItems = false, combineItems = false;

    // The name plate.
    float minWidth = 200, maxWidth = 350;
    float plateHeight = 30;
    platform::Color plateColour{0, 0, 0, 0.85f};
    float strokeWidth = 2;
    platform::Color strokeColour{1, 1, 1, 1};
    std::optional<platform::Color> fontColour;
    float plateOffsetY = 0;

    // Null when the section has no `views.horizontalSmall` record: there is no bar to build.
    static std::optional<InventoryBarSettings> read(const nlohmann::json& inventorySection);
};

}  // namespace adventure
