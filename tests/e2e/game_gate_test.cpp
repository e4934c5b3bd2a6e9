// The wizard's gate played through the game's own program: his talks opened at him or at the gate,
// to every end; the golden carrots he takes one at a time in any order, answering how many are
// still missing; what he will not take; the gate that opens at the ninth; and the cardboard figure
// behind it, whose note starts the ending.
#include <string>

#include "e2e/program.h"

namespace {

using namespace e2e;

class WizardGate : public GameProgramTest {};

TEST_F(WizardGate, HisTalksPlayToEveryEndAndTheLaterOnesCountTheCarrots) {
    expectPlays("talk", at("town2Gandalf") + R"(expectHidden gateOpen
tapElement gandalf
waitUntil message Speech_Wizard_Greeting 3000
wait 600
expectAnswers 3
chooseAnswer 1
waitUntil message Speech_Wizard_WhoIAm 3000
chooseAnswer 1
waitUntil message Speech_Wizard_TheToll 3000
chooseAnswer 1
waitUntil message Speech_Wizard_WhoIAm 3000
chooseAnswer 2
wait 600
expectAnswers 0
expectNoMessage
tapElement gate
waitUntil message Speech_Wizard_GateAgain 3000
wait 600
expectAnswers 4
chooseAnswer 2
waitUntil message Speech_Wizard_TheToll 3000
chooseAnswer 2
wait 600
expectAnswers 0
tapElement gandalf
waitUntil message Speech_Wizard_WelcomeBack 3000
chooseAnswer 3
waitUntil message You owe me 9 more golden carrots, and not one fewer. 1000
waitUntil message Speech_Wizard_OffYouGo 3000
chooseAnswer 2
wait 600
expectAnswers 0
tapElement gandalf
waitUntil message Speech_Wizard_WelcomeBack 3000
chooseAnswer 4
wait 600
expectAnswers 0
expectNoMessage
expectFlag FinalGateOpened null
tapElement road
waitUntil scene town2OutsideChurch 2000
)");
    // The gate first, and a count with one carrot missing, then with none.
    forgetDocuments();
    expectPlays("gateFirst", at("town2Gandalf", "setFlag TotalGoldenCarrotsHandedToWizard 8\n") +
                                 R"(tapElement gate
waitUntil message Speech_Wizard_GateGreeting 3000
wait 600
expectAnswers 3
chooseAnswer 3
wait 600
expectAnswers 0
tapElement gate
waitUntil message Speech_Wizard_GateAgain 3000
chooseAnswer 3
waitUntil message You owe me 1 more golden carrot. Just the one! 1000
waitUntil message Speech_Wizard_OffYouGo 3000
chooseAnswer 1
wait 600
expectAnswers 0
setFlag TotalGoldenCarrotsHandedToWizard 9
tapElement gandalf
waitUntil message Speech_Wizard_WelcomeBack 3000
chooseAnswer 3
waitUntil message Speech_Wizard_AskLastCarrot 1000
wait 2500
expectAnswers 0
)");
}

TEST_F(WizardGate, NineCarrotsOneAtATimeInAnyOrderOpenTheGateAndTheNoteStartsTheEnding) {
    // The carrots in a mixed order, with the count he answers after each.
    const char* const order[] = {"5", "2", "9", "1", "7", "3", "8", "4"};
    std::string script = at("town2Gandalf") + R"(giveItem badge
giveItem goldenCarrot1
giveItem goldenCarrot2
giveItem goldenCarrot3
giveItem goldenCarrot4
giveItem goldenCarrot5
giveItem goldenCarrot6
giveItem goldenCarrot7
giveItem goldenCarrot8
giveItem goldenCarrot9
useItem badge gandalf
wait 600
expectNoMessage
expectItem badge
useItem goldenCarrot5 gate
wait 600
expectNoMessage
expectItem goldenCarrot5
expectFlag TotalGoldenCarrotsHandedToWizard null
)";
    int given = 0;
    for (const char* n : order) {
        ++given;
        const int missing = 9 - given;
        script += std::string("useItem goldenCarrot") + n + " gandalf\nexpectNoItem goldenCarrot" + n +
                  "\nexpectFlag TotalGoldenCarrotsHandedToWizard " + std::to_string(given) +
                  "\nwaitUntil message Splendid, a golden carrot! Only " + std::to_string(missing) +
                  (missing == 1 ? " more to go. Nearly there!" : " more to go.") + " 1500\n";
    }
    script += R"(expectFlag FinalGateOpened null
expectHidden gateOpen
useItem goldenCarrot6 gandalf
expectNoItem goldenCarrot6
expectFlag TotalGoldenCarrotsHandedToWizard 9
expectFlag FinalGateOpened true
expectFlag AllCarrotsGiven true
expectVisible gateOpen
waitUntil message Speech_Wizard_GiveLastCarrot 1500
wait 3000
# A carrot beyond the ninth stays with the player, and the count stays at nine.
giveItem goldenCarrot1
useItem goldenCarrot1 gandalf
wait 600
expectNoMessage
expectItem goldenCarrot1
expectFlag TotalGoldenCarrotsHandedToWizard 9
tapElement gandalf
waitUntil scene town2CardboardBrodwick 2000
waitUntil message Description_CardboardBrodwick 1000
expectFlag CardboardTextSeen true
expectAnswers 0
wait 600
tapHud back
waitUntil scene town2Gandalf 2000
wait 600
expectVisible gateOpen
tapElement gate
waitUntil scene town2CardboardBrodwick 2000
wait 600
expectNoMessage
tapElement cardboard
waitUntil message Description_CardboardBrodwick_Figure 1000
tapElement note
waitUntil scene endingCutscene 2000
)";
    expectPlays("carrots", script);
}

}  // namespace
