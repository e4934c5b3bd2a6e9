/*
 * Runs the street's flickering light, the note and the jail door. Loading hides the light, the
 * note and the glow, then brings the note back if the opening was just shown; activation starts
 * the flicker. From there lightOn and lightOff keep each other going through timers, and
 * noteHidden_ decides whether the glow joins the light.
 */
#include "game/town1/street/saloonFront.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/scene.h"
#include "game/common/room.h"
#include "game/town1/street/streetDoors.h"

namespace game {

using adventure::Callbacks;

OutsideSaloonScript::OutsideSaloonScript() { Callbacks::Game_SetPreviousSceneName(nullptr); }

void OutsideSaloonScript::onLoad() {
    scene->hideElement("light");
    scene->hideElement("note");
    scene->hideElement("blurryLight");
    if (isSet("OpeningCutsceneJustShown"))
        scene->showElement("note");
    else
        noteHidden_ = true;
}

void OutsideSaloonScript::onActivate() {
    startFlickeringLight();
    if (isSet("JustKickedOutOfHotel")) {
        // Removed before anything is shown, so one throw-out gives one line however the visit ends.
        setFlag("JustKickedOutOfHotel", nullptr);
        say("Speech_Player_KickedOutOfHotel", 2000);
        hurtFlash();
    }
}

void OutsideSaloonScript::startFlickeringLight() {
    // The wait comes before the light, so a visit begins with a dark second; lightOff calls this
    // method again to start the next round.
    Callbacks::Scene_NewTimer(
        lightTime_, [this] { lightOn(); }, 1, "showLight");
}

void OutsideSaloonScript::lightOn() {
    scene->showElement("light");
    if (!noteHidden_) scene->showElement("blurryLight");
    Callbacks::Audio_PlaySound("hotelLightFlickerOn");
    Callbacks::Scene_NewTimer(
        lightTime_, [this] { lightOff(); }, 1, "hideLight");
}

void OutsideSaloonScript::lightOff() {
    scene->hideElement("light");
    scene->hideElement("blurryLight");
    Callbacks::Audio_PlaySound("hotelLightFlickerOff");
    startFlickeringLight();
}

adventure::PressResult OutsideSaloonScript::onElementPress(adventure::Element& element) {
    const std::string name = element.getName();
    if (name == "note") return takeNote();
    if (name == "jail") return jailDoor();
    return {};
}

adventure::PressResult OutsideSaloonScript::takeNote() {
    // A second press while the note fades would only repeat what the first did.
    if (noteHidden_) return handled();
    scene->fadeElement("note", 0, 500);
    // The glow goes at once if the light happens to be on, and noteHidden_ keeps the next flicker
    // from showing it again.
    scene->hideElement("blurryLight");
    noteHidden_ = true;
    Callbacks::Inventory_AddItem("note");
    // Without this the next load would put the note back, to be taken a second time.
    setFlag("OpeningCutsceneJustShown", false);
    return handled();
}

adventure::PressResult OutsideSaloonScript::jailDoor() {
    // Both the wig and the duster must be worn for the refusal; either one alone, or the full
    // disguise while the sheriff sleeps, goes on to the door itself.
    const bool dressedAsOutlaw = isOne("WearingWig") && isOne("WearingDuster");
    if (dressedAsOutlaw && !isSet("SheriffAsleep"))
        return handled("Speech_Player_NotGoingInJailDressedAsOutlaw", 2000);
    return street::enterOrSay("jail", "Speech_Player_JailDoorBarred");
}

}  // namespace game
