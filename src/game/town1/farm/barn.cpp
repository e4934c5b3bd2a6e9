/*
 * Runs the salesman's talk as a chain of numbered blocks and closes the rental. One handler picks
 * the next block from the current block and the answer; the colour asked for is the one thing
 * carried between blocks, in the MuleRequested flag. Both the talk and carrots used directly on
 * the salesman or the mules end in rentFarmMule, which takes the carrots and marks the rental
 * before the mule itself arrives.
 */
#include "game/town1/farm/barn.h"

#include <map>
#include <string>

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/heldItem.h"
#include "adventure/scene.h"
#include "adventure/utils.h"
#include "game/common/room.h"

namespace game {

using adventure::Callbacks;

namespace {

// Both delays start at the same reply: the goodbye is given 2000 ms and the mule follows at 3000,
// a second after it.
constexpr double kFarmSalesmanLineMs = 2000, kFarmMuleAfterRentMs = 3000;

// Whatever is answered to the closing of the deal: the salesman's goodbye, then the mule.
void onFarmRentReply(const std::string& block, int /*answer*/) {
    if (block != "110") return;
    say("Speech_Salesman_TakeMilesOff2", kFarmSalesmanLineMs, "salesman");
    Callbacks::Scene_NewTimer(kFarmMuleAfterRentMs, [] { Callbacks::Inventory_AddItem("mule"); });
}

// The flag is set at once, while the mule comes only after the closing block is answered and the
// timer has run. Leaving in that gap is covered by onDestroy, which goes by this flag.
void rentFarmMule() {
    Callbacks::Inventory_RemoveItem("carrots");
    setFlag("MuleRented", true);
    Callbacks::Dialogue_StartConversationBlock("110", onFarmRentReply);
}

// Declared ahead because the helper below hands this handler to each block, and the handler in
// turn calls the helper.
void onFarmSalesmanReply(const std::string& block, int answer);

void farmSalesmanBlock(const std::string& block) {
    Callbacks::Dialogue_StartConversationBlock(block, onFarmSalesmanReply);
}

// One handler for the whole talk. The menu "62" asks after the three colours of mule; only the
// blue one is to be had for carrots, the others lead to the salesman's refusal "71".
void onFarmSalesmanReply(const std::string& block, int answer) {
    // Two steps by way of the colour: answer 1 in "63" stores "blue" and opens "67", where answer
    // 1 looks "blue" up and opens "68".
    static const std::map<std::string, std::string> kColour = {
        {"63", "blue"}, {"64", "orange"}, {"65", "pink"}};
    static const std::map<std::string, std::string> kColourBlock = {
        {"blue", "68"}, {"orange", "69"}, {"pink", "70"}};
    if (block == "59") {
        if (answer == 1) farmSalesmanBlock("60");
    } else if (block == "60") {
        if (answer == 1) farmSalesmanBlock("61");
        if (answer == 2) farmSalesmanBlock("62");
    } else if (block == "61") {
        if (answer == 1) farmSalesmanBlock("62");
    } else if (block == "62") {
        // Answers 1 to 3 lead to the three colours; answer 4 opens the same menu again.
        static const char* const kNext[] = {"63", "64", "65", "62"};
        if (answer >= 1 && answer <= 4) farmSalesmanBlock(kNext[answer - 1]);
    } else if (auto colour = kColour.find(block); colour != kColour.end()) {
        if (answer == 1) {
            setFlag("MuleRequested", colour->second);
            farmSalesmanBlock("67");
        }
        if (answer == 2) farmSalesmanBlock("66");
    } else if (block == "66") {
        if (answer == 1) farmSalesmanBlock("62");
    } else if (block == "67") {
        if (answer == 1) {
            const json requested = getFlag("MuleRequested");
            // The flag may hold null or a text that names no colour; then no block follows and the
            // talk ends.
            if (requested.is_string())
                if (auto next = kColourBlock.find(requested.get<std::string>()); next != kColourBlock.end())
                    farmSalesmanBlock(next->second);
        }
        // Answer 1 was dealt with above, so the list starts at answer 2: answer 2 reads entry 0,
        // "74", and answer 4 reads entry 2, "66".
        static const char* const kNext[] = {"74", "75", "66"};
        if (answer >= 2 && answer <= 4) farmSalesmanBlock(kNext[answer - 2]);
    } else if (block == "68" || block == "69" || block == "70") {
        if (answer == 1) {
            const bool carrots = adventure::Utils::truthy(Callbacks::Inventory_HasItem("carrots"));
            // The carrots are looked for at the moment of the answer. Block "68" with carrots
            // leads to the offer "72"; without them, or for orange or pink, it is "71".
            farmSalesmanBlock(block == "68" && carrots ? "72" : "71");
        }
        if (answer == 2) farmSalesmanBlock("73");
        if (answer == 3) farmSalesmanBlock("66");
    } else if (block == "71" || block == "74" || block == "75") {
        if (answer == 1) farmSalesmanBlock("66");
    } else if (block == "72") {
        if (answer == 1) rentFarmMule();
        if (answer == 2) farmSalesmanBlock("66");
    } else if (block == "110") {
        onFarmRentReply(block, answer);
    }
}

}  // namespace

FarmBarnScript::FarmBarnScript() { Callbacks::Game_SetPreviousSceneName("outsideHouseOutsideBarn"); }

// The colour asked for lasts only for the visit. A player who leaves before the mule is handed
// over (or who has lost it since) gets it on leaving.
void FarmBarnScript::onDestroy() {
    setFlag("MuleRequested", nullptr);
    grantPromisedItem("MuleRented", "mule", false);
}

adventure::PressResult FarmBarnScript::onElementPress(adventure::Element& element) {
    const std::string name = element.getName();
    if (name != "salesman" && name != "mules") return {};
    // Once the rental is marked the talk does not start again, so it cannot lead to a second deal.
    if (isSet("MuleRented"))
        return handled("Speech_Salesman_NoMorePurchases", kFarmSalesmanLineMs, "salesman");
    farmSalesmanBlock("59");
    return handled();
}

std::optional<adventure::ItemUseAnswer> FarmBarnScript::onItemUse(adventure::Element& element,
                                                                  const adventure::HeldItem& item) {
    const std::string name = element.getName();
    // Offering the carrots directly skips the talk and the question of colour. The inventory is
    // closed first, since the closing block of the deal starts right away.
    if ((name == "salesman" || name == "mules") && item.id == "carrots") {
        Callbacks::Inventory_Close();
        rentFarmMule();
    }
    return adventure::ItemUseAnswer::nothing();
}

}  // namespace game
