#pragma once
// What the pack and branch carousels share: cards are layout groups whose x is an offset from the
// centred position; they are filled with texts, a preview picture and a colour, and slide under
// tags of the screen's own scene.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "adventure/elements/element.h"

namespace adventure {
class Scene;
}

namespace adventure::frontend::carousel {

// The content width (W) and centre x, in content units.
float contentWidth();
float centreX();

// The layout's cards: elements whose `property` is true, in layout order.
std::vector<ElementPtr> cards(const Scene& scene, const std::string& property);
// A card's `index`, or `fallback` when it has none.
int indexOf(const Element& card, int fallback);

// Shows the text of `key` on the label `name`, and on "<name>-shadow" when the layout has one.
void setTitle(Scene& scene, const std::string& name, const std::string& key);
// Lays the picture (a resource path) over the element `name`, stretched to its size.
void fillPreview(Scene& scene, const std::string& name, const std::string& path);
// Fills the shape `name` with an [r, g, b] colour.
void fillColour(Scene& scene, const std::string& name, const nlohmann::json& rgb);

void placeCard(const ElementPtr& card, float x);
float cardX(const ElementPtr& card);
// Slides the card to x under `tag` (cancelled first, so a tag never runs twice).
void slideCard(Scene& scene, const ElementPtr& card, float toX, double time, const std::string& easing,
               const std::string& tag, std::function<void()> onArrived = {});

// The layout data's slide time (500 when absent) and easing ("outExpo" when absent).
double slideTime(const Scene& scene, const std::string& item);
std::string slideEasing(const Scene& scene, const std::string& item);

}  // namespace adventure::frontend::carousel
