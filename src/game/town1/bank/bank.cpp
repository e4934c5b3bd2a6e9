/*
 * Routes presses in the bank's hall and runs the cashier's talk. The talk is a table from block to
 * next blocks, walked by a reply handler that passes itself on with each block it starts, so it
 * needs no state between answers.
 */
#include "game/town1/bank/bank.h"

#include <map>
#include <vector>

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/heldItem.h"
#include "game/common/room.h"

namespace game {

using adventure::Callbacks;

namespace {

// The cashier's talk: each block's answers in order lead to these blocks; an empty entry, or an
// answer past the list, ends it.
void onBankCashierReply(const std::string& block, int answer) {
    // Answers count from 1. In block "92", answer 3 reads entry 2 and leads to "94"; answer 4
    // finds the empty entry and answer 5 is past the list, so both end the talk.
    static const std::map<std::string, std::vector<const char*>> kNext = {
        {"92", {"93", "128", "94", ""}}, {"93", {"95", ""}},        {"94", {"93", "128", ""}},
        {"95", {"128", "94", ""}},       {"128", {"93", "94", ""}},
    };
    const auto found = kNext.find(block);
    if (found == kNext.end() || answer < 1 || answer > static_cast<int>(found->second.size())) return;
    const std::string next = found->second[static_cast<size_t>(answer - 1)];
    if (!next.empty()) Callbacks::Dialogue_StartConversationBlock(next, onBankCashierReply);
}

}  // namespace

BankScript::BankScript() { Callbacks::Game_SetPreviousSceneName("outsideShop"); }

adventure::PressResult BankScript::onElementPress(adventure::Element& element) {
    const std::string name = element.getName();
    if (name == "cabinet") {
        // The way in is the cabinet's own link.
        Callbacks::Audio_PlaySound("bankCabinet");
        return {};
    }
    // The choice is made at each press from the flag set when the key turns, so an opened safe
    // skips the lock from then on.
    if (name == "safe") {
        if (isSet("BankSafeOpened"))
            Callbacks::Game_ChangeScene("bankSafeOpen");
        else
            Callbacks::Game_ChangeScene("bankSafe");
        return handled();
    }
    if (name == "cashier") {
        Callbacks::Dialogue_StartConversationBlock("92", onBankCashierReply);
        return handled();
    }
    return {};
}

std::optional<adventure::ItemUseAnswer> BankScript::onItemUse(adventure::Element&,
                                                              const adventure::HeldItem& item) {
    // The element is not looked at: the rum is refused wherever in the hall it is used.
    if (item.id == "rum") return refuse("Speech_Player_DontBlowUpBank");
    return adventure::ItemUseAnswer::nothing();
}

}  // namespace game
