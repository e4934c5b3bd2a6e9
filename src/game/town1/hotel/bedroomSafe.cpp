/*
 * Takes the key into the safe's lock, then turns it on a press and moves on to the open safe.
 * HotelSafeKeyInserted and HotelSafeOpened mark the two steps, and each step checks them so that
 * it happens once.
 */
#include "game/town1/hotel/bedroomSafe.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/heldItem.h"
#include "adventure/scene.h"
#include "game/common/room.h"

namespace game {

using adventure::Callbacks;

namespace {

constexpr double kSafeOpenAfterMs = 500;
constexpr float kSafeKeyTurned = 90;

void setHotelSafeKeyAlpha(adventure::Element& key, float alpha) {
    if (key.getVisual()) key.getVisual()->setAlpha(alpha);
}

}  // namespace

HotelBedroomSafeScript::HotelBedroomSafeScript() { Callbacks::Game_SetPreviousSceneName("hotelBedroom"); }

void HotelBedroomSafeScript::onLoad() {
    // One element serves as both keyhole and key, so before the key is inserted it is made nearly
    // transparent instead of being hidden.
    if (auto key = scene->getElement("key"))
        setHotelSafeKeyAlpha(*key, isSet("HotelSafeKeyInserted") ? 1.0f : 0.01f);
}

std::optional<adventure::ItemUseAnswer> HotelBedroomSafeScript::onItemUse(adventure::Element& element,
                                                                          const adventure::HeldItem& item) {
    if (item.id != "hotelSafeKey" || element.getName() != "key" || isSet("HotelSafeKeyInserted"))
        return adventure::ItemUseAnswer::nothing();
    setFlag("HotelSafeKeyInserted", true);
    Callbacks::Inventory_RemoveItem(item.id);
    setHotelSafeKeyAlpha(element, 1);
    Callbacks::Audio_PlaySound("hotelSafeKeyInsert");
    return adventure::ItemUseAnswer::used();
}

adventure::PressResult HotelBedroomSafeScript::onElementPress(adventure::Element& element) {
    // Swallows every press once the lock has turned, so a second one during the 500 ms wait starts
    // no second turn or timer.
    if (isSet("HotelSafeOpened")) return handled();
    if (element.getName() != "key") return {};
    // A press on the empty lock counts as handled but does nothing.
    if (!isSet("HotelSafeKeyInserted")) return handled();
    Callbacks::Audio_PlaySound("hotelSafeKeyTurn");
    if (element.getVisual()) element.getVisual()->setRotation(kSafeKeyTurned);
    setFlag("HotelSafeOpened", true);
    // Going back during the wait leads to the open safe too, in step with the flag just set.
    Callbacks::Game_SetPreviousSceneName("hotelBedroomSafeOpen");
    Callbacks::Scene_NewTimer(kSafeOpenAfterMs, [] { Callbacks::Game_ChangeScene("hotelBedroomSafeOpen"); });
    return handled();
}

}  // namespace game
