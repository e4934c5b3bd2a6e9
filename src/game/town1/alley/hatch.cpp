/*
 * Keeps each symbol's colour number in two places: a flag, and the element's currentIndex field.
 * Loading takes the number from the flag into the field and paints it; a press advances the field,
 * repaints and writes the flag back. The row is compared by the fields, so a press has to update
 * its field before the check. A match sets the opened flag, which stops further presses while a
 * short timer leads on.
 */
#include "game/town1/alley/hatch.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/scene.h"
#include "game/common/room.h"
#include "platform/display/shapes.h"

namespace game {

using adventure::Callbacks;

namespace {

constexpr int kHatchColours = 5;

std::string hatchSymbolFlag(int index) { return "AlleyHatchLock_" + std::to_string(index) + "_CurrentIndex"; }

// The type is tested before the value is read, so a null or a string counts as no colour instead
// of failing in get<int>.
bool isHatchColour(const json& value) {
    return value.is_number_integer() && value.get<int>() >= 1 && value.get<int>() <= kHatchColours;
}

}  // namespace

AlleyHatchScript::AlleyHatchScript()
    : colours_{{{235, 154, 0}, {201, 35, 34}, {80, 195, 65}, {253, 206, 56}, {87, 194, 239}}},
      requiredSequence_{2, 3, 4, 2, 1, 5} {
    Callbacks::Game_SetPreviousSceneName("alleyNearSaloon");
}

void AlleyHatchScript::paint(adventure::Element& symbol, int colour) const {
    auto* shape = dynamic_cast<platform::Shape*>(symbol.getVisual().get());
    if (!shape || colour < 1 || colour > kHatchColours) return;
    const auto& c = colours_[static_cast<size_t>(colour - 1)];
    shape->setFillColor(platform::Color::rgb(c[0] / 255.f, c[1] / 255.f, c[2] / 255.f));
}

void AlleyHatchScript::onLoad() {
    int i = 0;
    for (const auto& symbol : scene->getElements("symbol")) {
        ++i;
        // Symbols are numbered from 1 in the order getElements gives them. The index used on a
        // press has to agree with this count, or the colour would be stored under another symbol's
        // flag.
        const std::string flag = hatchSymbolFlag(i);
        json colour = keptRandom(flag, [] { return json(randomInt(1, kHatchColours)); });
        // A colour number from a damaged save would leave the symbol without a colour and the lock
        // beyond reach: it is drawn again like a first visit's.
        if (!isHatchColour(colour)) {
            colour = randomInt(1, kHatchColours);
            setFlag(flag, colour);
        }
        symbol->setField("currentIndex", colour);
        paint(*symbol, colour.get<int>());
    }
}

adventure::PressResult AlleyHatchScript::onElementPress(adventure::Element& element) {
    if (element.getName() != "symbol") return {};
    if (isSet("AlleyHatchOpened")) return handled();
    const json& held = element.field("currentIndex");
    const int current = isHatchColour(held) ? held.get<int>() : 1;
    // Wraps within 1 to 5: colour 3 gives 3 % 5 + 1 = 4, and colour 5 gives 0 + 1 = 1.
    const int next = current % kHatchColours + 1;
    element.setField("currentIndex", next);
    paint(element, next);
    setFlag(hatchSymbolFlag(elementIndex(element)), next);
    checkCurrentSequence();
    Callbacks::Audio_PlaySound("alleyHatchClick");
    return handled();
}

void AlleyHatchScript::checkCurrentSequence() {
    const auto symbols = scene->getElements("symbol");
    // Guards the indexing below: with any other number of symbols than the sequence has, the lock
    // stays shut.
    if (symbols.size() != requiredSequence_.size()) return;
    for (size_t k = 0; k < symbols.size(); ++k) {
        const json& colour = symbols[k]->field("currentIndex");
        if (!colour.is_number_integer() || colour.get<int>() != requiredSequence_[k]) return;
    }
    onCorrectSequence();
}

void AlleyHatchScript::onCorrectSequence() {
    setFlag("AlleyHatchOpened", true);
    // The back button and the back key lead down as well during the moment before the change.
    Callbacks::Game_SetPreviousSceneName("saloonCellar");
    Callbacks::Scene_NewTimer(500, [] { Callbacks::Game_ChangeScene("saloonCellar"); });
}

}  // namespace game
