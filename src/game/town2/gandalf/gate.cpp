/*
 * Runs the wizard's talks and his carrot count, and opens the gate when the count is full. A press
 * starts a conversation block, and the player's answers come back through a callback that picks
 * the next block. A carrot used on the wizard raises a total kept in a flag, which both the talks
 * and the spoken replies read to work out how many are missing. The ninth sets the flags that turn
 * later presses into a way through the gate.
 */
#include "game/town2/gandalf/gate.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/heldItem.h"
#include "adventure/scene.h"
#include "adventure/utils.h"
#include "game/common/room.h"

namespace game {

using adventure::Callbacks;

namespace {

constexpr int kCarrotsTheWizardWants = 9;
constexpr const char* kCarrotsGivenFlag = "TotalGoldenCarrotsHandedToWizard";

// Compares whole names, goldenCarrot1 to goldenCarrot9, so a bare "goldenCarrot" or a number above
// nine does not match.
bool isGoldenCarrot(const std::string& item) {
    for (int n = 1; n <= kCarrotsTheWizardWants; ++n)
        if (item == "goldenCarrot" + std::to_string(n)) return true;
    return false;
}

// The total is read from the flag on each call, with 0 as the fallback before the first carrot is
// given.
int carrotsGiven() { return static_cast<int>(adventure::Utils::number(getFlag(kCarrotsGivenFlag), 0)); }

bool gateOpen() { return isSet("FinalGateOpened"); }

// One seen opening is enough, whether it was started at the gate (115) or at the wizard (116).
bool wizardTalkedBefore() {
    return adventure::Utils::truthy(Callbacks::Dialogue_HasConversationBeenSeen("115")) ||
           adventure::Utils::truthy(Callbacks::Dialogue_HasConversationBeenSeen("116"));
}

// The key itself is the fallback text.
std::string wizardText(const std::string& key) {
    return adventure::Utils::text(Callbacks::Language_GetString(key), key);
}

// "<A> <n> <B>", with the singular B for the last one missing: put together here because the
// number sits inside the sentence.
std::string carrotCountLine(const std::string& a, const std::string& b, int missing) {
    // Only the second part has a singular form: with 8 given, missing is 1 and "_Singular" is
    // added to its key; with 5 given, missing is 4 and the plain key is used.
    return wizardText(a) + " " + std::to_string(missing) + " " +
           wizardText(missing == 1 ? b + "_Singular" : b);
}

void wizardSays(const std::string& keyOrText, double ms) { say(keyOrText, ms, "gandalf"); }

// Declared ahead because wizardTalk passes it as the callback and it calls wizardTalk in turn.
void onWizardReply(const std::string& block, int answer);

void wizardTalk(const std::string& block) {
    Callbacks::Dialogue_StartConversationBlock(block, onWizardReply);
}

void answerHowManyAreMissing() {
    const int given = carrotsGiven();
    if (given >= kCarrotsTheWizardWants) {
        Callbacks::Scene_NewTimer(50, [] { wizardSays("Speech_Wizard_AskLastCarrot", 3000); });
        return;
    }
    const std::string count = carrotCountLine("Speech_Wizard_AskCarrotA", "Speech_Wizard_AskCarrotB",
                                              kCarrotsTheWizardWants - given);
    Callbacks::Scene_NewTimer(50, [count] { wizardSays(count, 2000); });
    // The count line starts at 50 ms with a length of 2000 ms, so block 137 follows at 1900 ms,
    // just before that time is up.
    Callbacks::Scene_NewTimer(1900, [] { wizardTalk("137"); });
}

// Blocks 117 and 118 lead to each other, so the player can go back and forth between them. The
// question about missing carrots is answer 3 and counts only in 135 and 136. A block not named
// here, such as 137, starts nothing further.
void onWizardReply(const std::string& block, int answer) {
    const bool opening = block == "115" || block == "116";
    const bool later = block == "135" || block == "136";
    if (opening || later) {
        if (answer == 1) wizardTalk("117");
        if (answer == 2) wizardTalk("118");
        if (later && answer == 3) answerHowManyAreMissing();
    } else if (block == "117") {
        if (answer == 1) wizardTalk("118");
    } else if (block == "118") {
        if (answer == 1) wizardTalk("117");
    }
}

}  // namespace

WizardGateScript::WizardGateScript() { Callbacks::Game_SetPreviousSceneName("town2OutsideChurch"); }

void WizardGateScript::onLoad() {
    if (gateOpen())
        scene->showElement("gateOpen");
    else
        scene->hideElement("gateOpen");
}

adventure::PressResult WizardGateScript::onElementPress(adventure::Element& element) {
    const std::string name = element.getName();
    if (name != "gandalf" && name != "gate") return {};
    // The open gate is checked before the talks, so from then on a press on the wizard also leads
    // through.
    if (gateOpen())
        Callbacks::Game_ChangeScene("town2CardboardBrodwick");
    else if (wizardTalkedBefore())
        wizardTalk(name == "gandalf" ? "135" : "136");
    else
        wizardTalk(name == "gandalf" ? "116" : "115");
    return handled();
}

std::optional<adventure::ItemUseAnswer> WizardGateScript::onItemUse(adventure::Element& element,
                                                                    const adventure::HeldItem& item) {
    // A carrot beyond the ninth stays with the player: the count never passes nine.
    if (element.getName() == "gandalf" && isGoldenCarrot(item.id) &&
        carrotsGiven() < kCarrotsTheWizardWants) {
        giveCarrotToWizard(item.id);
        return adventure::ItemUseAnswer::used();
    }
    // Anything else is taken silently: no line, and the item stays.
    return adventure::ItemUseAnswer::nothing();
}

void WizardGateScript::giveCarrotToWizard(const std::string& carrot) {
    Callbacks::Inventory_RemoveItem(carrot);
    const int given = carrotsGiven() + 1;
    setFlag(kCarrotsGivenFlag, given);
    // Here given already includes this carrot: 8 before makes 9 and opens the gate, while 5 before
    // makes 6 and the reply says 3 are missing.
    if (given >= kCarrotsTheWizardWants) {
        Callbacks::Scene_NewTimer(500, [] { wizardSays("Speech_Wizard_GiveLastCarrot", 3000); });
        setFlag("AllCarrotsGiven", true);
        // Flags and picture change at once, without waiting for the wizard's line half a second
        // later.
        setFlag("FinalGateOpened", true);
        scene->showElement("gateOpen");
        return;
    }
    const std::string count = carrotCountLine("Speech_Wizard_GiveCarrotA", "Speech_Wizard_GiveCarrotB",
                                              kCarrotsTheWizardWants - given);
    // The text is captured by value because the timer fires after this method has returned.
    Callbacks::Scene_NewTimer(500, [count] { wizardSays(count, 2000); });
}

}  // namespace game
