#include "game/town1/alley/wall.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/heldItem.h"
#include "adventure/scene.h"
#include "game/common/room.h"

namespace game {

using adventure::Callbacks;

AlleyWallScript::AlleyWallScript() { Callbacks::Game_SetPreviousSceneName("alleyNearSaloon"); }

void AlleyWallScript::onLoad() {
    scene->hideElement("gunpowder");
    scene->hideElement("rum");
}

void AlleyWallScript::onPreDestroy() {
    // Left while the rum was in the air or the blast still spreading: the rum is spent, so the
    // wall comes down all the same (and the smoke still hangs there on the first look).
    if (!blastUnderway_) return;
    blastUnderway_ = false;
    setFlag("AlleyWallJustExploded", true);
    setFlag("AlleyWallExploded", true);
}

std::optional<adventure::ItemUseAnswer> AlleyWallScript::onItemUse(adventure::Element& element,
                                                                   const adventure::HeldItem& item) {
    if (item.id == "rum") {
        Callbacks::Audio_PlaySound("alleyThrow");
        Callbacks::Inventory_RemoveItem("rum");
        if (auto boom = scene->getElement("bigBoom"); boom && boom->getVisual()) blastUnderway_ = true;
        Callbacks::Scene_NewTimer(250, [this] { hereComesTheBoom("big"); });
        return adventure::ItemUseAnswer::used();
    }
    if ((item.id == "hammer" || item.id == "crowbar") && element.getName() == "back") {
        Callbacks::Audio_PlaySound("alleyWallHit");
        Callbacks::Scene_NewTimer(100, [] { say("Speech_Player_WallTooStrong", 2000); });
        return adventure::ItemUseAnswer::used();
    }
    return adventure::ItemUseAnswer::nothing();
}

void AlleyWallScript::hereComesTheBoom(const std::string& size) {
    auto boom = scene->getElement(size + "Boom");
    auto visual = boom ? boom->getVisual() : nullptr;
    if (!visual) {
        blastUnderway_ = false;
        return;
    }
    visual->setScale(0.01f, 0.01f);
    Callbacks::System_Vibrate();
    platform::TransitionParams grow;
    grow.values = {{"xScale", 1.4}, {"yScale", 1.4}, {"alpha", 1}};
    grow.time = 1000;
    grow.onComplete = [this] {
        setFlag("AlleyWallJustExploded", true);
        Callbacks::Scene_NewTimer(1000, [this] { finishBlast(); });
    };
    Callbacks::Scene_NewTransition(visual, std::move(grow));
    Callbacks::Audio_PlaySound("alleyLargeExlosion");
}

void AlleyWallScript::finishBlast() {
    blastUnderway_ = false;
    setFlag("AlleyWallExploded", true);
    Callbacks::Game_ChangeScene("alleyNearSaloonExplodedWall");
    // The room that is current now is the blown wall: the flash and the line land there.
    hurtFlash();
    say("Speech_Player_StupidExplosion", 2000);
}

}  // namespace game
