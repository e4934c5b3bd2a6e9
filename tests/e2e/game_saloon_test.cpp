// The saloon's bar, the photograph behind it and the main room, played through the game itself:
// drinks served, taken and broken; the special rum brewed from its recipe; the barman sent off to
// change the barrel and coming back; the drunk man's confession and the green chip it reveals.
#include <nlohmann/json.hpp>

#include "e2e/program.h"

namespace {

using namespace e2e;
using nlohmann::json;

// Into play, past the opening's first-scene delay, so that a `goto` is the last word on the scene.
const std::string kSaloonBarStart = kToPlay + "wait 1500\n";

// Drives the saloon scenes by handing text scripts to the game program and judging each run by its
// exit code, error text and JSON dumps. The expect lines inside a script check state while the
// game is being played; what needs arithmetic or a choice between results, such as bounds, alpha
// or one of several replies, goes to a dump that the test reads once expectPlays has returned.
// Each script follows the shared start and then sets its own flags and items, so the order of
// lines within a script matters.
class SaloonBarAndMainRoom : public GameProgramTest {
  protected:
    // Uses EXPECT rather than ASSERT, so after a failed run the test goes on to its dump checks,
    // which may then fail as a consequence. Look at the exit code failure first.
    void expectPlays(const std::string& name, const std::string& script) {
        Result r = play(name, kSaloonBarStart + script);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        // Kept because the Result dies with this call while expectRoutedTo still needs the text.
        // Another play overwrites it, so check routes before playing again.
        err_ = r.err;
    }
    // Takes the first element with the name. The dump is const, so it must have an "elements" key:
    // the const operator[] does not create a missing one.
    static json element(const json& dump, const std::string& name) {
        for (const json& e : dump["elements"])
            if (e["name"] == name) return e;
        // An unknown name gives a null value. Reading a number out of it later throws, so a
        // misspelt element fails the test instead of passing unnoticed.
        return {};
    }
    // Another room of the saloon may not be built in this tree yet: then the press must still have
    // asked for it by name.
    void expectRoutedTo(const json& dump, const std::string& alias) {
        // The closing quote in the searched text matters: without it, a request for
        // "saloonPianoOpen" would also satisfy the check for "saloonPiano". The search covers the
        // whole run's error text, so it shows that the scene was asked for, not at which step.
        EXPECT_TRUE(dump["alias"] == alias || err_.find("no scene \"" + alias + "\"") != std::string::npos)
            << alias << " / " << dump["alias"] << "\n"
            << err_;
    }
    std::string err_;
};

// Follows two flags that must move together: SaloonDrinkReady and the list SaloonDrinksReady. One
// drink makes them true and ["martini"]; taking it, or a second kind arriving, makes them false
// and null, not an empty list. SaloonDrinkSmashed then blocks further talk until the bar is left
// and entered again.
TEST_F(SaloonBarAndMainRoom, DrinksAreServedTakenAndTwoOnTheCounterBreak) {
    // Answers are picked by position, so reordering the barman's choices shifts these numbers.
    // After 3, which asks for a drink, 1 leads to the house rum, 2 to a martini, 3 to wine and 4
    // to the appletini, while 5 ends the talk.
    expectPlays("drinks.txt", R"(goto saloonBar
wait 600
expectFlag game-previousSceneName "saloon"
# old shards at the end of the counter only make the device buzz
tapElement shards
expectNoMessage
# a martini, shaken
tapElement barman
chooseAnswer 3
chooseAnswer 2
chooseAnswer 1
wait 300
expectFlag SaloonDrinkReady true
expectFlag SaloonDrinksReady ["martini"]
# the same again before it is drunk: refused, nothing slides
tapElement barman
chooseAnswer 3
chooseAnswer 2
chooseAnswer 2
expectMessage Speech_Barman_DrinkUpFirst
wait 300
expectFlag SaloonDrinksReady ["martini"]
tapElement martini
expectItem martini
expectFlag SaloonDrinkReady false
expectFlag SaloonDrinksReady null
# taken: the same drink can be served again
tapElement barman
chooseAnswer 3
chooseAnswer 2
chooseAnswer 2
wait 300
expectFlag SaloonDrinksReady ["martini"]
# a red wine arrives beside it: both break
tapElement barman
chooseAnswer 3
chooseAnswer 3
chooseAnswer 1
wait 300
expectFlag SaloonDrinkSmashed true
expectFlag SaloonDrinkReady false
expectFlag SaloonDrinksReady null
expectMessage Speech_Barman_BrokenGlasses
expectVisible glass-martini
expectVisible glass-wine
expectHidden glass-rum
dump smashed.json
tapElement barman
expectMessage Speech_Barman_NeedToClean
wait 800
expectAnswers 0
tapElement glass-wine
expectMessage Saloon_BrokenGlass_Description
# leaving sweeps the counter
goto saloon
wait 600
expectFlag SaloonDrinkSmashed false
goto saloonBar
wait 600
expectHidden glass-wine
# white wine, an appletini, the house rum with the barrel plugged
tapElement barman
chooseAnswer 3
chooseAnswer 3
chooseAnswer 3
wait 300
tapElement wine
expectItem wine
tapElement barman
chooseAnswer 3
chooseAnswer 4
chooseAnswer 2
wait 300
tapElement appletini
expectItem appletini
tapElement barman
chooseAnswer 3
chooseAnswer 1
wait 300
expectFlag SaloonDrinksReady ["quarrowRum"]
tapElement quarrowRum
expectItem quarrowRum
expectFlag QuarrowRumCollected true
# answers that end the talk: wine after all not, nothing from the list, goodbye
tapElement barman
chooseAnswer 3
chooseAnswer 3
chooseAnswer 2
wait 300
expectFlag SaloonDrinkReady false
expectNoMessage
tapElement barman
chooseAnswer 3
chooseAnswer 5
wait 800
expectNoMessage
expectAnswers 0
tapElement barman
chooseAnswer 4
wait 800
expectNoMessage
expectAnswers 0
expectFlag SaloonDrinkReady false
)");
    // The broken drinks went back out of sight, where they rest.
    json smashed = dumped("smashed.json");
    // The old shards lie where the player can see and tap them.
    const json shards = element(smashed, "shards")["bounds"];
    // The bounds are read as left, top, right, bottom, and must fit a screen of 480 by 320.
    EXPECT_TRUE(shards[0] >= 0 && shards[1] >= 0 && shards[2] <= 480 && shards[3] <= 320) << shards;
    // Index 2 is the right edge. Below zero, the whole drink is off to the left; testing the left
    // edge would also pass for one half in view.
    EXPECT_LT(element(smashed, "martini")["bounds"][2].get<double>(), 0);
    EXPECT_LT(element(smashed, "wine")["bounds"][2].get<double>(), 0);
}

// The barman's second answer depends on progress: it first opens the talk about the recipe, then
// asks for ingredients once the recipe is pinned up, and finally serves the rum when
// SaloonRecipeReady is true. That flag stays null after the gunpowder and turns true with the
// berries, the last of the three ingredients.
TEST_F(SaloonBarAndMainRoom, TheBarmanTalksOfCadwenAndBrewsTheSpecialRum) {
    // The skipMessage before the early gunpowder clears the previous reply, without which
    // expectNoMessage would prove nothing. The rum's arrival is bracketed by time: 1200 after the
    // ready message nothing is broken, 600 later both glasses are, so it must land between 1200
    // and 1800.
    expectPlays("rum.txt", R"(goto saloonBar
wait 600
# his hand on the counter answers as he does
tap 270 198
chooseAnswer 4
wait 300
tapElement barman
chooseAnswer 1
chooseAnswer 1
expectMessage Speech_Barman_CadwenReply1
tapElement barman
chooseAnswer 1
chooseAnswer 2
chooseAnswer 1
expectMessage Speech_Barman_CadwenReply1
tapElement barman
chooseAnswer 2
chooseAnswer 1
expectMessage Speech_Barman_RecipeReply1
tapElement barman
chooseAnswer 2
chooseAnswer 2
expectMessage Speech_Barman_RecipeReply2
skipMessage
# an ingredient before the recipe, or an item on anything but the barman: taken without a word
giveItem gunpowder
useItem gunpowder barman
expectItem gunpowder
expectNoMessage
expectFlag SaloonRecipeItemSourced_gunpowder null
useItem gunpowder photo
expectItem gunpowder
expectNoMessage
# the recipe is pinned up
giveItem recipe
useItem recipe barman
expectNoItem recipe
expectFlag SaloonRecipeReplaced true
expectHidden recipe
wait 200
expectMessage Speech_Barman_RecipeReturned
wait 1500
expectVisible recipe
tapElement recipe
expectVisible largeRecipe
tapElement largeRecipe
expectHidden largeRecipe
tapElement barman
chooseAnswer 2
expectMessage Speech_Barman_RecipeItemsNeeded
useItem gunpowder barman
expectNoItem gunpowder
expectMessage Speech_Barman_RecipeItemSourced
expectFlag SaloonRecipeItemSourced_gunpowder true
expectFlag SaloonRecipeReady null
giveItem blueFlour
useItem blueFlour barman
expectNoItem blueFlour
expectFlag SaloonRecipeItemSourced_blueFlour true
# a martini still waits on the counter when the rum comes: both break
tapElement barman
chooseAnswer 3
chooseAnswer 2
chooseAnswer 1
wait 300
giveItem berries
useItem berries barman
expectNoItem berries
expectFlag SaloonRecipeItemSourced_berries true
expectFlag SaloonRecipeReady true
expectMessage Speech_Barman_RecipeReady
wait 1200
expectFlag SaloonDrinkSmashed false
wait 600
expectFlag SaloonDrinkSmashed true
expectVisible glass-rum
expectVisible glass-martini
# another visit: the special rum is served on asking
goto saloon
wait 600
goto saloonBar
wait 600
expectVisible recipe
tapElement barman
chooseAnswer 2
wait 300
expectFlag SaloonDrinksReady ["rum"]
tapElement rum
expectItem rum
)");
}

// Two flags record his absence. SaloonBarmanChangingBarrel falls back to false on his return,
// while SaloonBarmanHasGoneToChangeTheBarrel stays true. Answering 3, 1, 2 declines and brings
// back the four opening answers, so 3, 1, 1 can follow without tapping him again.
TEST_F(SaloonBarAndMainRoom, TheBarmanChangesTheBarrelAndComesBack) {
    expectPlays("barrel.txt", R"(setFlag SaloonBarrelUnplugged true
goto saloonBar
wait 600
dump before.json
tapElement barman
chooseAnswer 3
chooseAnswer 1
chooseAnswer 2
wait 700
expectAnswers 4
chooseAnswer 3
chooseAnswer 1
chooseAnswer 1
expectFlag SaloonBarmanChangingBarrel true
expectFlag SaloonBarmanHasGoneToChangeTheBarrel true
wait 400
dump away.json
waitUntil flag SaloonBarmanChangingBarrel false 11000
expectFlag SaloonBarrelUnplugged false
expectFlag SaloonBarmanHasGoneToChangeTheBarrel true
chooseAnswer 1
chooseAnswer 1
chooseAnswer 1
expectMessage Speech_Barman_ScrewQuestion4
dump back.json
# plugged again: the house rum is served
tapElement barman
chooseAnswer 3
chooseAnswer 1
wait 300
expectFlag SaloonDrinksReady ["quarrowRum"]
)");
    // All positions are compared with the first dump, so moving the barman in the layout leaves
    // the test valid; only the distance he steps aside is fixed.
    json before = dumped("before.json"), away = dumped("away.json"), back = dumped("back.json");
    for (const char* part : {"barman", "arm"}) {
        const double x = element(before, part)["bounds"][0].get<double>();
        // The dump is taken 400 after he is sent off, so the move must be complete by then. A left
        // edge at 100 would have to read 350 here and 100 again in the last dump.
        EXPECT_DOUBLE_EQ(element(away, part)["bounds"][0].get<double>(), x + 250) << part;
        EXPECT_DOUBLE_EQ(element(back, part)["bounds"][0].get<double>(), x) << part;
    }
    // With barman and arm moved aside, a visible blink would hang over the empty place, so its
    // alpha has to be 0.
    EXPECT_EQ(element(away, "blink")["alpha"].get<double>(), 0);
}

// The same tap on the photograph gives either his remark or the item, depending on whether he is
// away. The first absence is only a flag set by hand; the second goes through the barrel talk, so
// that re-entering the bar can end it: 600 after entry both barrel flags are false and his
// questions are waiting.
TEST_F(SaloonBarAndMainRoom, ThePhotographIsTakenOnlyWhileTheBarmanIsAway) {
    expectPlays("photo.txt", R"(goto saloonBar
wait 600
# while he is away the barman's place does not answer
setFlag SaloonBarmanChangingBarrel true
tapElement barman
wait 800
expectAnswers 0
expectNoMessage
setFlag SaloonBarmanChangingBarrel false
tapElement photo
expectScene saloonBarPhoto
expectFlag SaloonSeenPhoto true
expectFlag game-previousSceneName "saloonBar"
wait 1100
expectMessage Speech_Player_Photo
tapElement photo
expectMessage Speech_Barman_Photo
expectNoItem photo
giveItem recipe
useItem recipe photo
expectMessage Description_Generic_ItemDoesntWork
expectItem recipe
tapHud back
waitUntil scene saloonBar 2000
wait 600
setFlag SaloonBarrelUnplugged true
tapElement barman
chooseAnswer 3
chooseAnswer 1
chooseAnswer 1
wait 400
tapElement photo
expectScene saloonBarPhoto
tapElement photo
expectItem photo
expectHidden photo
# the barman is still away from the main room too
goto saloon
wait 600
expectHidden barman
expectHidden photo
tapElement bar
expectScene saloonBar
expectHidden photo
wait 600
expectFlag SaloonBarmanChangingBarrel false
expectFlag SaloonBarrelUnplugged false
chooseAnswer 1
chooseAnswer 1
chooseAnswer 1
expectMessage Speech_Barman_ScrewQuestion4
goto saloon
wait 600
expectVisible barman
goto saloonBarPhoto
wait 300
expectHidden photo
)");
}

TEST_F(SaloonBarAndMainRoom, TheBarmanAndTheDrunkManBlinkEachToTheirOwnTime) {
    // File names give the waits added up since entering the room: 550 + 150 = 700, and so on to
    // 1000 + 4000 = 5000. A step inserted between dumps would shift the later samples off their
    // marks.
    expectPlays("blink.txt", R"(goto saloonBar
wait 550
dump bar550.json
wait 150
dump bar700.json
wait 150
dump bar850.json
wait 150
dump bar1000.json
wait 4000
dump bar5000.json
goto saloon
wait 1000
dump man1000.json
wait 1500
dump man2500.json
wait 2300
dump man4800.json
wait 2200
dump man7000.json
)");
    // Shown at 550 and 850 but not at 700 means two separate blinks close together, not one long
    // one.
    const std::vector<std::pair<std::string, double>> bar = {
        {"bar550", 1}, {"bar700", 0}, {"bar850", 1}, {"bar1000", 0}, {"bar5000", 0}};
    // The comparison is exact, so a sample must not fall where the alpha is partway between 0 and
    // 1.
    for (const auto& [file, alpha] : bar)
        EXPECT_EQ(element(dumped(file + ".json"), "blink")["alpha"].get<double>(), alpha) << file;
    // His samples add up in the same way, 1000 + 1500 + 2300 + 2200 = 7000, counted from entering
    // the main room.
    const std::vector<std::pair<std::string, double>> man = {
        {"man1000", 1}, {"man2500", 0}, {"man4800", 1}, {"man7000", 0}};
    for (const auto& [file, alpha] : man)
        EXPECT_EQ(element(dumped(file + ".json"), "drunkBlink")["alpha"].get<double>(), alpha) << file;
}

// SaloonSeenPhoto changes where the same answers lead. Before it, 1 then 1 and 1 then 2 both bring
// a reply about Cadwen; after it, 1 then 2 brings thanks and 1 then 1 ends the talk in silence.
TEST_F(SaloonBarAndMainRoom, TheDrunkMansTalkFollowsWhatThePlayerHasSeen) {
    expectPlays("drunk.txt", R"(goto saloon
wait 600
expectFlag game-previousSceneName "outsideSaloon"
tapElement man
chooseAnswer 2
expectMessage Speech_DrunkMan_Thanks
tapElement man
chooseAnswer 1
chooseAnswer 1
dump cadwen1.json
tapElement man
chooseAnswer 1
chooseAnswer 2
dump cadwen2.json
tapElement man
chooseAnswer 1
chooseAnswer 1
dump cadwen3.json
# after the photograph behind the bar was seen
setFlag SaloonSeenPhoto true
tapElement man
chooseAnswer 2
expectMessage Speech_DrunkMan_Thanks
tapElement man
chooseAnswer 1
chooseAnswer 2
expectMessage Speech_DrunkMan_Thanks
tapElement man
chooseAnswer 1
chooseAnswer 1
wait 800
expectNoMessage
expectAnswers 0
)");
    // The reply may be any of five numbered variants, so the script cannot name one and the key is
    // read from the dumps.
    for (const char* file : {"cadwen1.json", "cadwen2.json", "cadwen3.json"}) {
        const std::string key = dumped(file)["message"]["source"].get<std::string>();
        // rfind with position 0 can match only at the start, which makes it a prefix test.
        EXPECT_EQ(key.rfind("Speech_DrunkMan_HaventSeenCadwen", 0), 0u) << key;
        const std::string n = key.substr(std::string("Speech_DrunkMan_HaventSeenCadwen").size());
        // Exactly one digit may remain: a key ending in Cadwen3 leaves "3" and passes, one ending
        // in Cadwen10 leaves "10" and fails.
        EXPECT_TRUE(n.size() == 1 && n[0] >= '1' && n[0] <= '5') << key;
        EXPECT_NE(dumped(file)["message"]["text"], key) << "no English text for " << key;
    }
}

// Using the photograph on him consumes it, hence the repeated giveItem. Of the three answers only
// the second, asking for Cadwen, sets SaloonPokerChipShown.
TEST_F(SaloonBarAndMainRoom, ThePhotographMakesHimConfessAndTheChipShowsOnce) {
    // The chip is still hidden 1500 after the reply and visible 700 later. The later wait of 2200
    // is the same total, long enough for a second chip to have appeared if asking again could
    // bring one.
    expectPlays("confess.txt", R"(giveItem photo
goto saloon
wait 600
expectHidden photo
expectHidden pokerChip
useItem photo piano
expectItem photo
expectNoMessage
useItem photo man
expectNoItem photo
expectFlag SaloonDrunkManCaught true
chooseAnswer 1
expectMessage Speech_DrunkMan_HowManyMules
giveItem photo
useItem photo man
chooseAnswer 3
expectMessage Speech_DrunkMan_Honest
expectFlag SaloonPokerChipShown null
tapElement man
chooseAnswer 2
expectMessage Speech_DrunkMan_Thanks
giveItem photo
useItem photo man
chooseAnswer 2
expectMessage Speech_DrunkMan_WhereIsCadwen
expectFlag SaloonPokerChipShown true
wait 1500
expectHidden pokerChip
wait 700
expectVisible pokerChip
tapElement pokerChip
expectItem pokerChip
tapElement man
chooseAnswer 1
expectMessage Speech_DrunkMan_WhereIsCadwen
wait 2200
expectHidden pokerChip
goto saloonBar
wait 300
goto saloon
wait 600
expectHidden pokerChip
)");
}

// The flag is set with the reply, before the chip is visible, so leaving in between must not lose
// it. The wait of 2500 in the bar outlasts the normal delay, and on return the chip is there
// within 600. Setting SaloonDrunkManCaught directly replaces the photograph scene.
TEST_F(SaloonBarAndMainRoom, LeavingBeforeTheChipShowsStillShowsItNextTime) {
    expectPlays("chip.txt", R"(setFlag SaloonDrunkManCaught true
goto saloon
wait 600
tapElement man
chooseAnswer 1
expectMessage Speech_DrunkMan_WhereIsCadwen
expectFlag SaloonPokerChipShown true
goto saloonBar
wait 2500
goto saloon
wait 600
expectVisible pokerChip
)");
}

// Flags and items are changed while in the room, then it is left and entered again, so the second
// set of checks sees a freshly entered room. The photograph is hidden there because the player
// holds it, the carrot because it was taken.
TEST_F(SaloonBarAndMainRoom, TheMainRoomMirrorsTheBarAndLeadsOn) {
    expectPlays("main.txt", R"(goto saloon
wait 600
expectVisible barman
expectVisible photo
expectHidden recipe
tapElement goldenCarrot
expectItem goldenCarrot8
setFlag SaloonBarmanChangingBarrel true
setFlag SaloonRecipeReplaced true
giveItem photo
goto saloonBarPhoto
wait 300
goto saloon
wait 600
expectHidden barman
expectVisible recipe
expectHidden photo
expectHidden goldenCarrot
tapElement piano
wait 700
dump piano.json
goto saloon
wait 600
setFlag SaloonPianoOpened true
tapElement piano
wait 700
dump pianoOpen.json
goto saloon
wait 600
tapElement hallway
wait 700
dump hallway.json
goto saloon
wait 600
tapElement street
wait 700
dump street.json
)");
    expectRoutedTo(dumped("piano.json"), "saloonPiano");
    // The same piano tap must lead elsewhere once SaloonPianoOpened is set.
    expectRoutedTo(dumped("pianoOpen.json"), "saloonPianoOpen");
    expectRoutedTo(dumped("hallway.json"), "saloonHallway");
    expectRoutedTo(dumped("street.json"), "outsideSaloon");
}

}  // namespace
