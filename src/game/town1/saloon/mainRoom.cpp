/*
 * Runs the saloon's main room, where most of what is seen is rebuilt from flags in onLoad.
 * Pressing the drunk man, or giving him the photo, starts a numbered conversation block through
 * talk; its answer comes back to reply, which either speaks a line or calls talk for the next
 * block. A confession ends in showPokerChip, which sets a flag and reveals the chip after a delay.
 * The blinking runs from activation until the scene is about to be destroyed.
 */
#include "game/town1/saloon/mainRoom.h"

#include <array>

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/heldItem.h"
#include "adventure/scene.h"
#include "adventure/utils.h"

namespace game {

using adventure::Callbacks;

namespace {
// One of five denials, drawn afresh each time.
constexpr std::array<const char*, 5> kHaventSeenCadwen = {
    "Speech_DrunkMan_HaventSeenCadwen1", "Speech_DrunkMan_HaventSeenCadwen2",
    "Speech_DrunkMan_HaventSeenCadwen3", "Speech_DrunkMan_HaventSeenCadwen4",
    "Speech_DrunkMan_HaventSeenCadwen5"};

}  // namespace

SaloonMainRoomScript::SaloonMainRoomScript()
    : blink_("drunkBlink", "drunkBlink", BlinkTimings{1000, 3300, 2000, 0}) {
    Callbacks::Game_SetPreviousSceneName("outsideSaloon");
}

void SaloonMainRoomScript::onLoad() {
    if (everPickedUp("goldenCarrot8")) scene->hideElement("goldenCarrot");
    if (isSet("SaloonBarmanChangingBarrel")) scene->hideElement("barman");
    if (everPickedUp("photo")) scene->hideElement("photo");
    scene->hideElement("recipe");
    if (isSet("SaloonRecipeReplaced")) scene->showElement("recipe");
    scene->hideElement("pokerChip");
    // Two conditions: the chip must have been revealed by a confession and not yet taken, or it
    // would come back after being picked up.
    if (isSet("SaloonPokerChipShown") && !everPickedUp("pokerChip")) scene->showElement("pokerChip");
}

void SaloonMainRoomScript::onActivate() {
    // Stopping first means an activation with the loop already running restarts it rather than
    // starting it over itself.
    stopDrunkManBlinking();
    makeDrunkManBlink();
}

void SaloonMainRoomScript::onPreDestroy() { stopDrunkManBlinking(); }

void SaloonMainRoomScript::makeDrunkManBlink() {
    if (scene) blink_.start(*scene);
}

void SaloonMainRoomScript::stopDrunkManBlinking() {
    if (scene) blink_.stop(*scene);
}

void SaloonMainRoomScript::showPokerChip() {
    // Block 11 lets the man confess again and again; the flag makes the later confessions leave
    // the chip alone, even if it has been taken.
    if (isSet("SaloonPokerChipShown")) return;
    setFlag("SaloonPokerChipShown", true);
    // Leaving before it shows loses only the timer: the flag shows the chip at the next load.
    Callbacks::Scene_NewTimer(2000, [this, alive = std::weak_ptr<int>(alive_)] {
        // The script owns alive_, so the weak copy expires with it and the callback then leaves
        // the dangling this untouched.
        if (!alive.expired()) scene->showElement("pokerChip");
    });
}

adventure::PressResult SaloonMainRoomScript::onElementPress(adventure::Element& element) {
    const std::string name = element.getName();
    if (name == "piano") {
        if (isSet("SaloonPianoOpened"))
            Callbacks::Game_ChangeScene("saloonPianoOpen");
        else
            Callbacks::Game_ChangeScene("saloonPiano");
        return handled();
    }
    if (name == "man") {
        // The order matters: being caught outranks having seen the photo. With both flags set he
        // opens with 11, with only the photo seen 119, with neither 8.
        talk(isSet("SaloonDrunkManCaught") ? "11" : isSet("SaloonSeenPhoto") ? "119" : "8");
        return handled();
    }
    return {};
}

std::optional<adventure::ItemUseAnswer> SaloonMainRoomScript::onItemUse(adventure::Element& element,
                                                                        const adventure::HeldItem& item) {
    if (element.getName() != "man" || item.id != "photo") return adventure::ItemUseAnswer::nothing();
    Callbacks::Inventory_Close();
    Callbacks::Inventory_RemoveItem("photo");
    // Set before the talk starts, so leaving halfway through block 10 still makes the next press
    // open block 11.
    setFlag("SaloonDrunkManCaught", true);
    talk("10");
    return adventure::ItemUseAnswer::used();
}

void SaloonMainRoomScript::talk(const std::string& block) {
    // The answer may come after the script is gone, so reply runs only while alive_ still exists.
    Callbacks::Dialogue_StartConversationBlock(
        block, [this, alive = std::weak_ptr<int>(alive_)](const std::string& b, int a) {
            if (!alive.expired()) reply(b, a);
        });
}

void SaloonMainRoomScript::reply(const std::string& block, int answer) {
    auto thanks = [] { say("Speech_DrunkMan_Thanks", 2000, "drunk"); };
    auto confess = [this] {
        say("Speech_DrunkMan_WhereIsCadwen", 2000, "drunk");
        showPokerChip();
    };
    // Each block gives its own meaning to the answer numbers: 2 is thanks in block 8 but a
    // confession in block 10. An answer with no branch ends the exchange without a line.
    if (block == "8") {
        if (answer == 1) talk("9");
        if (answer == 2) thanks();
    } else if (block == "9") {
        // The draw runs from 1 to 5 and the array from 0 to 4, hence the minus one.
        say(kHaventSeenCadwen[static_cast<size_t>(randomInt(1, 5) - 1)], 2000, "drunk");
    } else if (block == "10") {
        if (answer == 1) say("Speech_DrunkMan_HowManyMules", 2000, "drunk");
        if (answer == 2) confess();
        if (answer == 3) say("Speech_DrunkMan_Honest", 2000, "drunk");
    } else if (block == "11") {
        if (answer == 1) confess();
        if (answer == 2) thanks();
    } else if (block == "119") {
        if (answer == 1) talk("120");
        if (answer == 2) thanks();
    } else if (block == "120") {
        if (answer == 2) thanks();
    }
}

}  // namespace game
