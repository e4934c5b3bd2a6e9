/*
 * Runs the player's room, where a coffee order becomes a knocking door. onActivate turns the order
 * flag into the knocking flag and starts a loop in which knock and rest call each other through
 * timers until stopKnocking cancels them. Answering the door or leaving the room ends the loop.
 * The painting needs no state of its own here: flags set in its close-ups choose where it leads.
 */
#include "game/town1/hotel/bedroom.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/scene.h"
#include "game/common/room.h"

namespace game {

using adventure::Callbacks;

namespace {

constexpr const char* kBedroomKnockTag = "knock";
constexpr double kBedroomKnockShownMs = 100, kBedroomKnockGapMs = 100, kBedroomKnockPauseMs = 1000;
constexpr int kBedroomKnocksInARow = 3;
constexpr int kBedroomKnockTilt = 25;

}  // namespace

HotelBedroomScript::HotelBedroomScript() { Callbacks::Game_SetPreviousSceneName("hotelHall"); }

void HotelBedroomScript::onLoad() {
    if (auto mark = scene->getElement("knock")) knock_ = mark->getVisual();
}

void HotelBedroomScript::onActivate() {
    if (!isSet("HotelDoorKnocking") && !isSet("HotelCoffeeOrdered")) return;
    // The order is used up here. Clearing it also lets the phone ring room service again, which it
    // refuses to do while an order is pending.
    setFlag("HotelCoffeeOrdered", false);
    setFlag("HotelDoorKnocking", true);
    startKnocking();
}

void HotelBedroomScript::onDestroy() {
    // Whoever knocked does not wait while the player looks at the books: the order is lost.
    stopKnocking();
}

adventure::PressResult HotelBedroomScript::onElementPress(adventure::Element& element) {
    const std::string name = element.getName();
    if (name == "door") {
        if (isSet("HotelDoorKnocking")) {
            // The loop is stopped before the scene changes, which also clears the knocking flag,
            // so the next press on the door leads to the hall.
            stopKnocking();
            setFlag("HotelDoorAnswered", true);
            Callbacks::Game_ChangeScene("hotelBedroomDoor");
        } else {
            Callbacks::Game_ChangeScene("hotelHall");
        }
        return handled();
    }
    if (name == "painting") {
        if (!isSet("HotelPaintingOpened"))
            Callbacks::Game_ChangeScene("hotelBedroomPainting");
        else if (isSet("HotelSafeOpened"))
            Callbacks::Game_ChangeScene("hotelBedroomSafeOpen");
        else
            Callbacks::Game_ChangeScene("hotelBedroomSafe");
        return handled();
    }
    return {};
}

// A knock flag kept from a game stopped mid-knock starts no second loop: the door still answers.
void HotelBedroomScript::startKnocking() {
    if (isSet("HotelDoorKnockingStarted")) return;
    // Someone is at the door: the back button must not walk away from it.
    Callbacks::Game_SetPreviousSceneName(nullptr);
    setFlag("HotelDoorKnockingStarted", true);
    knocks_ = 0;
    knock();
}

void HotelBedroomScript::knock() {
    // Both halves of the loop use one tag, so at most one step is waiting and stopKnocking can end
    // the loop at either half.
    Callbacks::Scene_CancelTimer(kBedroomKnockTag);
    setKnockAlpha(1);
    if (knock_) knock_->setRotation(static_cast<float>(randomInt(-kBedroomKnockTilt, kBedroomKnockTilt)));
    Callbacks::Scene_NewTimer(
        kBedroomKnockShownMs, [this] { rest(); }, 1, kBedroomKnockTag);
    Callbacks::Audio_PlaySound("hotelBedroomKnock");
}

void HotelBedroomScript::rest() {
    Callbacks::Scene_CancelTimer(kBedroomKnockTag);
    setKnockAlpha(0.01f);
    double next = kBedroomKnockGapMs;
    // Three knocks make a group: 100 ms shown and 100 ms gap twice, then 100 ms shown and a pause
    // of 1000 ms, so a group starts every 1500 ms.
    if (++knocks_ >= kBedroomKnocksInARow) {
        knocks_ = 0;
        next = kBedroomKnockPauseMs;
    }
    Callbacks::Scene_NewTimer(
        next, [this] { knock(); }, 1, kBedroomKnockTag);
}

void HotelBedroomScript::stopKnocking() {
    Callbacks::Scene_CancelTimer(kBedroomKnockTag);
    // Must be cleared with the timer, or the guard in startKnocking would keep the next order
    // silent.
    setFlag("HotelDoorKnockingStarted", false);
    setKnockAlpha(0.01f);
    setFlag("HotelDoorKnocking", false);
}

void HotelBedroomScript::setKnockAlpha(float alpha) {
    if (knock_) knock_->setAlpha(alpha);
}

}  // namespace game
