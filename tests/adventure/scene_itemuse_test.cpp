// What a scene makes of its script's answer when an item is dropped on one of its elements.
#include <gtest/gtest.h>

#include "scene_support.h"

using namespace scenetest;
using adventure::ItemUseAnswer;
using Result = adventure::ItemUseAnswer::Result;

namespace {

// A script that returns a preset answer and counts how often it is asked. The count lets a test
// tell an answer that came from the script from one the scene gave by itself. Left unset, the
// answer is empty.
struct ItemScript : adventure::SceneScript {
    std::optional<ItemUseAnswer> answer;
    int asked = 0;
    std::optional<ItemUseAnswer> onItemUse(adventure::Element&, const adventure::HeldItem&) override {
        ++asked;
        return answer;
    }
};

// One row of the table: the first members set up the room, the rest are what the scene must
// return, show and announce for it.
struct Case {
    const char* what;
    // False means that no script is registered for the room at all, not that a script lacks the
    // override.
    bool hasHook;
    std::optional<ItemUseAnswer> scriptAnswer;
    bool language;
    // Expected:
    std::optional<Result> result;  // absent: no answer at all
    // No value and an empty string are different expectations: a refusal without a message falls
    // back to the generic line, while a refusal with "" shows nothing.
    std::optional<std::string> message;
    bool closesInventory;
    bool genericLine;
    // Compared as exact text, so the order of the keys and the absence of "success" both matter.
    const char* announced;  // the "item"/"used" record, or "" for none
};

// The rows differ in small ways. used() and nothing() both count as Used and close the inventory,
// but nothing() is announced without a "success" key. keepOpen() also counts as Used, yet leaves
// the inventory open and is announced with -1. A refusal keeps the inventory open and brings up
// the generic line only if it has no message of its own and the line exists in the strings.
const Case kCases[] = {
    {"no hook", false, std::nullopt, true, Result::Refused, std::nullopt, false, true,
     R"({"id":"rope","success":false})"},
    {"no hook, no language", false, std::nullopt, false, std::nullopt, std::nullopt, false, false,
     R"({"id":"rope","success":false})"},
    {"true", true, ItemUseAnswer::used(), true, Result::Used, std::nullopt, true, false,
     R"({"id":"rope","success":true})"},
    {"nothing", true, ItemUseAnswer::nothing(), true, Result::Used, std::nullopt, true, false,
     R"({"id":"rope"})"},
    {"-1", true, ItemUseAnswer::keepOpen(), true, Result::Used, std::nullopt, false, false,
     R"({"id":"rope","success":-1})"},
    {"false", true, ItemUseAnswer::refused(), true, Result::Refused, std::nullopt, false, true,
     R"({"id":"rope","success":false})"},
    {"false, no language", true, ItemUseAnswer::refused(), false, Result::Refused, std::nullopt, false, false,
     R"({"id":"rope","success":false})"},
    {"false and \"\"", true, ItemUseAnswer::refused(""), true, Result::Refused, "", false, false,
     R"({"id":"rope","success":false})"},
    {"false and a line", true, ItemUseAnswer::refused("Speech_Player_NotThere"), true, Result::Refused,
     "Speech_Player_NotThere", false, false, R"({"id":"rope","success":false})"},
};

// Builds a fresh room for each row, drops a rope on its only element and compares the returned
// answer with the row, then the calls the services logged.
TEST(SceneItemUse, AnswersFollowTheTable) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        SceneWorld w;
        w.layout("game/room",
                 json::array(
                     {{{"name", "hook"}, {"visual", {{"type", "shape"}, {"width", 10}, {"height", 10}}}}}));
        ItemScript* script = nullptr;
        if (c.hasHook) {
            w.services.scripts["game/content/layouts/game/room/scene"] = [&] {
                auto s = std::make_unique<ItemScript>();
                s->answer = c.scriptAnswer;
                // The scene takes over the script, so this pointer only observes it and is valid
                // while the scene keeps the script.
                script = s.get();
                return s;
            };
        }
        // Without this string there is no generic line to show: a script's refusal then stays
        // silent, and a room without a hook gives no answer at all.
        if (c.language) w.services.strings["Description_Generic_ItemDoesntWork"] = "That doesn't work.";
        auto scene = w.build("game/room");
        scene->activate();
        // Building and activating the room log calls too; only those caused by the drop should be
        // compared.
        w.services.log.clear();

        auto answer = scene->onItemUse(*scene->getElement("hook"), {"rope", 1700000000});

        // This has to stop the test on a mismatch, since the block below dereferences the expected
        // result whenever there is an answer.
        ASSERT_EQ(answer.has_value(), c.result.has_value());
        if (answer) {
            EXPECT_EQ(answer->result, *c.result);
            // Only a refusal doesn't count; keepOpen() still does, although the inventory stays
            // open.
            EXPECT_EQ(answer->counts(), *c.result != Result::Refused);
            ASSERT_EQ(answer->message.has_value(), c.message.has_value());
            if (c.message) {
                EXPECT_EQ(answer->message->text, *c.message);
            }
        }
        // Without a hook no script was created and the pointer is still null.
        if (c.hasHook) {
            EXPECT_EQ(script->asked, 1);
        }
        EXPECT_EQ(w.services.only("closeInventory").size(), c.closesInventory ? 1u : 0u);
        EXPECT_EQ(w.services.only("hudMessage"),
                  c.genericLine
                      ? std::vector<std::string>{"hudMessage Description_Generic_ItemDoesntWork 2500"}
                      : std::vector<std::string>{});
        // Exactly one record is expected in each row, even in the one where the scene returns no
        // answer.
        EXPECT_EQ(w.services.only("announce item/used"),
                  std::vector<std::string>{std::string("announce item/used ") + c.announced});
    }
}

// An element with a name and no visual is enough here, as the item is handed to it directly and
// not by touch.
const json kSpot = json::array({{{"name", "spot"}}});

TEST(SceneItemUse, TheCameraTakesAPhotoWithoutAskingTheScript) {
    // The digits run opposite to the settings: with flash and animation both enabled the call is
    // logged as "00", with both disabled as "11".
    const std::pair<bool, const char*> cases[] = {{true, "takePhoto 00"}, {false, "takePhoto 11"}};
    for (auto [enabled, photo] : cases) {
        SceneWorld w;
        w.layout("game/room", kSpot);
        w.services.flashEnabled = w.services.animationEnabled = enabled;
        ItemScript* script = nullptr;
        w.services.scripts["game/content/layouts/game/room/scene"] = [&] {
            auto s = std::make_unique<ItemScript>();
            // The script would refuse, so an answer that counts can only have come from the scene
            // itself.
            s->answer = ItemUseAnswer::refused();
            script = s.get();
            return s;
        };
        auto scene = w.build("game/room");
        scene->activate();
        w.services.log.clear();
        auto answer = scene->onItemUse(*scene->getElement("spot"), {"camera", 0});
        ASSERT_TRUE(answer);
        EXPECT_TRUE(answer->counts());
        EXPECT_EQ(script->asked, 0);
        // Nothing is announced and the inventory is left to its overlay.
        EXPECT_EQ(w.services.log, (std::vector<std::string>{"sound hudTakePhoto", photo}));
    }
}

// The same drop as in the camera test, but with the album open it goes the ordinary way: the
// script is asked once and no photo is taken.
TEST(SceneItemUse, WithThePhotoAlbumOpenTheCameraIsAnyOtherItem) {
    SceneWorld w;
    ItemScript* script = nullptr;
    w.services.scripts["game/content/layouts/game/room/scene"] = [&] {
        auto s = std::make_unique<ItemScript>();
        s->answer = ItemUseAnswer::used();
        script = s.get();
        return s;
    };
    w.services.albumOpen = true;
    w.layout("game/room", kSpot);
    auto scene = w.build("game/room");
    scene->activate();
    auto answer = scene->onItemUse(*scene->getElement("spot"), {"camera", 0});
    ASSERT_TRUE(answer);
    EXPECT_EQ(script->asked, 1);
    EXPECT_TRUE(w.services.only("takePhoto").empty());
}

}  // namespace
