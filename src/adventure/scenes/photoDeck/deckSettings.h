#pragma once
// The "photoDeck" section of the configuration, each key with its default. Values of the wrong
// type or out of their sensible range read as the default, so a slip in the game data cannot
// make an empty strip, a division by zero or a strip that runs away.
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/types.h"

namespace adventure {

struct DeckSettings {
    nlohmann::json layout;  // the layout folder's name, or null
    int photosOnScreen = 7;
    double minScale = 0.2, maxScale = 0.7, poppedOutScale = 0.5;
    double deletionSpeed = 250;  // ms
    double scrollSpeed = 20;     // content units a frame
    double brushWidth = 2.5;
    nlohmann::json brushColours, brushScales;
    double overlayAlpha = 0.3;
    nlohmann::json photoFilter;  // null for none
    nlohmann::json polaroidBackCount;

    static DeckSettings from(const nlohmann::json& section);
    // The palette and the brush sizes as the polaroid takes them; malformed entries are left out.
    std::vector<platform::Color> colours() const;
    std::vector<double> scales() const;
};

}  // namespace adventure
