/*
 * Sets the alley's picture from story flags on load and picks the target of a press from flags
 * too, read at that moment. It changes no flag itself: the canteen is mended and taken in its
 * close-up, and the next load here picks up the result.
 */
#include "game/town1/alley/alley.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/scene.h"
#include "adventure/utils.h"
#include "game/common/room.h"

namespace game {

using adventure::Callbacks;

AlleyScript::AlleyScript() { Callbacks::Game_SetPreviousSceneName("outsideShop"); }

void AlleyScript::onLoad() {
    // Both start hidden so that at most one shows: with CanteenFixed set and no pickup yet, only
    // fixedCanteen comes back.
    scene->hideElement("fixedCanteen");
    scene->hideElement("brokenCanteen");
    // Once picked up the canteen is gone from here for good, wherever it has gone since.
    if (!everPickedUp("canteen"))
        scene->showElement(isSet("CanteenFixed") ? "fixedCanteen" : "brokenCanteen");

    scene->hideElement("brokenWall");
    if (isSet("AlleyWallExploded")) scene->showElement("brokenWall");
}

adventure::PressResult AlleyScript::onElementPress(adventure::Element& element) {
    const std::string name = element.getName();
    if (name == "hatch") {
        const bool opened = isSet("AlleyHatchOpened");
        Callbacks::Game_ChangeScene(opened ? "saloonCellar" : "alleyNearSaloonHatch");
        return handled();
    }
    if (name == "wall") {
        const bool exploded = isSet("AlleyWallExploded");
        Callbacks::Game_ChangeScene(exploded ? "alleyNearSaloonExplodedWall" : "alleyNearSaloonWall");
        return handled();
    }
    if (name == "fixedCanteen" || name == "brokenCanteen") {
        // Either picture leads to the same close-up, which reads CanteenFixed for itself.
        Callbacks::Game_ChangeScene("alleyNearSaloonCanteen");
        return handled();
    }
    return {};
}

}  // namespace game
