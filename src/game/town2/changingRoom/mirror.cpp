/*
 * Rebuilds the reflection from the outfit flags at each load, then speaks and winks by timer once
 * the scene is active. The order in onLoad matters: the starting suit is settled, the looks are
 * hidden, the wig is shown, and then at most one body, which may hide the wig again. New clothes
 * put on here show only after the curtain scene has led back and the mirror loads afresh.
 */
#include "game/town2/changingRoom/mirror.h"

#include <string>
#include <utility>

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/heldItem.h"
#include "adventure/scene.h"
#include "game/common/room.h"
#include "game/town2/changingRoom/outfits.h"

namespace game {
namespace {

using adventure::Callbacks;

constexpr double kChangingMirrorLineMs = 2000;
// The draw in onElementPress counts on three lines here; a longer list needs a higher upper bound
// there.
constexpr const char* kChangingMirrorLooks[] = {"Speech_Player_Reflection1", "Speech_Player_Reflection2",
                                                "Speech_Player_Reflection3"};

}  // namespace

ChangingRoomMirrorScript::ChangingRoomMirrorScript() {
    Callbacks::Game_SetPreviousSceneName("town2ChangingRoom");
}

void ChangingRoomMirrorScript::onLoad() {
    // Has to come before the flags are read, or a player still in the unset starting suit would
    // have no body in the glass.
    settleStartingSuit();
    // The disguise needs wig and duster together. It is worked out only here, so a change of
    // clothes alters it at the next load of the mirror.
    setFlag("DressedAsOutlaw", isOne(kWearingWig) && isOne(kWearingDuster) ? 1 : 0);
    // Hiding everything first means that only what the flags call for is shown, and that the wink
    // waits for its timer.
    for (const char* name :
         {"coat", "duster", "tshirt", "tank", "bear", "wig", "suit", "merchTshirt", "wink"})
        scene->hideElement(name);
    if (isOne(kWearingWig)) {
        scene->showElement("wig");
        if (auto wig = scene->getElement("wig")) wig->toFront();
    }
    // One body at a time: the first outfit worn in this order.
    static const std::pair<const char*, const char*> kBodies[] = {{kWearingCoat, "coat"},
                                                                  {kWearingDuster, "duster"},
                                                                  {kWearingTshirt, "tshirt"},
                                                                  {kWearingTankTop, "tank"},
                                                                  {kWearingBearSuit, "bear"},
                                                                  {kWearingSuit, "suit"},
                                                                  {kWearingMerchTshirt, "merchTshirt"}};
    // The first flag that is 1 ends the search: were coat and suit both set, only the coat would
    // show.
    for (const auto& [flag, body] : kBodies) {
        if (!isOne(flag)) continue;
        scene->showElement(body);
        if (std::string(body) == "bear") {
            // The bear's head covers the wig.
            scene->hideElement("wig");
            setFlag("HasWornBearSuit", 1);
        }
        break;
    }
}

void ChangingRoomMirrorScript::onActivate() {
    // Scene timers of one shot: a single word and a single wink a visit.
    Callbacks::Scene_NewTimer(500, [] { say("Speech_Player_Reflection1", kChangingMirrorLineMs); });
    Callbacks::Scene_NewTimer(5000, [this] { wink(); });
}

void ChangingRoomMirrorScript::wink() {
    scene->showElement("wink");
    Callbacks::Audio_PlaySound("openingCutsceneWink");
    // The wink is on show for a quarter of a second, from about 5000 to 5250 ms after activation.
    Callbacks::Scene_NewTimer(250, [this] { scene->hideElement("wink"); });
}

adventure::PressResult ChangingRoomMirrorScript::onElementPress(adventure::Element&) {
    // A new look at every press.
    return handled(kChangingMirrorLooks[randomInt(1, 3) - 1], kChangingMirrorLineMs);
}

// Unlike in the changing room, the element is not looked at: an item dropped on anything here is
// tried on.
std::optional<adventure::ItemUseAnswer> ChangingRoomMirrorScript::onItemUse(adventure::Element&,
                                                                            const adventure::HeldItem& item) {
    return dressInItem(item.id);
}

}  // namespace game
