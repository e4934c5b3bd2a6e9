#include "game/sample/attic.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/heldItem.h"
#include "adventure/scene.h"
#include "adventure/utils.h"
#include "game/sample/face.h"
#include "game/sample/roomMusic.h"

namespace game {

using adventure::Callbacks;

namespace {
constexpr double kBarsTime = 300, kCinematicTime = 1500, kLineTime = 3000;
}

void AtticScript::onLoad() {
    // Without shaders the filter was never defined; the light then shows plain.
    if (!adventure::Utils::truthy(Callbacks::System_ShadersSupported())) return;
    if (auto light = scene->getElement("light"))
        if (auto visual = light->getVisual()) visual->setEffect("filter.blurWobble");
}

void AtticScript::onActivate() {
    startRoomMusic("atticMusic");
    if (adventure::Utils::truthy(Callbacks::Game_GetFlag("AtticArrivalSeen"))) return;
    Callbacks::Game_SetFlag("AtticArrivalSeen", true);
    Callbacks::Hud_StartCinematic(kBarsTime);
    // The line comes as the bars go: the top bar covers the message bar. A scene timer, so that
    // leaving the attic within the cinematic ends it with the scene change.
    Callbacks::Scene_NewTimer(
        kCinematicTime,
        [] {
            Callbacks::Hud_StopCinematic(kBarsTime);
            Callbacks::Hud_CreateMessage("Speech_Player_AtticArrival", kLineTime, playerFace());
        },
        1, "arrivalCinematic");
}

void AtticScript::onPreDestroy() { stopRoomMusic("atticMusic"); }

std::optional<adventure::ItemUseAnswer> AtticScript::onItemUse(adventure::Element& element,
                                                               const adventure::HeldItem& item) {
    if (element.getName() != "floorCrack" ||
        adventure::Utils::truthy(Callbacks::Game_GetFlag("AtticCoinFished")))
        return adventure::ItemUseAnswer::refused();
    if (item.id != "magnetOnTwine") return adventure::ItemUseAnswer::refused("Speech_Player_CantReachIt");
    Callbacks::Game_SetFlag("AtticCoinFished", true);
    Callbacks::Inventory_AddItem("coin");
    return adventure::ItemUseAnswer::used();
}

}  // namespace game
