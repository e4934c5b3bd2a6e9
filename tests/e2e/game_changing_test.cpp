// The changing room played through the game's own program: the clothes rail's menu and every
// outfit it puts on, the wearable items dropped on the mirror (and refused when worn already), the
// moment behind the curtain, the mirror's reflection in each outfit, and the outfit flags as the
// rooms of the first town read them afterwards.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "e2e/program.h"

namespace {

using namespace e2e;
using nlohmann::json;

const std::vector<std::string> kSevenOutfits = {"WearingSuit",       "WearingCoat",    "WearingDuster",
                                                "WearingTshirt",     "WearingTankTop", "WearingBearSuit",
                                                "WearingMerchTshirt"};
const std::vector<std::string> kBodyLayers = {"suit", "coat", "duster",     "tshirt",
                                              "tank", "bear", "merchTshirt"};

// The seven exclusive flags after a change to `worn` ("" for none of them): 1 for it, 0 for all
// the others.
std::string changingExpectOutfit(const std::string& worn) {
    std::string out;
    for (const std::string& flag : kSevenOutfits)
        out += "expectFlag " + flag + (flag == worn ? " 1\n" : " 0\n");
    return out;
}

// The mirror shows `body` ("" for none) and no other body layer.
std::string changingExpectBody(const std::string& body) {
    std::string out;
    for (const std::string& layer : kBodyLayers)
        out += (layer == body ? "expectVisible " : "expectHidden ") + layer + "\n";
    return out;
}

// From the choice to the mirror: half a second where the choice was made, the curtain, then the
// mirror.
const std::string kThroughTheCurtain =
    "waitUntil scene changing 1000\n"
    "waitUntil scene town2ChangingRoomMirror 5500\n"
    "wait 300\n";

class ChangingRoom : public GameProgramTest {
  protected:
    static std::string messageKey(const json& dump) {
        const json& message = dump["message"];
        return message.is_object() ? message.value("source", "") : "";
    }
};

TEST_F(ChangingRoom, ANewGamesMirrorShowsTheSuitSpeaksWinksOnceAndLeadsBack) {
    expectPlays("mirror", at("town2ChangingRoom") + "expectFlag WearingSuit 1\ntapElement mirror\n" +
                              "waitUntil scene town2ChangingRoomMirror 1500\n" + changingExpectBody("suit") +
                              R"(expectHidden wig
expectHidden wink
expectFlag WearingSuit 1
expectFlag DressedAsOutlaw 0
expectFlag HasWornBearSuit null
waitUntil message Speech_Player_Reflection1 1000
waitUntil visible wink 5000
wait 400
expectHidden wink
wait 6000
expectHidden wink
tapElement glass
wait 100
dump press1.json
tapElement background
wait 100
dump press2.json
key back
waitUntil scene town2ChangingRoom 1500
wait 600
key back
waitUntil scene town2Outside 1500
)");
    for (const char* file : {"press1.json", "press2.json"}) {
        const json d = dumped(file);
        const std::string key = messageKey(d);
        EXPECT_TRUE(key == "Speech_Player_Reflection1" || key == "Speech_Player_Reflection2" ||
                    key == "Speech_Player_Reflection3")
            << file << ": " << key;
        EXPECT_EQ(d["alias"], "town2ChangingRoomMirror") << file;
        EXPECT_NE(d["message"].value("face", json()).dump().find("player.png"), std::string::npos) << file;
    }
}

TEST_F(ChangingRoom, EveryChoiceOfTheRailIsWornThroughTheCurtain) {
    struct Case {
        const char* name;
        int kind;                 // the menu's answer
        int choice;               // the kind's answer
        const char *flag, *body;  // "" wears none of the seven
    };
    // Without anything found yet the rail has the suit (or nothing), the coat, two shirts; with
    // the bear suit, duster and souvenir shirt found they join their kinds.
    const Case plain[] = {
        {"coat", 2, 1, "WearingCoat", "coat"},    {"tshirt", 3, 1, "WearingTshirt", "tshirt"},
        {"tank", 3, 2, "WearingTankTop", "tank"}, {"nothing", 1, 1, "", ""},
        {"suit", 1, 2, "WearingSuit", "suit"},
    };
    const Case found[] = {
        {"bear", 1, 2, "WearingBearSuit", "bear"},
        {"suitAfterBear", 1, 3, "WearingSuit", "suit"},
        {"nothingAfterBear", 1, 1, "", ""},
        {"duster", 2, 2, "WearingDuster", "duster"},
        {"coatAfterDuster", 2, 1, "WearingCoat", "coat"},
        {"merch", 3, 3, "WearingMerchTshirt", "merchTshirt"},
        {"shirtsStay", 3, 2, "WearingTankTop", "tank"},
    };
    auto play = [&](const std::string& name, const std::string& before, const auto& cases, bool firstDumped) {
        std::string script = at("town2ChangingRoom", before);
        bool first = firstDumped;
        for (const Case& c : cases) {
            script += "# " + std::string(c.name) +
                      "\ngoto town2ChangingRoom\nwait 600\ntapElement clothes\n" + "chooseAnswer " +
                      std::to_string(c.kind) + "\nchooseAnswer " + std::to_string(c.choice) + "\n" +
                      changingExpectOutfit(c.flag);
            if (first) {
                // The curtain itself: no HUD, no way back, the sound of clothes.
                script +=
                    "waitUntil scene changing 1000\ndump curtain.json\nkey back\nwait 1000\n"
                    "expectScene changing\nexpectPlaying changingRoomGettingChanged\n"
                    "waitUntil scene town2ChangingRoomMirror 4500\nwait 300\ndump mirror.json\n";
                first = false;
            } else {
                script += kThroughTheCurtain;
            }
            script += changingExpectBody(c.body) + "expectHidden wig\n";
        }
        expectPlays(name, script);
    };
    play("plain", "", plain, true);
    const json curtain = dumped("curtain.json");
    EXPECT_FALSE(curtain["hud"].value("visible", true));
    EXPECT_TRUE(curtain["flags"].value("game-previousSceneName", json()).is_null());
    const json mirror = dumped("mirror.json");
    EXPECT_TRUE(mirror["hud"].value("visible", false));
    EXPECT_EQ(mirror["flags"].value("game-previousSceneName", json()), "town2ChangingRoom");
    forgetDocuments();
    play("found", "giveItem bearSuit\ngiveItem duster\ngiveItem merchTShirt\n", found, false);
}

TEST_F(ChangingRoom, TheRailsMenuLeadsBackFromEveryKindAndOffersWhatWasEverFound) {
    // Each kind's last answer (and any answer where nothing is to be had) returns to the menu; the
    // menu's last answer ends the talk without a change.
    expectPlays("menu",
                at("town2ChangingRoom") + R"(tapElement clothes
waitUntil message Speech_Player_ClothesWhatToTry 2000
wait 600
expectAnswers 5
chooseAnswer 1
waitUntil message Speech_Player_ClothesSuits 2000
wait 600
expectAnswers 3
chooseAnswer 3
waitUntil message Speech_Player_ClothesWhatToTry 2000
chooseAnswer 2
waitUntil message Speech_Player_ClothesCoats 2000
wait 600
expectAnswers 2
chooseAnswer 2
waitUntil message Speech_Player_ClothesWhatToTry 2000
chooseAnswer 3
waitUntil message Speech_Player_ClothesShirts 2000
wait 600
expectAnswers 3
chooseAnswer 3
waitUntil message Speech_Player_ClothesWhatToTry 2000
chooseAnswer 4
waitUntil message Speech_Player_ClothesNoHeadwear 2000
wait 600
expectAnswers 1
chooseAnswer 1
waitUntil message Speech_Player_ClothesWhatToTry 2000
wait 600
expectAnswers 5
chooseAnswer 5
wait 1000
expectAnswers 0
expectScene town2ChangingRoom
expectFlag WearingSuit 1
expectFlag WearingCoat null
giveItem wig
tapElement clothes
chooseAnswer 4
waitUntil message Speech_Player_ClothesHeadwear 2000
wait 600
expectAnswers 2
chooseAnswer 2
waitUntil message Speech_Player_ClothesWhatToTry 2000
chooseAnswer 2
chooseAnswer 1
goto town2Outside
wait 1500
expectScene town2Outside
)" + changingExpectOutfit("WearingCoat") +
                    "expectFlag WearingWig null\ngiveItem bearSuit\ngoto town2ChangingRoom\nwait 600\n");
    // The bear suit leaves the inventory, but the rail still has it.
    ASSERT_TRUE(takeItemOutOfTheSave("bearSuit"));
    expectPlays("later", kToPlayAgain + R"(wait 1300
goto town2ChangingRoom
wait 600
expectNoItem bearSuit
tapElement clothes
chooseAnswer 1
waitUntil message Speech_Player_ClothesSuits 2000
wait 600
expectAnswers 4
chooseAnswer 2
)" + changingExpectOutfit("WearingBearSuit") +
                             kThroughTheCurtain + changingExpectBody("bear") +
                             "expectFlag HasWornBearSuit 1\n");
}

TEST_F(ChangingRoom, ClothesDroppedOnAMirrorArePutOnOnceAndTheFirstTownSeesTheDisguise) {
    expectPlays(
        "drops",
        at("town2ChangingRoom", "giveItem duster\ngiveItem wig\ngiveItem bearSuit\ngiveItem note\n") +
            R"(# Only the mirror takes clothes; anything else is taken without a word and left alone.
useItem duster clothes
wait 1000
expectScene town2ChangingRoom
expectNoMessage
expectFlag WearingDuster null
useItem note mirror
wait 1000
expectScene town2ChangingRoom
expectNoMessage
expectItem note
useItem duster mirror
)" + changingExpectOutfit("WearingDuster") +
            kThroughTheCurtain + changingExpectBody("duster") + R"(expectHidden wig
expectFlag DressedAsOutlaw 0
expectItem duster
useItem wig frame
expectFlag WearingWig 1
waitUntil scene changing 1000
waitUntil scene town2ChangingRoomMirror 5500
wait 300
expectVisible wig
expectVisible duster
expectFlag DressedAsOutlaw 1
expectItem wig
# Worn already: a word, and no curtain.
wait 1500
useItem duster glass
waitUntil message Speech_Player_AlreadyDressed 1000
wait 1500
useItem wig glass
waitUntil message Speech_Player_AlreadyDressed 1000
wait 1000
expectScene town2ChangingRoomMirror
)" + changingExpectOutfit("WearingDuster") +
            R"(# The street's jail door and the hotel's manager know the outlaw; the house mirror shows him.
goto outsideSaloon
wait 700
tapElement jail
wait 200
expectMessage Speech_Player_NotGoingInJailDressedAsOutlaw
setFlag HotelManagerSeen true
goto hotelDesk
wait 600
tapElement manager
waitUntil message Speech_HotelMan_OutlawArrives 2000
goto houseBathroomMirror
wait 600
expectVisible duster
expectVisible wig
expectHidden coat
expectHidden suit
# The bear's head hides the wig, and a bear is no outlaw.
goto town2ChangingRoomMirror
wait 600
useItem bearSuit background
)" + changingExpectOutfit("WearingBearSuit") +
            kThroughTheCurtain + changingExpectBody("bear") + R"(expectHidden wig
expectFlag WearingWig 1
expectFlag HasWornBearSuit 1
expectFlag DressedAsOutlaw 0
goto outsideSaloon
wait 700
tapElement jail
wait 200
dump jail.json
goto houseBathroomMirror
wait 600
expectVisible bear
expectHidden duster
# Nothing of the seven: the mirror shows the wig alone.
goto town2ChangingRoom
wait 600
tapElement clothes
chooseAnswer 1
chooseAnswer 1
)" + changingExpectOutfit("") +
            kThroughTheCurtain + changingExpectBody("") + "expectVisible wig\nexpectFlag WearingWig 1\n");
    const json jail = dumped("jail.json");
    EXPECT_TRUE(jail["alias"] == "jail" || messageKey(jail) == "Speech_Player_JailDoorBarred")
        << jail["alias"] << " " << messageKey(jail);
}

}  // namespace
