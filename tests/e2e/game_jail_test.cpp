// The jail played through the game's own program: the sheriff's talk to each of its ends and the
// coffee voucher he hands over, the cups that wake him, disappoint him or put him to sleep for good,
// the badge he no longer guards asleep, the prisoner's talks, his blinking, and the nail file he
// trades for a sharp file (with the safety net for a player who walks off before it comes).
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "e2e/program.h"

namespace {

using namespace e2e;
using nlohmann::json;

// Builds scripts of commands, one to a line, has expectPlays run them through the game, and reads
// the JSON dumps they leave for what a script line does not judge here, such as opacity and how
// often a face shows. inJail gives the scripts their common start, and the flags passed to it
// decide the state the room opens in. SheriffAsleep matters most, since it settles which talk the
// prisoner offers and whether he may be given things. Tests that play several new games call
// forgetDocuments between them, while a run that goes on from a save leaves that call out.
class JailRoom : public GameProgramTest {
  protected:
    // A new game, in play, in the jail.
    static std::string inJail(const std::string& before = "") {
        // The text in before lands between the start of play and the jump to the jail, so its
        // flags are already set when the room opens. It must end in a newline, or its last command
        // would run together with the goto.
        return kToPlay + "wait 1300\n" + before + "goto jail\nwait 600\n";
    }

    // Gives an empty string when the dump holds no message object or the source is not a string.
    // The caller collects the keys in a set and compares the whole set, so a missing line shows up
    // there as an unexpected empty entry.
    static std::string shownKey(const json& dump) {
        const json& message = dump["message"];
        return message.is_object() && message["source"].is_string() ? message["source"].get<std::string>()
                                                                    : "";
    }

    // Takes the first element of that name. A missing element, or one without an alpha, gives -1,
    // which lies outside the range of opacity and so cannot pass for the 0 or 1 a test expects.
    static double alphaOf(const json& dump, const std::string& name) {
        for (const auto& e : dump["elements"])
            if (e["name"] == name) return e.value("alpha", -1.0);
        return -1;
    }
};

// Passed to inJail as its before text, hence the newline at the end. With this flag the prisoner
// opens with his Psst talk; without it he gives only the guarded one.
const std::string kJailAsleep = "setFlag SheriffAsleep true\n";

// One run goes through the talk again and again, since the state left by one ending is the start
// of the next. The two refusals come first and must leave both coffee flags null; only then is the
// coffee agreed to, after which the same question leads to the StillWaiting branch.
TEST_F(JailRoom, TheSheriffsTalkPlaysToEveryEndAndHandsOverTheVoucherOnce) {
    // Two checks bracket the voucher's arrival: still hidden 1.7 seconds after the sheriff's line,
    // on show 0.4 seconds later. Both flags are set long before that, at the line itself. The last
    // visits to the close-up and the street show that the voucher stays in the room once it has
    // been handed over.
    expectPlays("sheriff", inJail() + R"(expectHidden voucher
tapElement sheriff
waitUntil message Speech_Sheriff_Greeting 3000
wait 600
expectAnswers 4
chooseAnswer 1
waitUntil message Speech_Sheriff_IAmTheLaw 3000
chooseAnswer 1
waitUntil message Speech_Sheriff_Greeting 3000
chooseAnswer 3
waitUntil message Speech_Sheriff_AskAway 3000
chooseAnswer 1
waitUntil message Speech_Sheriff_AboutPrisoner 3000
chooseAnswer 1
chooseAnswer 3
chooseAnswer 2
waitUntil message Speech_Sheriff_AboutSaloon 3000
chooseAnswer 1
chooseAnswer 3
chooseAnswer 3
waitUntil message Speech_Sheriff_AboutHotel 3000
chooseAnswer 1
waitUntil message Speech_Sheriff_Greeting 3000
chooseAnswer 4
waitUntil message Speech_Sheriff_BoringConversation 1000
wait 600
expectAnswers 0
tapElement sheriff
chooseAnswer 2
waitUntil message Speech_Sheriff_UpAllNight 3000
chooseAnswer 2
waitUntil message Speech_Sheriff_NotVeryHelpfulAreYou 1000
tapElement sheriff
chooseAnswer 2
chooseAnswer 3
waitUntil message Speech_Sheriff_WatchItBoy 1000
wait 600
expectAnswers 0
expectFlag JailCoffeeRequested null
expectFlag JailCoffeeVoucherShown null
tapElement sheriff
chooseAnswer 2
chooseAnswer 1
waitUntil message Speech_Sheriff_HeresTheVoucher 1000
expectFlag JailCoffeeRequested true
expectFlag JailCoffeeVoucherShown true
wait 1700
expectHidden voucher
wait 400
expectVisible voucher
tapElement sheriff
chooseAnswer 2
waitUntil message Speech_Sheriff_StillWaiting 3000
chooseAnswer 1
waitUntil message Speech_Sheriff_NeedCaffeine 1000
tapElement sheriff
chooseAnswer 2
chooseAnswer 2
waitUntil message Speech_Sheriff_DidNotShootTheDeputy 1000
tapElement sheriff
chooseAnswer 2
chooseAnswer 3
waitUntil message Speech_Sheriff_Greeting 3000
chooseAnswer 4
waitUntil message Speech_Sheriff_BoringConversation 1000
tapElement voucher
waitUntil scene jailVoucher 2000
wait 600
goto outsideSaloon
wait 600
goto jail
wait 600
expectVisible voucher
)");
}

// Jars are refused and kept, cups are used up. Decaf leaves the request open, so a real coffee can
// still follow it. The real cup sets SheriffHasHadCoffee with his thanks, but JailCoffeeRequested
// drops only at the later ImAwakeNow line, and leaving the jail resets the first flag, which
// brings back the usual greeting and lets the voucher be asked for again.
TEST_F(JailRoom, ThePlainCupWakesHimForThisVisitOnly) {
    expectPlays("plain", inJail("setFlag JailCoffeeRequested true\n") + R"(giveItem coffeeJar
giveItem decafCoffeeJar
giveItem druggedCoffeeJar
giveItem coffee
giveItem decafCoffee
useItem coffeeJar sheriff
waitUntil message Speech_Sheriff_CupNotJar 1000
useItem decafCoffeeJar sheriff
waitUntil message Speech_Sheriff_CupNotJar 1000
useItem druggedCoffeeJar sheriff
waitUntil message Speech_Sheriff_CoffeeNotDrugs 1000
expectItem coffeeJar
expectItem decafCoffeeJar
expectItem druggedCoffeeJar
useItem decafCoffee sheriff
expectNoItem decafCoffee
waitUntil message Speech_Sheriff_ThanksForTheCoffee 1500
waitUntil message Speech_Sheriff_IsThisDecaf 4000
expectFlag SheriffHasHadCoffee false
expectFlag JailCoffeeRequested true
tapElement sheriff
waitUntil message Speech_Sheriff_Greeting 3000
chooseAnswer 4
useItem coffee sheriff
expectNoItem coffee
waitUntil message Speech_Sheriff_ThanksForTheCoffee 1500
expectFlag SheriffHasHadCoffee true
expectFlag JailCoffeeRequested true
waitUntil message Speech_Sheriff_ImAwakeNow 4000
expectFlag JailCoffeeRequested false
waitUntil message Speech_Prisoner_LetHimSleep 5000
tapElement sheriff
waitUntil message Speech_Sheriff_WideAwake 3000
chooseAnswer 1
waitUntil message Speech_Sheriff_IAmTheLaw 3000
chooseAnswer 1
waitUntil message Speech_Sheriff_WideAwake 3000
chooseAnswer 2
chooseAnswer 2
waitUntil message Speech_Sheriff_AboutSaloon 3000
chooseAnswer 1
waitUntil message Speech_Sheriff_WideAwake 3000
chooseAnswer 3
waitUntil message Speech_Sheriff_BoringConversation 1000
goto outsideSaloon
wait 300
expectFlag SheriffHasHadCoffee false
goto jail
wait 600
tapElement sheriff
waitUntil message Speech_Sheriff_Greeting 3000
chooseAnswer 2
waitUntil message Speech_Sheriff_UpAllNight 3000
chooseAnswer 1
waitUntil message Speech_Sheriff_HeresTheVoucher 1000
expectFlag SheriffAsleep null
)");
}

// The badge is tried twice, refused while he is awake and taken once he sleeps, so the two results
// differ only by the drugged cup. The plain coffee afterwards plays its usual lines yet must leave
// SheriffAsleep true.
TEST_F(JailRoom, TheDruggedCupPutsHimToSleepForGoodAndLeavesTheBadge) {
    // The waits are tuned to his breathing: 4.1 seconds after the flag is set he is snoring, and
    // 2.5 seconds later he is breathing out. Each dump directly follows the sound check, so sound
    // and face are compared at nearly the same moment.
    expectPlays("drugged", inJail() + R"(tapElement badge
waitUntil message Speech_Sheriff_ThatsMyBadge 1000
expectVisible badge
expectNoItem badge
giveItem druggedCoffee
useItem druggedCoffee sheriff
expectNoItem druggedCoffee
waitUntil message Speech_Sheriff_ThanksForTheCoffee 1500
waitUntil message Speech_Sheriff_CoffeeTastesFunny 4000
expectFlag SheriffAsleep true
wait 4100
expectPlaying jailSnore
dump snore.json
wait 2500
expectPlaying jailBreatheOut
dump breathe.json
tapElement sheriff
waitUntil message Speech_Player_DontWakeSheriff 1000
tapElement badge
wait 300
expectItem badge
expectHidden badge
# A cup for the sleeping sheriff is thanked and served like any other; he sleeps on.
giveItem coffee
useItem coffee sheriff
waitUntil message Speech_Sheriff_ImAwakeNow 4500
expectFlag SheriffAsleep true
goto outsideSaloon
wait 300
goto jail
wait 600
expectHidden badge
dump asleep.json
)");
    const json snore = dumped("snore.json"), breathe = dumped("breathe.json"), asleep = dumped("asleep.json");
    // The two faces take turns: the snore shows tiredFace and the breath out shows asleepFace. The
    // values are compared exactly, so a face caught halfway through a fade would fail.
    EXPECT_EQ(alphaOf(snore, "tiredFace"), 1);
    EXPECT_EQ(alphaOf(snore, "asleepFace"), 0);
    EXPECT_EQ(alphaOf(breathe, "tiredFace"), 0);
    EXPECT_EQ(alphaOf(breathe, "asleepFace"), 1);
    // Each visit after the cup opens asleep, and snores at once.
    EXPECT_EQ(alphaOf(asleep, "tiredFace"), 1);
    EXPECT_EQ(alphaOf(asleep, "asleepFace"), 0);
}

// Starts in the street and not through inJail, because the way in by the jail's door is part of
// what is checked. The sheriff is awake throughout, so the sharp file is refused and
// PrisonerOfferedNailFile must stay null, the sign that no trade has begun.
TEST_F(JailRoom, TheGuardedCellRefusesTheCrowbarAndGiftsAndTheDoorLeadsIn) {
    // The wait of 3.5 seconds before the hammer lets the sheriff's refusal pass. If that line were
    // still on show, expectNoMessage would fail for a reason that has nothing to do with the
    // hammer.
    expectPlays("guarded", kToPlay + R"(wait 1300
goto outsideSaloon
wait 600
tapElement jail
waitUntil scene jail 2000
wait 600
tapElement lock
expectPlaying jailLockedCell
giveItem crowbar
giveItem sharpFile
giveItem hammer
useItem crowbar lock
waitUntil message Speech_Player_CantUseCrowbar 1000
useItem crowbar prisoner
waitUntil message Speech_Player_CantUseCrowbar 1000
expectItem crowbar
useItem sharpFile prisoner
waitUntil message Speech_Sheriff_NoGivingStuffToPrisoner 1000
expectItem sharpFile
expectFlag PrisonerOfferedNailFile null
wait 3500
# Dropped where nothing takes it: no line, and it stays.
useItem hammer desk
wait 300
expectNoMessage
expectItem hammer
tapElement prisoner
waitUntil message Speech_Prisoner_GuardedHello 3000
chooseAnswer 1
waitUntil message Speech_Prisoner_Drugs1 3000
chooseAnswer 1
waitUntil message Speech_Prisoner_Drugs3 1000
wait 600
expectAnswers 0
tapElement poster
waitUntil scene jailPoster 2000
)");
}

TEST_F(JailRoom, ThePrisonersTalkWhileTheSheriffSleepsPlaysToEveryEnd) {
    // His crime is a coin toss: eight tosses under one seed show both answers, then a run that
    // repeats the same start goes on from the first time he would not say.
    std::string tosses = inJail(kJailAsleep + "seed 7\n");
    // Each round opens the talk, asks about the crime with answer 2, dumps the line that came up,
    // and then closes the talk with answers 2 and 4, so that the next tap starts from Psst again.
    // Eight fair tosses would all come out alike 2 times in 256, but the fixed seed makes the
    // outcome the same on each run.
    for (int i = 1; i <= 8; ++i)
        tosses +=
            "tapElement prisoner\nwaitUntil message Speech_Prisoner_Psst 3000\nchooseAnswer 2\nwait 600\n"
            "dump toss" +
            std::to_string(i) + ".json\nchooseAnswer 2\nchooseAnswer 4\nwait 300\n";
    expectPlays("tosses", tosses);
    std::set<std::string> seen;
    // Rounds count from 1, which leaves 0 free to mean that he has not refused yet.
    int firstWontSay = 0;
    for (int i = 1; i <= 8; ++i) {
        const std::string key = shownKey(dumped("toss" + std::to_string(i) + ".json"));
        seen.insert(key);
        if (key == "Speech_Prisoner_WontSay" && !firstWontSay) firstWontSay = i;
    }
    // Comparing the whole set also catches a third line or an empty key, not just a missing
    // answer.
    EXPECT_EQ(seen, (std::set<std::string>{"Speech_Prisoner_StoleAHorse", "Speech_Prisoner_WontSay"}));
    // Stops the test here, since with 0 the second run would replay no rounds and then wait for a
    // refusal it had no reason to expect.
    ASSERT_GT(firstWontSay, 0);

    std::string rest = inJail(kJailAsleep + "seed 7\n");
    // Replays the rounds before the refusal: if it first came in round 3, rounds 1 and 2 are
    // repeated and the script below opens the third. The commands and waits must match those of
    // the first run, apart from the dump, or the random numbers could fall differently.
    for (int i = 1; i < firstWontSay; ++i)
        rest +=
            "tapElement prisoner\nwaitUntil message Speech_Prisoner_Psst 3000\nchooseAnswer 2\nwait 600\n"
            "chooseAnswer 2\nchooseAnswer 4\nwait 300\n";
    forgetDocuments();
    // Talks alone earn nothing: after each ending the answers are gone, and the nail file is still
    // missing at the last one.
    expectPlays("talk", rest + R"(tapElement prisoner
waitUntil message Speech_Prisoner_Psst 3000
chooseAnswer 2
wait 600
expectAnswers 2
waitUntil message Speech_Prisoner_WontSay 3000
chooseAnswer 1
waitUntil message Speech_Prisoner_FineIllTell 3000
chooseAnswer 3
waitUntil message Speech_Prisoner_WhoIAm 3000
chooseAnswer 2
waitUntil message Speech_Prisoner_AnythingElse 3000
chooseAnswer 3
waitUntil message Speech_Prisoner_WhoIAm 3000
chooseAnswer 1
waitUntil message Speech_Prisoner_WantOut 3000
chooseAnswer 2
waitUntil message Speech_Prisoner_IfYouHelpMeIHaveSomething 1000
wait 600
expectAnswers 0
tapElement prisoner
chooseAnswer 1
waitUntil message Speech_Prisoner_WantOut 3000
chooseAnswer 3
waitUntil message Speech_Prisoner_IfYouHelpMeIHaveSomething 1000
tapElement prisoner
chooseAnswer 4
wait 600
expectAnswers 0
expectNoItem nailFile
)");
}

// Covers the first and third answers to his thanks; the second is used by the test that leaves
// early. The nail file must be missing 3.3 seconds after his reply and present 0.4 seconds later.
TEST_F(JailRoom, TheSharpFileBuysTheNailFileAMomentAfterHisThanks) {
    for (const auto& [answer, line] : {std::pair{"1", "Speech_Prisoner_DidntThinkOfEscape"},
                                       std::pair{"3", "Speech_Prisoner_YoureWelcome"}}) {
        forgetDocuments();
        // The answer goes into both the script's name and its text. For the first pair the name is
        // trade1 and the joined lines read chooseAnswer 1, then waitUntil message
        // Speech_Prisoner_DidntThinkOfEscape 1000.
        expectPlays(std::string("trade") + answer, inJail(kJailAsleep) + R"(giveItem sharpFile
useItem sharpFile prisoner
expectNoItem sharpFile
expectFlag PrisonerOfferedNailFile true
waitUntil message Speech_Prisoner_ThanksForTheFile 3000
chooseAnswer )" + answer + "\nwaitUntil message " + line +
                                                       R"( 1000
wait 3300
expectNoItem nailFile
wait 400
expectItem nailFile
expectFlag PrisonerOfferedNailFile true
tapElement prisoner
waitUntil message Speech_Prisoner_WorkingOnCase 1000
)");
    }
}

TEST_F(JailRoom, LeavingBeforeTheNailFileCameGivesItOnLeavingAndNeverAgain) {
    // Leaves while his thanks still wait for an answer, so the delay that follows a reply has not
    // even begun. The offer flag goes back to false once the file has been given on the way out.
    expectPlays("beforeAnswer", inJail(kJailAsleep) + R"(giveItem sharpFile
useItem sharpFile prisoner
waitUntil message Speech_Prisoner_ThanksForTheFile 3000
goto outsideSaloon
wait 300
expectItem nailFile
expectFlag PrisonerOfferedNailFile false
)");
    forgetDocuments();
    // Leaves by the door one second after the answer, well inside the delay of more than 3.3
    // seconds. The 5 seconds spent outside outlast that delay, so a timer that had survived the
    // change of scene would have gone off before the save.
    expectPlays("afterAnswer", inJail(kJailAsleep) + R"(giveItem sharpFile
useItem sharpFile prisoner
chooseAnswer 2
wait 1000
expectNoItem nailFile
tapElement door
wait 300
expectScene outsideSaloon
expectItem nailFile
expectFlag PrisonerOfferedNailFile false
wait 5000
save
)");
    // The file leaves the inventory (as it will into the tree hole) but stays picked up: neither a
    // later leaving of the jail nor a stray timer brings a second one.
    ASSERT_TRUE(takeItemOutOfTheSave("nailFile"));
    // Runs without forgetDocuments, because it has to go on from the save just edited; the first
    // scene check confirms that it did. The 5 seconds in the jail again exceed the length of the
    // trade's delay.
    expectPlays("later", kToPlayAgain + R"(wait 1300
expectScene outsideSaloon
expectNoItem nailFile
goto jail
wait 5000
goto outsideSaloon
wait 300
expectNoItem nailFile
goto jail
wait 600
tapElement prisoner
waitUntil message Speech_Prisoner_WorkingOnCase 1000
)");
}

TEST_F(JailRoom, TheSheriffYawnsEveryTenToFifteenSecondsUntilAPlainCup) {
    // His tired face every 250 ms from 7 s to 17 s into the visit: one yawn of a second, unless a
    // plain cup has stopped the yawning for the visit. Decaf changes nothing.
    struct Case {
        const char* cup;
        bool yawns;
    };
    // The empty cup is the plain visit. The dump names are the same in each case, so a case's
    // samples have to be read before the next one plays.
    for (const Case& c : {Case{"", true}, Case{"decafCoffee", true}, Case{"coffee", false}}) {
        forgetDocuments();
        std::string script = inJail();
        if (*c.cup) script += std::string("giveItem ") + c.cup + "\nuseItem " + c.cup + " sheriff\n";
        // Added to the 600 ms at the end of inJail, this makes 7 seconds in the room. The 40
        // samples then fall from 7.25 to 17 seconds, so a first yawn that starts 10 to 15 seconds
        // in and lasts one second lies wholly between them.
        script += "wait 6400\n";
        constexpr int kSamples = 40;
        for (int i = 0; i < kSamples; ++i) script += "wait 250\ndump y" + std::to_string(i) + ".json\n";
        expectPlays(std::string("yawn") + c.cup, script);
        // -1 stands for no sample with the tired face; otherwise these hold the indices of the
        // first and last such samples.
        int first = -1, last = -1;
        bool yawnSounded = false;
        for (int i = 0; i < kSamples; ++i) {
            const json d = dumped("y" + std::to_string(i) + ".json");
            const double alpha = alphaOf(d, "tiredFace");
            // At rest the face has an alpha of about 0.01 and not 0, hence the tolerance. The
            // check also fails on the -1 of a missing element.
            EXPECT_TRUE(alpha == 1 || std::abs(alpha - 0.01) < 1e-4)
                << c.cup << " sample " << i << ": " << alpha;
            if (alpha != 1) continue;
            // The sound is looked for only in the first yawning sample, by searching the text of
            // the dumped channels for its name.
            if (first < 0)
                first = i, yawnSounded = d["channels"].dump().find("jailYawn") != std::string::npos;
            last = i;
        }
        if (!c.yawns) {
            EXPECT_EQ(first, -1) << c.cup;
            continue;
        }
        // Has to stop the test, because with no yawn found both indices are -1 and the differences
        // below would say nothing about its length.
        ASSERT_GE(first, 0) << c.cup;
        EXPECT_TRUE(yawnSounded) << c.cup;
        // One second of yawning: three or four samples, and no second yawn so soon.
        EXPECT_GE(last - first, 2) << c.cup;
        // Four samples in a row give a difference of 3. A second yawn inside the window would push
        // the last index far beyond 4.
        EXPECT_LE(last - first, 4) << c.cup;
    }
}

TEST_F(JailRoom, ThePrisonerBlinksTwiceThenRests) {
    // Spells out the start instead of calling inJail, whose wait of 600 ms would already pass the
    // first dump. The dumps fall about 550, 650, 850 and 2350 ms after the jump to the jail.
    expectPlays("blink", kToPlay + "wait 1300\ngoto jail\n" + R"(wait 550
dump a1.json
wait 100
dump a2.json
wait 200
dump a3.json
wait 1500
dump a4.json
)");
    // The blink picture is on, off, on and off again: two blinks within the first second, then a
    // long pause.
    const double expected[] = {1, 0, 1, 0};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(alphaOf(dumped("a" + std::to_string(i + 1) + ".json"), "prisonerBlink"), expected[i])
            << "dump " << i + 1;
}

}  // namespace
