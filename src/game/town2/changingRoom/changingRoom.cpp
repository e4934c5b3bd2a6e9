/*
 * Turns the clothes rail into a conversation that picks an outfit, and items dropped on the mirror
 * into clothes. A press starts block 85; each reply reaches onClothesReply with the id of its
 * block, and the handler starts another block or changes the clothes. Nothing is remembered
 * between replies: the block id, the answer and the pickup flags decide what follows.
 */
#include "game/town2/changingRoom/changingRoom.h"

#include <string>
#include <vector>

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/heldItem.h"
#include "adventure/utils.h"
#include "game/common/room.h"
#include "game/town2/changingRoom/outfits.h"

namespace game {
namespace {

using adventure::Callbacks;

// Declared ahead because the two functions need each other: startClothesBlock passes on the
// handler, and the handler starts the next block.
void onClothesReply(const std::string& block, int answer);

void startClothesBlock(const char* block) {
    Callbacks::Dialogue_StartConversationBlock(block, onClothesReply);
}

// One handler for the whole rail: the menu of kinds, and each kind's choice, which grows by the
// piece the player has found (found once is enough: it need not be held).
void onClothesReply(const std::string& block, int answer) {
    // Answer 1, for example, opens block 96 once the bear suit has been found and block 86 before
    // that.
    if (block == "85") {
        switch (answer) {
            case 1:
                return startClothesBlock(everPickedUp("bearSuit") ? "96" : "86");
            case 2:
                return startClothesBlock(everPickedUp("duster") ? "87" : "90");
            case 3:
                return startClothesBlock(everPickedUp("merchTShirt") ? "126" : "88");
            case 4:
                return startClothesBlock(everPickedUp("wig") ? "89" : "91");
            default:
                return;
        }
    }
    // Each kind's answers in order; nullptr wears none of the seven, "" leads back to the menu.
    struct Choice {
        const char* block;
        std::vector<const char*> outfits;
    };
    // The order in each list must follow the order of the answers in its dialogue block, because
    // the answer's number is the index.
    static const Choice kChoices[] = {
        {"86", {nullptr, kWearingSuit, ""}},
        {"96", {nullptr, kWearingBearSuit, kWearingSuit, ""}},
        {"87", {kWearingCoat, kWearingDuster, ""}},
        {"88", {kWearingTshirt, kWearingTankTop, ""}},
        {"126", {kWearingTshirt, kWearingTankTop, kWearingMerchTshirt, ""}},
    };
    for (const Choice& choice : kChoices) {
        if (block != choice.block) continue;
        // Answers count from 1: answer 2 is entry 1, which is the bear suit in block 96 but the
        // plain suit in block 86.
        if (answer < 1 || answer > static_cast<int>(choice.outfits.size())) return;
        const char* outfit = choice.outfits[static_cast<size_t>(answer - 1)];
        // The null test has to come before the look at the first character: nullptr is a real
        // choice and goes on to wearOutfit, which clears the seven flags.
        if (outfit && *outfit == '\0') return startClothesBlock("85");
        return wearOutfit(outfit);
    }
    // Here any answer but 1 leads back to the menu, whereas block 89 reacts to 1 and 2 only.
    if (block == "90") return answer == 1 ? wearOutfit(kWearingCoat) : startClothesBlock("85");
    if (block == "89") {
        if (answer == 1) putOnWig();
        if (answer == 2) startClothesBlock("85");
        return;
    }
    if (block == "91") startClothesBlock("85");
}

}  // namespace

ChangingRoomScript::ChangingRoomScript() { Callbacks::Game_SetPreviousSceneName("town2Outside"); }

void ChangingRoomScript::onLoad() { settleStartingSuit(); }

adventure::PressResult ChangingRoomScript::onElementPress(adventure::Element& element) {
    const std::string name = element.getName();
    if (name == "mirror") {
        Callbacks::Game_ChangeScene("town2ChangingRoomMirror");
        return handled();
    }
    if (name == "clothes") {
        startClothesBlock("85");
        return handled();
    }
    return {};
}

std::optional<adventure::ItemUseAnswer> ChangingRoomScript::onItemUse(adventure::Element& element,
                                                                      const adventure::HeldItem& item) {
    // Away from the mirror even a wearable item gets the quiet answer and changes no clothes.
    if (element.getName() != "mirror") return adventure::ItemUseAnswer::nothing();
    return dressInItem(item.id);
}

}  // namespace game
