#pragma once
// Display settings: the player's brightness (the flag "display-brightness", 0 to 1) mapped onto the
// configured range for the scenes' darkening overlay, and the resolution suffix forced into image
// file names with the scale it stands for. Read from the `display` key of the game configuration.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "adventure/managers/manager.h"

namespace adventure {

class Game;

class Display : public Manager {
  public:
    using json = nlohmann::json;
    static constexpr const char* kBrightnessFlag = "display-brightness";

    explicit Display(Game& game);

    // The stored setting, else the default; `mapped` puts it on the configured range by the same
    // line for every value (nothing is clamped).
    double getBrightness(bool mapped = false) const;
    // Without a value, stores the current setting again; the flag change is announced either way.
    void setBrightness(std::optional<double> value = {});
    std::optional<std::string> getForcedSuffix() const { return forcedSuffix_; }
    // The suffix's number ("@2x" is 2); 1 without a suffix; nothing when the rest is not a
    // positive number.
    std::optional<double> getForcedScale() const;
    // What measured pixel sizes are multiplied by: 1 over the scale, 1 when there is none.
    double getForcedScaleMultipler() const;
    void destroy() {}

    double brightnessDefault() const { return brightnessDefault_; }

  private:
    Game& game_;
    json displayConfig_;
    double brightnessDefault_ = 1;
    double rangeMin_ = 0.5, rangeMax_ = 1;
    std::optional<std::string> forcedSuffix_;
};

}  // namespace adventure
