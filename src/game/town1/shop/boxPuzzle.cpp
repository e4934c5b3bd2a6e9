/*
 * Keeps each triangle's up or down state in a game flag and shows it through the vertical scale of
 * its visual. Loading draws a random state for a triangle that has none; a press negates the
 * state, redraws the triangle and has the whole pattern tested. A match marks the box as opened
 * and changes scene after a short timer.
 */
#include "game/town1/shop/boxPuzzle.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/scene.h"
#include "game/common/room.h"

namespace game {

using adventure::Callbacks;

namespace {

constexpr double kShopBoxOpenAfterMs = 500;

std::string shopTriangleFlag(int index) { return "ShopBox_Triangle" + std::to_string(index) + "_YScale"; }

int shopTriangleScale(int index) {
    const json value =
        keptRandom(shopTriangleFlag(index), [] { return json(randomInt(1, 100) > 50 ? 1 : -1); });
    // The result is 1 or -1 whatever was stored: a stored 3 or a value that is no number reads as
    // 1.
    return value.is_number() && value.get<int>() < 0 ? -1 : 1;
}

void showShopTriangle(adventure::Element& triangle, int scale) {
    if (triangle.getVisual()) triangle.getVisual()->setYScale(static_cast<float>(scale));
}

}  // namespace

ShopBoxPuzzleScript::ShopBoxPuzzleScript() { Callbacks::Game_SetPreviousSceneName("shopCounter"); }

void ShopBoxPuzzleScript::onLoad() {
    for (const auto& triangle : scene->getElements("triangle"))
        showShopTriangle(*triangle, shopTriangleScale(elementIndex(*triangle)));
}

adventure::PressResult ShopBoxPuzzleScript::onElementPress(adventure::Element& element) {
    // Once the box is open, presses are swallowed, so the pattern cannot be disturbed while the
    // scene change is pending.
    if (isSet("ShopBoxOpened")) return handled();
    if (element.getName() != "triangle") return {};
    flipTriangle(element);
    if (checkCurrentSequence()) onCorrectSequence();
    Callbacks::Audio_PlaySound("shopBoxTap");
    return handled();
}

void ShopBoxPuzzleScript::flipTriangle(adventure::Element& triangle) {
    const int index = elementIndex(triangle);
    const int scale = -shopTriangleScale(index);
    setFlag(shopTriangleFlag(index), scale);
    showShopTriangle(triangle, scale);
}

bool ShopBoxPuzzleScript::checkCurrentSequence() const {
    const auto triangles = scene->getElements("triangle");
    // A layout with more or fewer than eight triangles never matches, nor does one with an index
    // outside 1 to 8, which would read past the array.
    if (triangles.size() != requiredSequence_.size()) return false;
    for (const auto& triangle : triangles) {
        const int index = elementIndex(*triangle);
        if (index < 1 || index > static_cast<int>(requiredSequence_.size())) return false;
        if (shopTriangleScale(index) != requiredSequence_[static_cast<size_t>(index - 1)]) return false;
    }
    return true;
}

void ShopBoxPuzzleScript::onCorrectSequence() {
    setFlag("ShopBoxOpened", true);
    // The way back is turned to the open box too, so going back during the half second also ends
    // there.
    Callbacks::Game_SetPreviousSceneName("shopCounterBoxOpen");
    Callbacks::Scene_NewTimer(kShopBoxOpenAfterMs, [] { Callbacks::Game_ChangeScene("shopCounterBoxOpen"); });
}

}  // namespace game
