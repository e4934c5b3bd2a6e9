/*
 * Reads the configuration once, at construction, and answers from the fields kept then, while
 * brightness comes from its flag afresh on each call. The forced suffix is held as text; its scale
 * is worked out on request, and the multiplier builds on that.
 */
#include "adventure/managers/display/core.h"

#include <cmath>
#include <cstdlib>

#include "adventure/game.h"
#include "adventure/utils.h"

namespace adventure {

namespace {
double numberOr(const nlohmann::json& value, double fallback) {
    return value.is_number() ? value.get<double>() : fallback;
}
}  // namespace

Display::Display(Game& game) : Manager("display"), game_(game) {
    const json& section = Utils::member(game_.getConfig().game(), "display");
    displayConfig_ = section.is_object() ? section : json::object();
    // Replaced by an empty object when missing or of another type, so each level below falls back
    // to its own default.
    if (!Utils::member(displayConfig_, "brightness").is_object())
        displayConfig_["brightness"] = json::object();
    const json& brightness = displayConfig_["brightness"];
    brightnessDefault_ = numberOr(Utils::member(brightness, "default"), 1);
    const json& range = Utils::member(brightness, "range");
    rangeMin_ = numberOr(Utils::member(range, "min"), 0.5);
    rangeMax_ = numberOr(Utils::member(range, "max"), 1);
    const json& suffix = Utils::member(displayConfig_, "forcedSuffix");
    if (suffix.is_string()) forcedSuffix_ = suffix.get<std::string>();
}

double Display::getBrightness(bool mapped) const {
    json stored = game_.getFlag(kBrightnessFlag);
    double value = stored.is_number() ? stored.get<double>() : brightnessDefault_;
    // With the default range, a setting of 0 gives 0.5 and 0.5 gives 0.75.
    return mapped ? Utils::normaliseAcrossRanges(value, 0, 1, rangeMin_, rangeMax_) : value;
}

void Display::setBrightness(std::optional<double> value) {
    // The fallback is the unmapped setting; storing the mapped one would turn 0 into 0.5 under the
    // default range.
    game_.setFlag(kBrightnessFlag, value.value_or(getBrightness()), false);
}

std::optional<double> Display::getForcedScale() const {
    if (!forcedSuffix_) return 1;
    std::string rest;
    for (char c : *forcedSuffix_)
        if (c != '@' && c != 'x') rest += c;
    if (rest.empty()) return std::nullopt;
    char* end = nullptr;
    // `end` must reach the last character: "@2x" leaves "2" and passes, while "@2ax" leaves "2a"
    // and is refused.
    double scale = std::strtod(rest.c_str(), &end);
    // A scale of 0 or less, or one that is not finite, would make every image vanish or divide
    // by zero: it is no scale.
    if (end != rest.c_str() + rest.size() || !std::isfinite(scale) || scale <= 0) return std::nullopt;
    return scale;
}

// "@2x" gives 0.5; a suffix without a usable number counts as scale 1.
double Display::getForcedScaleMultipler() const { return 1 / getForcedScale().value_or(1); }

}  // namespace adventure
