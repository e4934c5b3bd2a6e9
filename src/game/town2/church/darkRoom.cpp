#include "game/town2/church/darkRoom.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/heldItem.h"
#include "adventure/scene.h"
#include "game/common/room.h"

namespace game {

using adventure::Callbacks;

namespace {
constexpr double kChurchRumFlightMs = 250, kChurchBlastStageMs = 250;
}  // namespace

ChurchDarkRoomScript::ChurchDarkRoomScript() { Callbacks::Game_SetPreviousSceneName("town2Church"); }

void ChurchDarkRoomScript::onLoad() {
    scene->hideElement("gunpowder");
    scene->hideElement("rum");
}

void ChurchDarkRoomScript::onPreDestroy() {
    // Left while the rum was still flying: it is spent, so the wall is down all the same.
    if (!rumInTheAir_) return;
    rumInTheAir_ = false;
    setFlag("CryptWallDestroyed", true);
}

std::optional<adventure::ItemUseAnswer> ChurchDarkRoomScript::onItemUse(adventure::Element& element,
                                                                        const adventure::HeldItem& item) {
    const std::string name = element.getName();
    if (name != "back" && name != "wall") return adventure::ItemUseAnswer::nothing();
    if (item.id == "hammer" || item.id == "crowbar") {
        Callbacks::Audio_PlaySound("alleyWallHit");
        knockDownWall();
        return adventure::ItemUseAnswer::used();
    }
    if (item.id == "rum") {
        Callbacks::Audio_PlaySound("alleyThrow");
        Callbacks::Inventory_RemoveItem("rum");
        rumInTheAir_ = true;
        Callbacks::Scene_NewTimer(kChurchRumFlightMs, [this] { blowUpWall("big"); });
        return adventure::ItemUseAnswer::used();
    }
    // The lighter finds nothing to light here; like every other item, it is taken without a word.
    return adventure::ItemUseAnswer::nothing();
}

adventure::PressResult ChurchDarkRoomScript::onElementPress(adventure::Element& element) {
    if (element.getName() != "back" || !isSet("CryptWallDestroyed")) return {};
    Callbacks::Game_ChangeScene("town2ChurchCrypt");
    return handled();
}

void ChurchDarkRoomScript::knockDownWall() {
    setFlag("CryptWallDestroyed", true);
    Callbacks::Audio_PlaySound("churchWallCollapse");
    Callbacks::Game_ChangeScene("town2ChurchDarkRoomOpenWall");
}

void ChurchDarkRoomScript::blowUpWall(const std::string& size) {
    rumInTheAir_ = false;
    setFlag("CryptWallDestroyed", true);
    scene->hideElement("gunpowder");
    scene->hideElement("rum");
    hereComesTheBoom(size);
}

void ChurchDarkRoomScript::hereComesTheBoom(const std::string& size) {
    auto boom = scene->getElement(size + "Boom");
    auto visual = boom ? boom->getVisual() : nullptr;
    if (!visual) return;
    visual->setScale(0.01f, 0.01f);
    Callbacks::System_Vibrate();
    Callbacks::Audio_PlaySound("alleyLargeExlosion");
    platform::TransitionParams grow;
    grow.values = {{"xScale", 0.5}, {"yScale", 0.5}, {"alpha", 1}};
    grow.time = kChurchBlastStageMs;
    grow.onComplete = [visual] {
        Callbacks::Game_ChangeScene("town2Church");
        // The hall is the current room now: the blast fades over it as the picture of the dark
        // room fades out, and the flash and the line land there.
        platform::TransitionParams spread;
        spread.values = {{"xScale", 1.5}, {"yScale", 1.5}, {"alpha", 0.01}};
        spread.time = kChurchBlastStageMs;
        Callbacks::Scene_NewTransition(visual, std::move(spread));
        Callbacks::Scene_NewTimer(kChurchBlastStageMs, [] {
            hurtFlash();
            say("Speech_Player_StupidExplosion", 2000);
        });
    };
    Callbacks::Scene_NewTransition(visual, std::move(grow));
}

}  // namespace game
