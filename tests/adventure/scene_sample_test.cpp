// The sample game that ships in the resource folder: its data hangs together, and its scripted
// scenes play.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/game.h"
#include "adventure/heldItem.h"
#include "adventure/managers/scene/core.h"
#include "adventure/scene.h"
#include "game/sampleScripts.h"
#include "support/headless.h"

using adventure::Callbacks;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// ADVENTURE_RESOURCES wins when it is set and not empty. An empty value counts as unset, so the
// path compiled in as ADVENTURE_SAMPLE_RESOURCES is used instead of an empty path.
fs::path sampleResources() {
    const char* env = std::getenv("ADVENTURE_RESOURCES");
    return env && *env ? fs::path(env) : fs::path(ADVENTURE_SAMPLE_RESOURCES);
}

// Parsing runs with exceptions off, so a file that is absent or broken gives a discarded value.
// That is neither an object nor an array, and the callers' is_object and is_array assertions stop
// the test there.
json readSampleJson(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in, nullptr, false);
}

TEST(SceneSample, EveryAliasHasALayoutAndEveryLinkNamesAnAlias) {
    fs::path content = sampleResources() / "game/content";
    json scenes = readSampleJson(content / "data/scenes.dat");
    ASSERT_TRUE(scenes.is_object());
    const json& aliases = scenes["default"]["aliases"];
    ASSERT_GE(aliases.size(), 4u);
    std::set<std::string> known;
    // All aliases are gathered before any layout is read, because a link may name an alias that
    // comes later in the table.
    for (auto it = aliases.begin(); it != aliases.end(); ++it) known.insert(it.key());
    for (auto it = aliases.begin(); it != aliases.end(); ++it) {
        SCOPED_TRACE(it.key());
        fs::path layout = content / "layouts" / it.value().get<std::string>() / "scene.layout";
        json records = readSampleJson(layout);
        ASSERT_TRUE(records.is_array()) << layout;
        for (const auto& record : records) {
            for (const char* key : {"scene", "overlay"}) {
                if (record.contains(key)) {
                    EXPECT_TRUE(known.count(record[key].get<std::string>())) << record.dump();
                }
            }
            // null names no way back (the hub); any other value must be an alias.
            if (record.contains("items") && record["items"].contains("previousScene") &&
                !record["items"]["previousScene"].is_null()) {
                EXPECT_TRUE(known.count(record["items"]["previousScene"].get<std::string>()));
            }
        }
    }
}

// Declaration order matters: the game is built on the engine's runtime, so the engine comes first
// and goes last.
struct SampleGame {
    testsupport::Headless engine{960, 640, sampleResources()};
    std::unique_ptr<adventure::Game> game = std::make_unique<adventure::Game>(*engine.rt);

    SampleGame() {
        // Registered in the constructor, so the scripts are there before a test enters its first
        // scene.
        sample::registerSceneScripts(game->getManager<adventure::SceneManager>("scene")->scripts());
    }
    ~SampleGame() { game.reset(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.rt->step();
    }
    std::string alias() { return Callbacks::Game_GetCurrentSceneAlias().get<std::string>(); }
    // A failed ASSERT in here leaves only this helper, not the calling test, which then goes on
    // without the press or the frame after it.
    void press(const std::string& name) {
        auto element = game->getCurrentScene()->getElement(name);
        ASSERT_TRUE(element) << name;
        element->press();
        frames(1);
    }
};

TEST(SceneSample, PlaysFromTheStreetToTheAttic) {
    SampleGame g;
    g.game->changeScene("start", 0.0);
    g.frames(2);
    ASSERT_EQ(g.alias(), "start");
    EXPECT_TRUE(Callbacks::Game_GetPreviousSceneName().is_null()) << "the street is the hub";

    g.game->changeScene("shop", 0.0);
    EXPECT_EQ(Callbacks::Game_GetPreviousSceneName(), "start") << "from the shop's data record";
    g.game->loadOverlayScene("note");
    ASSERT_TRUE(g.game->isOverlaySceneLoaded("note"));
    g.game->getOverlayScene("note")->getElement("close")->press();
    // 14 frames of 1/60 s are about 233 ms. The overlay need not be gone at once after the press,
    // only by then.
    g.frames(14);
    EXPECT_FALSE(g.game->isOverlaySceneLoaded("note"));
    g.press("door");
    // Half a second on top of the frame press() already ran, for the door to lead back to the
    // street.
    g.frames(30);
    ASSERT_EQ(g.alias(), "start");
    EXPECT_TRUE(Callbacks::Game_GetPreviousSceneName().is_null()) << "the hub has no way back, on any visit";

    g.game->changeScene("cellar", 0.0);
    ASSERT_EQ(g.alias(), "cellar");
    EXPECT_EQ(Callbacks::Game_GetPreviousSceneName(), "start");
    // The starting state for the steps below: with the light hidden the stairs refuse, and once
    // the lamp has set the flag and shown the light, the same press leads on.
    EXPECT_EQ(g.game->getCurrentScene()->isElementVisible("light"), false);
    g.press("stairs");  // too dark: the script keeps the player here
    EXPECT_EQ(g.alias(), "cellar");
    g.press("lamp");
    EXPECT_EQ(Callbacks::Game_GetFlag("CellarLampOn"), true);
    EXPECT_EQ(g.game->getCurrentScene()->isElementVisible("light"), true);
    g.press("stairs");
    EXPECT_EQ(g.alias(), "attic");
    EXPECT_EQ(Callbacks::Game_GetPreviousSceneName(), "cellar");
    // The overlay "note" counts as visited just like the scenes that were entered by changeScene.
    for (const char* visited : {"start", "shop", "cellar", "attic", "note"}) {
        EXPECT_EQ(Callbacks::Game_HasSceneBeenVisited(visited), true) << visited;
    }
}

TEST(SceneSample, TheCellarChestTakesOnlyTheKey) {
    SampleGame g;
    g.game->changeScene("cellar", 0.0);
    auto scene = g.game->getCurrentScene();
    auto chest = scene->getElement("chest");
    ASSERT_TRUE(chest);
    auto refused = scene->onItemUse(*chest, {"rope", 0});
    // A refusal is a result that is present but does not count, with a message for the player. The
    // presence check comes first because the next lines dereference the result.
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->counts());
    ASSERT_TRUE(refused->message);
    EXPECT_EQ(refused->message->text, "Speech_Player_ChestNeedsAKey");
    auto used = scene->onItemUse(*chest, {"key", 0});
    ASSERT_TRUE(used);
    EXPECT_TRUE(used->counts());
    EXPECT_EQ(Callbacks::Game_GetFlag("ChestOpened"), true);
}

}  // namespace
