/*
 * Runs the cellar and its barrel close-up, two views that share the flag SaloonBarrelUnplugged. A
 * screwdriver on the barrel, or on the pipe in the close-up, goes through unplugSaloonBarrel,
 * which sets the flag. From the cellar, a press on the barrel picks the close-up that matches the
 * flag.
 */
#include "game/town1/saloon/cellar.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/heldItem.h"
#include "adventure/scene.h"
#include "game/common/room.h"

namespace game {

using adventure::Callbacks;

namespace {

constexpr const char* kBarrelUnplugged = "SaloonBarrelUnplugged";

// Both views of the barrel unplug it the same way; the flag that is never cleared remembers that
// it has happened at all.
void unplugSaloonBarrel() {
    Callbacks::Audio_PlaySound("cellarUnplugPipe");
    setFlag(kBarrelUnplugged, true);
    setFlag("SaloonBarrelHasBeenUnplugged", true);
}

}  // namespace

SaloonCellarScript::SaloonCellarScript() { Callbacks::Game_SetPreviousSceneName("alleyNearSaloon"); }

void SaloonCellarScript::onLoad() {
    // Hidden first, so the overlay shows only if the flag is set at this load.
    scene->hideElement("unplugged");
    if (isSet(kBarrelUnplugged)) scene->showElement("unplugged");
}

adventure::PressResult SaloonCellarScript::onElementPress(adventure::Element& element) {
    if (element.getName() != "barrel") return {};
    Callbacks::Game_ChangeScene(isSet(kBarrelUnplugged) ? "saloonCellarBarrelUnplugged"
                                                        : "saloonCellarBarrel");
    return handled();
}

std::optional<adventure::ItemUseAnswer> SaloonCellarScript::onItemUse(adventure::Element& element,
                                                                      const adventure::HeldItem& item) {
    // With the flag already set the screwdriver does nothing here, so the sound is not played
    // twice for one unplugging.
    if (item.id == "screwdriver" && element.getName() == "barrel" && !isSet(kBarrelUnplugged)) {
        unplugSaloonBarrel();
        // The player stays in this scene and onLoad does not run again, so the overlay is shown by
        // hand.
        scene->showElement("unplugged");
        return adventure::ItemUseAnswer::used();
    }
    return adventure::ItemUseAnswer::nothing();
}

SaloonCellarBarrelScript::SaloonCellarBarrelScript() { Callbacks::Game_SetPreviousSceneName("saloonCellar"); }

std::optional<adventure::ItemUseAnswer> SaloonCellarBarrelScript::onItemUse(adventure::Element& element,
                                                                            const adventure::HeldItem& item) {
    if (item.id == "screwdriver" && element.getName() == "pipe") {
        unplugSaloonBarrel();
        // Unlike the cellar, this view has no overlay to show; the unplugged state is a scene of
        // its own.
        Callbacks::Game_ChangeScene("saloonCellarBarrelUnplugged");
        return adventure::ItemUseAnswer::used();
    }
    return adventure::ItemUseAnswer::nothing();
}

}  // namespace game
