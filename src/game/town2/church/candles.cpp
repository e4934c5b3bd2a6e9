/*
 * Keeps the burning candles in step with two flags. Loading collects the scene's elements and
 * applies the flags to them; after that an item use switches ChurchCandlesPutOut and the flames
 * together, and a press either hurts the player or takes the candles. The room script forwards its
 * load, item and press events to this logic, and loading has to come first because the later calls
 * work on the element lists it fills.
 */
#include "game/town2/church/candles.h"

#include "adventure/callbacks.h"
#include "adventure/heldItem.h"
#include "adventure/scene.h"
#include "game/common/room.h"

namespace game {

using adventure::Callbacks;

void ChurchCandles::load(adventure::Scene& scene) {
    candles_ = scene.getElements("candles");
    litCandles_ = scene.getElements("litCandles");
    // Loading only ever hides: with the flag unset, the flames stay as the scene set them up.
    if (isSet("ChurchCandlesPutOut")) showFlames(false);
    if (isSet("ChurchCandlesPickedUp"))
        for (const auto& candle : candles_) candle->hide();
}

bool ChurchCandles::isCandleElement(const adventure::Element& element) {
    const std::string name = element.getName();
    return name == "candleHolder" || name == "candles" || name == "litCandles";
}

adventure::ItemUseAnswer ChurchCandles::useItem(const std::string& item) {
    const bool out = isSet("ChurchCandlesPutOut");
    // Once the candles are out, these items fall through to the silent answer, so a second try
    // plays no sound.
    if ((item == "fullCanteen" || item == "snuffer") && !out) {
        setFlag("ChurchCandlesPutOut", true);
        showFlames(false);
        Callbacks::Audio_PlaySound("churchCandleSnuff");
        return adventure::ItemUseAnswer::used();
    }
    if (item == "lighter" && out) {
        setFlag("ChurchCandlesPutOut", false);
        showFlames(true);
        return adventure::ItemUseAnswer::used();
    }
    return adventure::ItemUseAnswer::nothing();
}

void ChurchCandles::press() {
    if (!isSet("ChurchCandlesPutOut")) {
        hurtFlash();
        say("Speech_Player_StupidFire", 2000);
        return;
    }
    // The flag makes load hide the candles on later visits, while the loop below hides them for
    // the current one.
    setFlag("ChurchCandlesPickedUp", true);
    Callbacks::Inventory_RemoveItem("snuffer");
    for (const auto& candle : candles_) candle->hide();
    // Held already, the box is not given twice; once handed over, the holder gives it again.
    Callbacks::Inventory_AddItem("candleBox1");
}

void ChurchCandles::showFlames(bool shown) const {
    for (const auto& flame : litCandles_) shown ? flame->show() : flame->hide();
}

void ChurchCandleRoomScript::onLoad() { candles_.load(*scene); }

std::optional<adventure::ItemUseAnswer> ChurchCandleRoomScript::onItemUse(adventure::Element& element,
                                                                          const adventure::HeldItem& item) {
    if (!ChurchCandles::isCandleElement(element)) return adventure::ItemUseAnswer::nothing();
    return candles_.useItem(item.id);
}

adventure::PressResult ChurchCandleRoomScript::onElementPress(adventure::Element& element) {
    if (!ChurchCandles::isCandleElement(element)) return {};
    candles_.press();
    return handled();
}

}  // namespace game
