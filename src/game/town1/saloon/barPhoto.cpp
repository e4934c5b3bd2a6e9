/*
 * Shows the photo from the bar close up and speaks a line about it after a second. A press takes
 * the photo only while the barman is away; otherwise he answers.
 */
#include "game/town1/saloon/barPhoto.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/scene.h"
#include "adventure/utils.h"
#include "game/common/room.h"

namespace game {

using adventure::Callbacks;

SaloonBarPhotoScript::SaloonBarPhotoScript() { Callbacks::Game_SetPreviousSceneName("saloonBar"); }

void SaloonBarPhotoScript::onLoad() {
    setFlag("SaloonSeenPhoto", true);
    if (everPickedUp("photo")) scene->hideElement("photo");
}

void SaloonBarPhotoScript::onActivate() {
    Callbacks::Scene_NewTimer(1000, [] { say("Speech_Player_Photo", 3000, "player"); });
}

adventure::PressResult SaloonBarPhotoScript::onElementPress(adventure::Element& element) {
    if (element.getName() != "photo") return {};
    // The flag is still set here because the bar clears it on the barman's return or when the bar
    // is next activated.
    if (!isSet("SaloonBarmanChangingBarrel")) return handled("Speech_Barman_Photo", 2000, "barman");
    Callbacks::Inventory_AddItem("photo");
    scene->hideElement("photo");
    return handled();
}

}  // namespace game
