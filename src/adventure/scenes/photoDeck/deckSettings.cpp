/*
 * Turns a JSON section into settings that the deck can use without checking them again, apart from
 * the brush lists. Numbers are validated while reading; the brush lists are stored as given if
 * they are non-empty arrays, and colours() and scales() sift their entries on each call, falling
 * back to the defaults when none is usable.
 */
#include "adventure/scenes/photoDeck/deckSettings.h"

#include <cmath>

#include "adventure/utils.h"

namespace adventure {

using json = nlohmann::json;

namespace {
// A value outside lo to hi is replaced by the fallback, not clamped: photosOnScreen 200 reads as
// 7, not 99.
double number(const json& section, const char* key, double fallback, double lo, double hi) {
    const json& v = Utils::member(section, key);
    if (!v.is_number()) return fallback;
    const double d = v.get<double>();
    return std::isfinite(d) && d >= lo && d <= hi ? d : fallback;
}
}  // namespace

DeckSettings DeckSettings::from(const json& section) {
    DeckSettings s;
    s.layout = Utils::member(section, "layout");
    // The cast drops fractions, so 5.9 gives 5; the lower bound of 1 keeps the result above zero.
    s.photosOnScreen = static_cast<int>(number(section, "photosOnScreen", 7, 1, 99));
    s.minScale = number(section, "minScale", 0.2, 0, 10);
    // The pair is checked together afterwards: minScale 0.8 without a maxScale passes alone, but
    // is not below 0.7, so both return to their defaults.
    s.maxScale = number(section, "maxScale", 0.7, 0, 10);
    // The scale formula divides by their difference.
    if (!(s.maxScale > s.minScale)) s.minScale = 0.2, s.maxScale = 0.7;
    s.poppedOutScale = number(section, "poppedOutScale", 0.5, 0.01, 10);
    s.deletionSpeed = number(section, "deletionSpeed", 250, 0, 60000);
    s.scrollSpeed = number(section, "scrollSpeed", 20, 0, 10000);
    s.brushWidth = number(section, "brushWidth", 2.5, 0.01, 1000);
    const json& colours = Utils::member(section, "brushColours");
    s.brushColours =
        colours.is_array() && !colours.empty()
            ? colours
            : json::array(
                  {{1, 0, 0}, {0.18, 0.8, 0.44}, {0.16, 0.5, 0.73}, {0.95, 0.77, 0.06}, {0.61, 0.35, 0.71}});
    const json& scales = Utils::member(section, "_brushScales");
    s.brushScales = scales.is_array() && !scales.empty() ? scales : json::array({0.75, 1, 2, 3, 4, 5});
    s.overlayAlpha = number(section, "overlayAlpha", 0.3, 0, 1);
    const json& filter = Utils::member(section, "photoFilter");
    s.photoFilter = filter.is_object() ? filter : json();
    s.polaroidBackCount = Utils::member(section, "polaroidBackCount");
    return s;
}

// Takes the first three numbers of an entry and sets alpha to 1; a fourth is ignored.
std::vector<platform::Color> DeckSettings::colours() const {
    std::vector<platform::Color> out;
    for (const auto& c : brushColours) {
        if (!c.is_array() || c.size() < 3 || !c[0].is_number() || !c[1].is_number() || !c[2].is_number())
            continue;
        out.push_back({c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), 1});
    }
    // The recursion ends after one step, because the default palette consists of valid entries.
    return out.empty() ? DeckSettings::from(nullptr).colours() : out;
}

// Drops zero and negative sizes: [0, 2, "x"] gives just 2. The fallback repeats the list in
// from(), so change both together.
std::vector<double> DeckSettings::scales() const {
    std::vector<double> out;
    for (const auto& s : brushScales)
        if (s.is_number() && std::isfinite(s.get<double>()) && s.get<double>() > 0)
            out.push_back(s.get<double>());
    return out.empty() ? std::vector<double>{0.75, 1, 2, 3, 4, 5} : out;
}

}  // namespace adventure
