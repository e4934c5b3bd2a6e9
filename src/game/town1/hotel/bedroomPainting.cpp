/*
 * Reads the keypad hidden around the painting. Touches that keypadTouch accepts go to onKeyPress,
 * which feeds them to keys_, and a solved sequence calls open. From then on the flag set by open
 * blocks further keys while a short timer leads to the safe.
 */
#include "game/town1/hotel/bedroomPainting.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/scene.h"

namespace game {

using adventure::Callbacks;

namespace {

constexpr double kPaintingSlideAfterMs = 500;

}  // namespace

HotelBedroomPaintingScript::HotelBedroomPaintingScript() {
    Callbacks::Game_SetPreviousSceneName("hotelBedroom");
}

void HotelBedroomPaintingScript::onLoad() {
    for (const auto& button : scene->getElements("button"))
        if (button->getVisual()) button->getVisual()->setAlpha(0.01f);
}

void HotelBedroomPaintingScript::onElementTouch(adventure::Element& element,
                                                const platform::TouchEvent& event) {
    if (element.getName() != "button") return;
    if (isSet("HotelPaintingOpened")) {
        // The key that opened it still goes dark when let go; nothing more registers.
        if (event.phase != "began") keypadTouch(element, event);
        return;
    }
    if (keypadTouch(element, event)) onKeyPress(elementIndex(element));
}

adventure::PressResult HotelBedroomPaintingScript::onElementPress(adventure::Element& element) {
    // Keys are registered through onElementTouch, so a press on one is only marked as handled and
    // has no effect of its own.
    if (element.getName() == "button") return handled();
    return {};
}

void HotelBedroomPaintingScript::onKeyPress(int key) {
    const bool solved = keys_.press(key);
    Callbacks::Audio_PlaySound("hotelPaintingClick");
    if (solved) open();
}

void HotelBedroomPaintingScript::open() {
    // Set before the 500 ms wait begins, because onElementTouch tests it: keys touched during the
    // wait cannot call open a second time.
    setFlag("HotelPaintingOpened", true);
    setFlag("SeenHotelSafe", true);
    // The back button leads to the safe during the wait too.
    Callbacks::Game_SetPreviousSceneName("hotelBedroomSafe");
    Callbacks::Scene_NewTimer(kPaintingSlideAfterMs, [] {
        Callbacks::Audio_PlaySound("hotelPaintingSlide");
        Callbacks::Game_ChangeScene("hotelBedroomSafe");
    });
}

}  // namespace game
