/*
 * Runs a room whose look and music both follow the flag CellarLampOn, read afresh through lampOn()
 * instead of being kept in the object. Loading sets the elements, activation starts the music and
 * the hint timer, and a press on the lamp brings all of them into line with the new state. A
 * second flag, ChestOpened, shows the chest open on later loads.
 */
#include "game/sample/cellar.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/heldItem.h"
#include "adventure/scene.h"
#include "adventure/utils.h"

namespace game {

using adventure::Callbacks;

CellarScript::CellarScript() { Callbacks::Game_SetPreviousSceneName("start"); }

bool CellarScript::lampOn() const {
    return adventure::Utils::truthy(Callbacks::Game_GetFlag("CellarLampOn"));
}

void CellarScript::showLamp(bool on) {
    if (on) {
        scene->showElement("light");
        scene->hideElement("dark");
    } else {
        scene->hideElement("light");
        scene->showElement("dark");
    }
}

// The flag must already hold the new state, since it picks both the area to stop and the one to
// start: after switching on, cellarDark stops and cellarLit starts.
void CellarScript::playLampMusic(bool force) {
    const bool on = lampOn();
    Callbacks::Audio_StopMusicArea(on ? "cellarDark" : "cellarLit");
    Callbacks::Audio_PlayMusicArea(on ? "cellarLit" : "cellarDark", {}, std::nullopt, force);
}

void CellarScript::onLoad() {
    showLamp(lampOn());
    if (adventure::Utils::truthy(Callbacks::Game_GetFlag("ChestOpened"))) scene->showElement("chestOpen");
}

void CellarScript::onActivate() {
    playLampMusic(false);
    // Timers belong in onActivate: while the scene is built they would attach to the one before.
    if (!lampOn()) {
        Callbacks::Scene_NewTimer(
            3000, [] { Callbacks::Hud_CreateMessage("Speech_Player_TooDarkHere", 2000.0); }, 1, "darkHint");
    }
}

void CellarScript::onPreDestroy() {
    Callbacks::Audio_StopMusicArea("cellarDark");
    Callbacks::Audio_StopMusicArea("cellarLit");
}

adventure::PressResult CellarScript::onElementPress(adventure::Element& element) {
    const std::string name = element.getName();
    if (name == "lamp") {
        bool on = !lampOn();
        Callbacks::Audio_PlaySound("lampSwitch");
        Callbacks::Game_SetFlag("CellarLampOn", on);
        // Dropped on either switch: otherwise a lamp lit one second after arrival would still
        // bring the line about the dark at three seconds.
        Callbacks::Scene_CancelTimer("darkHint");
        showLamp(on);
        playLampMusic(true);
        return {true, std::nullopt};
    }
    if (name == "stairs") {
        if (!lampOn())
            return {true, adventure::HudMessageRecord{"Speech_Player_TooDarkForStairs", 2000.0, nullptr, {}}};
        Callbacks::Game_ChangeScene("attic");
        return {true, std::nullopt};
    }
    return {};
}

std::optional<adventure::ItemUseAnswer> CellarScript::onItemUse(adventure::Element& element,
                                                                const adventure::HeldItem& item) {
    if (element.getName() != "chest") return adventure::ItemUseAnswer::refused();
    if (item.id != "key") return adventure::ItemUseAnswer::refused("Speech_Player_ChestNeedsAKey");
    Callbacks::Game_SetFlag("ChestOpened", true);
    // The flag is read only on load, so the open chest has to be shown here too for the current
    // visit.
    scene->showElement("chestOpen");
    return adventure::ItemUseAnswer::used();
}

}  // namespace game
