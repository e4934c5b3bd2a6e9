/*
 * Plays the office scene around one flag, "SheriffBadgeShown": onItemUse sets it when the badge is
 * dropped on the keeper, and onElementPress reads it to refuse or open the record scenes and to
 * pick the keeper's first dialogue block. From there onRecordsKeeperReply carries the talk from
 * block to block. The blink loop runs from activation until just before the scene is destroyed.
 */
#include "game/town2/recordsOffice/office.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/heldItem.h"
#include "adventure/scene.h"

namespace game {

using adventure::Callbacks;

namespace {

constexpr double kKeeperLineMs = 3000, kAfterBadgeMs = 100;

bool recordsBadgeShown() { return isSet("SheriffBadgeShown"); }

// The keeper's talk: before the badge every answer leads back to the same three questions (what he
// keeps, who may look, goodbye), with one detour through who counts as authorised; after the badge
// he only explains his filing.
void onRecordsKeeperReply(const std::string& block, int answer) {
    // Each block is started with this same function as its callback, so the talk goes on until an
    // answer matches no branch. For example, 76 with answer 2 starts 78, and 78 with answer 3
    // starts 81, which takes the same answers as 76.
    auto next = [](const char* id) { Callbacks::Dialogue_StartConversationBlock(id, onRecordsKeeperReply); };
    if (block == "76" || block == "79" || block == "80" || block == "81" || block == "82") {
        if (answer == 1) next("82");
        if (answer == 2) next("78");
    } else if (block == "77" || block == "83" || block == "84") {
        if (answer == 1) next("83");
        if (answer == 2) next("84");
    } else if (block == "78") {
        if (answer == 2) next("79");
        if (answer == 3) next("81");
    }
}

}  // namespace

RecordsOfficeScript::RecordsOfficeScript() { Callbacks::Game_SetPreviousSceneName("town2Outside"); }

void RecordsOfficeScript::onActivate() {
    // Stopped first, so a repeated activation begins again from a stopped loop.
    stopBlinking();
    makeBlink();
}

// Stopping needs the scene itself, so it is done here while the scene can still be dereferenced.
void RecordsOfficeScript::onPreDestroy() { stopBlinking(); }

void RecordsOfficeScript::makeBlink() { blink_.start(*scene); }

void RecordsOfficeScript::stopBlinking() { blink_.stop(*scene); }

adventure::PressResult RecordsOfficeScript::onElementPress(adventure::Element& element) {
    const std::string name = element.getName();
    if (name == "recordsAM" || name == "recordsNZ") {
        if (!recordsBadgeShown())
            return handled("Speech_RecordsKeeper_AuthorisedPeopleOnly", kKeeperLineMs, "recordsKeeper");
        if (name == "recordsAM")
            Callbacks::Game_ChangeScene("town2RecordsOfficeRecordsAM");
        else
            Callbacks::Game_ChangeScene("town2RecordsOfficeRecordsNZ");
        return handled();
    }
    if (name == "recordsKeeper") {
        Callbacks::Dialogue_StartConversationBlock(recordsBadgeShown() ? "77" : "76", onRecordsKeeperReply);
        return handled();
    }
    return {};
}

std::optional<adventure::ItemUseAnswer> RecordsOfficeScript::onItemUse(adventure::Element& element,
                                                                       const adventure::HeldItem& item) {
    if (element.getName() == "recordsKeeper" && item.id == "badge") {
        // The badge leaves the inventory for good here; from now on the flag alone stands for it.
        Callbacks::Inventory_RemoveItem("badge");
        setFlag("SheriffBadgeShown", true);
        // The flag is already set during this short delay, so a cabinet pressed before the keeper
        // speaks opens. The callback captures nothing and so does not depend on the script.
        scene->newTimer(kAfterBadgeMs, [](const platform::TimerEvent&) {
            say("Speech_RecordsKeeper_ArentYouALittleShort", kKeeperLineMs, "recordsKeeper");
        });
        return adventure::ItemUseAnswer::used();
    }
    return adventure::ItemUseAnswer::nothing();
}

}  // namespace game
