/*
 * Turns the inventory section of the configuration into the typed settings the bar works with.
 * Small helpers each convert one kind of value, and read walks the nested records and hands every
 * value to the helper that fits. Missing or unusable values fall back to defaults, so a sparse
 * configuration still gives complete settings. Only the absence of the horizontalSmall record
 * itself makes the reading fail.
 */
#include "adventure/inventoryViews/horizontalSmallSettings.h"

#include "adventure/utils.h"

namespace adventure {

using json = nlohmann::json;

namespace {

// Absence stays distinct from 0, so that a picture without a stated width and height can be shown
// at its own size.
std::optional<float> size(const json& value) {
    return value.is_number() ? std::optional(value.get<float>()) : std::nullopt;
}

float number(const json& value, float fallback) { return static_cast<float>(Utils::number(value, fallback)); }

// A colour is a list r, g, b, opacity (0 to 1), or a record of red, green, blue and opacity; what it
// leaves out keeps the fallback's component.
std::optional<platform::Color> colour(const json& value, platform::Color fallback) {
    if (value.is_array()) {
        // The fallback is passed by value, so it serves as the working copy. The list [1, 0.5]
        // over a fallback of 0, 0, 0, 0.8 gives 1, 0.5, 0, 0.8; entries past the fourth are
        // ignored.
        float* parts[4] = {&fallback.r, &fallback.g, &fallback.b, &fallback.a};
        for (size_t i = 0; i < 4 && i < value.size(); ++i) *parts[i] = number(value[i], *parts[i]);
        return fallback;
    }
    if (value.is_object()) {
        auto part = [&](const char* longName, const char* shortName, float current) {
            // The long name wins, and the short one is read only when the long one is missing or
            // null.
            const json& named = Utils::member(value, longName);
            return number(named.is_null() ? Utils::member(value, shortName) : named, current);
        };
        fallback.r = part("red", "r", fallback.r);
        fallback.g = part("green", "g", fallback.g);
        fallback.b = part("blue", "b", fallback.b);
        fallback.a = part("opacity", "a", fallback.a);
        return fallback;
    }
    // Any other kind of value is no colour at all, and the caller decides what that means.
    return std::nullopt;
}

BarButtonSettings button(const json& record) {
    BarButtonSettings out;
    out.image = Utils::text(Utils::member(record, "default"));
    out.litImage = Utils::text(Utils::member(record, "highlighted"));
    out.width = size(Utils::member(record, "width"));
    out.height = size(Utils::member(record, "height"));
    out.xOffset = number(Utils::member(record, "xOffset"), 0);
    out.yOffset = number(Utils::member(record, "yOffset"), 0);
    return out;
}

}  // namespace

std::optional<InventoryBarSettings> InventoryBarSettings::read(const json& inventorySection) {
    const json& bar = Utils::member(Utils::member(inventorySection, "views"), "horizontalSmall");
    // The one case without a result; open then leaves the bar closed.
    if (!bar.is_object()) return std::nullopt;
    InventoryBarSettings s;
    // A negative time is raised to 0. As in the lines below, the member's initial value serves as
    // the default.
    s.transitionTime = std::max(0.0, Utils::number(Utils::member(bar, "transitionTime"), s.transitionTime));
    s.font = Utils::text(Utils::member(bar, "itemNameFont"), s.font);
    s.fontSize = number(Utils::member(bar, "itemNameFontSize"), s.fontSize);

    const json& image = Utils::member(bar, "bar");
    s.barImage = Utils::text(Utils::member(image, "path"));
    s.barWidth = size(Utils::member(image, "width"));
    s.barHeight = size(Utils::member(image, "height"));
    s.barYOffset = number(Utils::member(image, "yOffset"), 0);

    const json& buttons = Utils::member(bar, "buttons");
    s.next = button(Utils::member(buttons, "next"));
    s.previous = button(Utils::member(buttons, "previous"));
    s.examineItems = Utils::truthy(Utils::member(bar, "examineItems"));
    s.combineItems = Utils::truthy(Utils::member(bar, "combineItems"));

    const json& name = Utils::member(bar, "itemName");
    s.minWidth = number(Utils::member(name, "minWidth"), s.minWidth);
    s.maxWidth = number(Utils::member(name, "maxWidth"), s.maxWidth);
    const json& back = Utils::member(name, "back");
    s.plateHeight = number(Utils::member(back, "height"), s.plateHeight);
    // The fallback is given twice for two cases: inside colour it fills single missing components,
    // and value_or covers a value that is no colour.
    s.plateColour = colour(Utils::member(back, "colour"), s.plateColour).value_or(s.plateColour);
    const json& stroke = Utils::member(name, "stroke");
    s.strokeWidth = number(Utils::member(stroke, "width"), s.strokeWidth);
    s.strokeColour = colour(Utils::member(stroke, "colour"), s.strokeColour).value_or(s.strokeColour);
    // Left empty when no colour is configured, unlike the plate and stroke colours; white only
    // fills in components missing from a given one.
    s.fontColour = colour(Utils::member(name, "fontColour"), {1, 1, 1, 1});
    s.plateOffsetY = number(Utils::member(name, "offsetY"), 0);
    return s;
}

}  // namespace adventure
