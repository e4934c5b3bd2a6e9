/*
 * Holds the stateless helpers with which a carousel screen finds, fills and moves its cards. The
 * screen first collects the cards, then fills them by element name, and afterwards places or
 * slides them by the x of their visuals. Missing elements, visuals or settings lead to a skipped
 * step or a default, so a layout may leave parts out.
 */
#include "adventure/scenes/frontend/common/carousel.h"

#include "adventure/callbacks.h"
#include "adventure/elements/label.h"
#include "adventure/game.h"
#include "adventure/scene.h"
#include "adventure/utils.h"
#include "platform/display/group.h"
#include "platform/display/shapes.h"

namespace adventure::frontend::carousel {

using nlohmann::json;

float contentWidth() {
    Game* game = Game::instance();
    return game ? game->runtime().content().contentWidth() : 0;
}

float centreX() {
    Game* game = Game::instance();
    return game ? game->runtime().content().centerX() : 0;
}

std::vector<ElementPtr> cards(const Scene& scene, const std::string& property) {
    std::vector<ElementPtr> out;
    // An element with the property set to false is left out too, as is one without a visual, since
    // there would be nothing to move.
    for (const auto& e : scene.getElementsWithProperty(property))
        if (Utils::truthy(e->field(property)) && e->getVisual()) out.push_back(e);
    return out;
}

int indexOf(const Element& card, int fallback) {
    const json& index = card.field("index");
    return index.is_number() ? index.get<int>() : fallback;
}

void setTitle(Scene& scene, const std::string& name, const std::string& key) {
    // A missing element and one that is not a label both end as a null cast and are passed over,
    // which makes the shadow optional.
    for (const std::string& n : {name, name + "-shadow"})
        if (auto label = std::dynamic_pointer_cast<Label>(scene.getElement(n))) label->setText(key);
}

void fillPreview(Scene& scene, const std::string& name, const std::string& path) {
    auto element = scene.getElement(name);
    Game* game = Game::instance();
    if (!element || !element->getVisual() || !game) return;
    const auto& placeholder = element->getVisual();
    auto* parent = placeholder->parent();
    if (!parent) return;
    if (!game->files().exists(path, platform::BaseDir::Resource)) {
        platform::debugLog("carousel: no preview " + path);
        return;
    }
    platform::Rect b = placeholder->contentBounds();
    // Created without a parent, because the picture needs a particular place in the group, given
    // by the insert below.
    auto picture = game->runtime().display().newImageRect(nullptr, path, b.width(), b.height());
    if (!picture) return;
    picture->setPosition(placeholder->x(), placeholder->y());
    // One place above the placeholder covers it but stays below whatever the layout draws later: a
    // placeholder at 2 puts the picture at 3.
    parent->insert(static_cast<size_t>(parent->indexOf(placeholder.get()) + 1), picture);
}

void fillColour(Scene& scene, const std::string& name, const json& rgb) {
    auto element = scene.getElement(name);
    if (!element || !rgb.is_array() || rgb.size() < 3) return;
    auto* shape = dynamic_cast<platform::Shape*>(element->getVisual().get());
    if (!shape) return;
    // A component that is not a number counts as full: [0.2, null, 0.4] becomes 0.2, 1, 0.4.
    auto part = [&](size_t i) { return rgb[i].is_number() ? rgb[i].get<float>() : 1.f; };
    shape->setFillColor({part(0), part(1), part(2), 1});
}

void placeCard(const ElementPtr& card, float x) {
    if (card && card->getVisual()) card->getVisual()->setX(x);
}

float cardX(const ElementPtr& card) { return card && card->getVisual() ? card->getVisual()->x() : 0; }

void slideCard(Scene& scene, const ElementPtr& card, float toX, double time, const std::string& easing,
               const std::string& tag, std::function<void()> onArrived) {
    // Without a visual nothing slides and onArrived is not called, so a caller must not depend on
    // it for a card that may be missing.
    if (!card || !card->getVisual()) return;
    platform::TransitionParams p;
    p.values["x"] = toX;
    p.time = time;
    p.easing = easing;
    p.onComplete = std::move(onArrived);
    // This has to come before the new transition, which bears the same tag and would otherwise be
    // cancelled with the old one.
    scene.cancelTransition(tag);
    scene.newTransition(card->getVisual(), std::move(p), "to", tag);
}

double slideTime(const Scene& scene, const std::string& item) {
    json value = scene.getData(item);
    // A negative time counts as absent and gives 500, while 0 is kept.
    return value.is_number() && value.get<double>() >= 0 ? value.get<double>() : 500;
}

std::string slideEasing(const Scene& scene, const std::string& item) {
    json value = scene.getData(item);
    return value.is_string() ? value.get<std::string>() : "outExpo";
}

}  // namespace adventure::frontend::carousel
