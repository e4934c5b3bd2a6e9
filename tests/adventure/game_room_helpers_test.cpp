// The helpers every room script shares, on a headless game of their own: flags by the truth rule,
// starting values and kept random starts, the blink loop on the virtual clock, the keypad, the
// safety net of a promised item and the shapes of the answers rooms give.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/game.h"
#include "adventure/managers/scene/core.h"
#include "adventure/scene.h"
#include "game/common/room.h"
#include "support/headless.h"

using adventure::Callbacks;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// A room whose script holds a blink loop, as the rooms with a blinking character do.
struct BlinkRoomScript : adventure::SceneScript {
    // Each visit gets its own loop, because the script object that holds it is made by the factory
    // registered in RoomHelpersGame.
    game::BlinkLoop loop;
    explicit BlinkRoomScript(game::BlinkLoop l) : loop(std::move(l)) {}
};

// A game on a resource folder of its own: "eyesRoom" with closed eyes kept at alpha 0 and a
// door, "plainRoom" with the door alone, and one item to promise.
struct RoomHelpersGame {
    // Declared before `game`, which is built on `*engine.rt` and must not outlive it.
    testsupport::Headless engine{960, 640};
    std::unique_ptr<adventure::Game> game;
    // The loop the next room's script is made with.
    game::BlinkLoop nextLoop{"eyes", "blink"};

    // Builds the whole resource folder first, then the game, then the script factories, and loads
    // slot 1 last. Keep that order: the game is handed a complete folder, and the rooms' scripts
    // are registered before any room is entered.
    RoomHelpersGame() {
        using testsupport::writeText;
        const fs::path res = engine.resources;
        writeText(res / "game/config", "{}");
        // Aliases let the tests enter a room by its short name, while the layouts and scripts are
        // filed under the longer "game/..." path.
        writeText(
            res / "game/content/data/scenes.dat",
            json{{"default", {{"aliases", {{"eyesRoom", "game/eyesRoom"}, {"plainRoom", "game/plainRoom"}}}}}}
                .dump());
        writeText(res / "game/content/data/inventory.dat",
                  json{{"default", {{"gift", {{"name", "Item_Gift_Name"}, {"frame", 1}}}}}}.dump());
        // Makes one layout entry, a 40 by 40 shape. The alpha is the value the tests watch: "eyes"
        // stands for closed eyelids, so 0 means open eyes and 1 means closed ones.
        auto shape = [](const std::string& name, double alpha) {
            return json{{"name", name},
                        {"visual", {{"type", "shape"}, {"width", 40}, {"height", 40}, {"alpha", alpha}}}};
        };
        writeText(res / "game/content/layouts/game/eyesRoom/scene.layout",
                  json::array({shape("door", 1), shape("eyes", 0)}).dump());
        writeText(res / "game/content/layouts/game/plainRoom/scene.layout",
                  json::array({shape("door", 0.5)}).dump());
        game = std::make_unique<adventure::Game>(*engine.rt);
        // Both rooms get the same script type, which is what lets `loop()` cast without checking.
        // The factory reads `nextLoop` when it is called, not when it is registered, so a test
        // must assign `nextLoop` before it enters the room.
        auto& scripts = game->getManager<adventure::SceneManager>("scene")->scripts();
        for (const char* room : {"eyesRoom", "plainRoom"})
            scripts.add(std::string("game/content/layouts/game/") + room + "/scene",
                        [this] { return std::make_unique<BlinkRoomScript>(nextLoop); });
        game->load(1);
    }
    // The game goes first, since it works on the engine's runtime and on files in this folder. The
    // `error_code` overload keeps a failed removal from throwing out of the destructor.
    ~RoomHelpersGame() {
        game.reset();
        std::error_code ec;
        fs::remove_all(engine.resources, ec);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.rt->step();
    }
    double now() { return engine.rt->clock().now(); }
    // Changes the scene without a transition time and runs two frames before handing the scene
    // out, so times measured by a test must be taken from `now()` after this call, not from zero.
    adventure::Scene& enter(const std::string& alias) {
        game->changeScene(alias, 0.0);
        frames(2);
        return *game->getCurrentScene();
    }
    // The reference belongs to the current room's script. Fetch it anew after each change of room
    // instead of keeping it.
    game::BlinkLoop& loop() {
        return dynamic_cast<BlinkRoomScript*>(game->getCurrentScene()->getScript())->loop;
    }
    // Dereferences without a check, so the name must be in the current room's layout: asking for
    // "eyes" in "plainRoom" would crash instead of failing the test.
    float alphaOf(const std::string& name) {
        return game->getCurrentScene()->getElement(name)->getVisual()->alpha();
    }

    // The eyes' alpha each time it changes over the next `ms`, with the time since `from`.
    struct Change {
        double at;
        float alpha;
    };
    // Steps the game itself and compares the alpha after each frame, so a change that is undone
    // within one frame goes unseen. `at` is counted from `from`, not from the start of the watch,
    // which lets two watches in a row share one time line.
    std::vector<Change> watch(const std::string& name, double ms, double from) {
        std::vector<Change> out;
        float last = alphaOf(name);
        const double end = now() + ms;
        while (now() < end) {
            frames(1);
            // `last = a` inside the braces both records the new alpha and makes it the value the
            // next frame is compared with.
            if (float a = alphaOf(name); a != last) out.push_back({now() - from, last = a});
        }
        return out;
    }
};

// Timers fire on the first frame at or after their time.
constexpr double kBlinkFrameMs = 1000.0 / 60.0;

// Flags ---------------------------------------------------------------------------------------------

TEST(RoomHelpers, TheTruthRuleCountsZeroAndEmptyTextAsSetAndIsOneOnlyTheNumberOne) {
    // "Set" means anything but false or never written, so 0 and empty text count. "One" is
    // narrower: the number 1, also as 1.0, but neither true nor the text "1".
    RoomHelpersGame g;
    struct Case {
        const char* what;
        json stored;  // null: never written
        bool set, one;
    };
    const Case cases[] = {
        {"never written", nullptr, false, false},
        {"false", false, false, false},
        {"true", true, true, false},
        {"0", 0, true, false},
        {"empty text", "", true, false},
        {"1", 1, true, true},
        {"1.0", 1.0, true, true},
        {"the text 1", "1", true, false},
        {"2", 2, true, false},
        {"an item id", "rum", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one game and flags stay written, so each case uses a flag of its own.
        const std::string flag = std::string("Truth_") + c.what;
        if (!c.stored.is_null()) game::setFlag(flag, c.stored);
        EXPECT_EQ(game::isSet(flag), c.set);
        EXPECT_EQ(game::isOne(flag), c.one);
    }
}

// A default is handed back and stored in one step. The first room to ask for "JarSpot" with 2
// fixes it, so a later default of 5 still answers 2.
TEST(RoomHelpers, ADefaultIsWrittenOnlyIntoAnUnsetFlagAndEveryLaterReaderSeesIt) {
    RoomHelpersGame g;
    EXPECT_EQ(game::defaultFlag("JarSpot", 2), 2);
    EXPECT_EQ(game::getFlag("JarSpot"), 2) << "written back at once";
    EXPECT_EQ(game::defaultFlag("JarSpot", 5), 2) << "a second room with another default keeps the first";

    struct Case {
        const char* what;
        json stored, answer;
    };
    const Case cases[] = {{"0 stays", 0, 0},
                          {"empty text stays", "", ""},
                          {"false is unset", false, 7},
                          {"a value stays", 3, 3}};
    // Uses the same notion of "unset" as `isSet`: a stored false is replaced by 7, in the answer
    // and in the flag alike, while 0 and empty text stay as they are.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string flag = std::string("Default_") + c.what;
        game::setFlag(flag, c.stored);
        EXPECT_EQ(game::defaultFlag(flag, 7), c.answer);
        EXPECT_EQ(game::getFlag(flag), c.answer);
    }
}

// The counter in `draw` is the real check. Comparing values alone could miss a second draw,
// because two draws from 1 to 5 are equal one time in five.
TEST(RoomHelpers, AKeptRandomStartIsDrawnOnceKeepsAStoredZeroAndSurvivesAReload) {
    RoomHelpersGame g;
    int draws = 0;
    auto draw = [&draws] {
        ++draws;
        return json(game::randomInt(1, 5));
    };
    const json first = game::keptRandom("LockPart_1", draw);
    ASSERT_TRUE(first.is_number_integer());
    EXPECT_EQ(game::getFlag("LockPart_1"), first) << "written at once";
    EXPECT_EQ(game::keptRandom("LockPart_1", draw), first);
    EXPECT_EQ(draws, 1);

    // Zero and empty text are results a lock may have reached, so they must come back unchanged
    // and `draw` must not run.
    for (const json& stored : {json(0), json("")}) {
        SCOPED_TRACE(stored.dump());
        game::setFlag("LockPart_2", stored);
        EXPECT_EQ(game::keptRandom("LockPart_2", draw), stored) << "a stored state, not an unset flag";
    }
    EXPECT_EQ(draws, 1);
    // False is the one stored value here that leads to a draw, which brings the count from 1 to 2.
    game::setFlag("LockPart_3", false);
    game::keptRandom("LockPart_3", draw);
    EXPECT_EQ(draws, 2) << "false reads as unset";

    // Saves and loads the same slot in the running game. The count staying at 2 shows that the
    // number came from the save and was not drawn again.
    Callbacks::Game_Save(true);
    g.game->load(1);
    EXPECT_EQ(game::keptRandom("LockPart_1", draw), first) << "the same lock after loading the save";
    EXPECT_EQ(draws, 2);
}

// With an even spread, the chance that one given end is missing from 400 draws is 0.8 to the power
// of 400, about 2e-39, so the test does not fail by bad luck.
TEST(RoomHelpers, RandomWholeNumbersCoverTheirRangeBothEndsIncluded) {
    RoomHelpersGame g;
    bool low = false, high = false;
    for (int i = 0; i < 400; ++i) {
        const int n = game::randomInt(1, 5);
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 5);
        low |= n == 1, high |= n == 5;
    }
    EXPECT_TRUE(low && high);
}

// The blink loop ---------------------------------------------------------------------------------

TEST(RoomHelpers, TheBlinkLoopClosesAndOpensOnItsTimingsThenRestsTenToFifteenSeconds) {
    struct Case {
        const char* room;
        // The first value is how long the first closing lasts, the second the time from the first
        // closing to the second, and the third how long the second closing lasts. For 1000, 3300,
        // 2000: closed at 500, open at 500 + 1000 = 1500, closed again at 500 + 3300 = 3800, open
        // at 3800 + 2000 = 5800.
        game::BlinkTimings timings;
        std::vector<double> blink;  // closed, open, closed, open: ms after the start
    };
    const Case cases[] = {
        {"the common timings", {}, {500, 600, 800, 900}},
        {"the drunk man's", {1000, 3300, 2000, 0}, {500, 1500, 3800, 5800}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        RoomHelpersGame g;
        // Must come before `enter`, which makes the script with a copy of this loop.
        g.nextLoop = game::BlinkLoop("eyes", "blink", c.timings);
        auto& scene = g.enter("eyesRoom");
        const double started = g.now();
        g.loop().start(scene);
        // Two rests of at most 15 s each and three blinks fit into 40 s.
        auto changes = g.watch("eyes", 40000, started);
        // Two whole blinks of four changes each. They always fit: with the longer timings and the
        // longest rest, the eighth change falls at about 5800 + 15000 + 500 + 5300 = 26600 ms.
        ASSERT_GE(changes.size(), 8u);
        double blinkStart = 0;
        for (size_t n = 0; n < 8; ++n) {
            const size_t k = n % 4;
            // The second blink starts after a random rest, so its start is worked back from its
            // first closing. Every blink closes 500 ms after it begins, hence the 500 taken off
            // the gap to get the rest. Change 4 then matches by construction, and changes 5 to 7
            // are what test the second blink.
            if (n == 4) {
                const double rest = changes[4].at - changes[3].at - 500;
                // Changes are seen on whole frames, so a measured gap can come out slightly short
                // or long. The upper limit allows two frames because each timer in the chain can
                // fire late.
                EXPECT_GE(rest, 10000 - kBlinkFrameMs);
                EXPECT_LE(rest, 15000 + 2 * kBlinkFrameMs);
                blinkStart = changes[4].at - 500;
            }
            EXPECT_NEAR(changes[n].at, blinkStart + c.blink[k], 2 * kBlinkFrameMs) << "change " << n;
            // Even changes close the eyes (alpha 1) and odd ones open them (alpha 0).
            EXPECT_EQ(changes[n].alpha, k % 2 == 0 ? 1.f : 0.f) << "change " << n;
        }
        // The ninth change can fall outside the watch. With the longer timings and two rests of 15
        // s it comes at about 26600 + 15500 = 42100 ms, so the second rest is checked only when
        // its end was seen.
        if (changes.size() > 8) {
            const double rest = changes[8].at - changes[7].at - 500;
            EXPECT_GE(rest, 10000 - kBlinkFrameMs);
            EXPECT_LE(rest, 15000 + 2 * kBlinkFrameMs);
        }
    }
}

TEST(RoomHelpers, StartingTheBlinkLoopAgainWhileItRunsKeepsOneChain) {
    struct Case {
        const char* when;
        // At 1000/60 ms a frame, the cases start the loop again at 200, 700, 850 and 3000 ms. The
        // last two add a blink 500 ms later, at 1350 and 3500 ms.
        int framesBeforeSecondStart;
        std::vector<double> changes;  // ms after the first start, closed and open in turn
    };
    // A start while the first is pending, or before the second closing, is swallowed by the
    // chain; one between the second closing and the rest, or during the rest, blinks once more
    // 500 ms later and then rests: never two blinks at once.
    const Case cases[] = {
        {"pending", 12, {500, 600, 800, 900}},
        {"between the closings", 42, {500, 600, 800, 900}},
        {"while closed the second time", 51, {500, 600, 800, 900, 1350, 1450, 1650, 1750}},
        {"during the rest", 180, {500, 600, 800, 900, 3500, 3600, 3800, 3900}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        RoomHelpersGame g;
        auto& scene = g.enter("eyesRoom");
        const double started = g.now();
        g.loop().start(scene);
        // The 1 ms taken off makes the watch run exactly the given number of frames despite
        // rounding. For 12 frames the limit is 199 ms: the 11th frame ends at 183.3 and the 12th
        // at 200, where the loop stops.
        auto changes = g.watch("eyes", c.framesBeforeSecondStart * kBlinkFrameMs - 1, started);
        g.loop().start(scene);
        // Watches on until 9500 ms after the first start. That is shorter than the shortest rest
        // of 10 s, so every further change seen here must come from the second start. No frame
        // passes between the two watches, so no change is lost.
        for (const auto& change : g.watch("eyes", 9500 - (g.now() - started), started))
            changes.push_back(change);
        // The exact count matters most: a second chain running beside the first would add changes
        // or shift them.
        ASSERT_EQ(changes.size(), c.changes.size());
        for (size_t n = 0; n < changes.size(); ++n) {
            EXPECT_NEAR(changes[n].at, c.changes[n], 2 * kBlinkFrameMs) << "change " << n;
            EXPECT_EQ(changes[n].alpha, n % 2 == 0 ? 1.f : 0.f) << "change " << n;
        }
    }
}

TEST(RoomHelpers, StoppingTheBlinkLoopSetsTheStopAlphaAndEndsIt) {
    // The stop alpha is the fourth timing value. 0.01 differs from both alphas the blink itself
    // sets, so it shows that `stop` writes the configured value and not simply 0.
    for (double stopAlpha : {0.0, 0.01}) {
        SCOPED_TRACE(stopAlpha);
        RoomHelpersGame g;
        g.nextLoop = game::BlinkLoop("eyes", "blink", {100, 300, 100, stopAlpha});
        auto& scene = g.enter("eyesRoom");
        g.loop().start(scene);
        // 33 frames are 550 ms, between the closing at 500 and the opening at 600. The assertion
        // that follows guards this, since stopping with open eyes would prove little.
        g.frames(33);  // the eyes are closed
        ASSERT_EQ(g.alphaOf("eyes"), 1.f);
        g.loop().stop(scene);
        EXPECT_FLOAT_EQ(g.alphaOf("eyes"), static_cast<float>(stopAlpha));
        // 20 s is longer than the longest rest with its 500 ms lead, so a chain that was still
        // alive would have to show a change.
        EXPECT_TRUE(g.watch("eyes", 20000, g.now()).empty()) << "nothing left running";
    }
}

// A missing element must make both `start` and `stop` do nothing. The door's alpha of 0.5 is none
// of the values the loop writes, so a stray write to it would be noticed.
TEST(RoomHelpers, ABlinkLoopLeavesALayoutWithoutItsEyesAlone) {
    RoomHelpersGame g;
    auto& plain = g.enter("plainRoom");
    g.loop().start(plain);
    EXPECT_TRUE(g.watch("door", 20000, g.now()).empty());
    g.loop().stop(plain);
    EXPECT_FLOAT_EQ(g.alphaOf("door"), 0.5f);

    // Eyes of another name in a room that has eyes: the room's own are not touched either.
    g.nextLoop = game::BlinkLoop("prisonerBlink", "blink", {100, 300, 100, 0.01});
    auto& eyesRoom = g.enter("eyesRoom");
    g.loop().start(eyesRoom);
    EXPECT_TRUE(g.watch("eyes", 20000, g.now()).empty());
    g.loop().stop(eyesRoom);
    // The loop's stop alpha is 0.01, so an exact 0 shows that `stop` did not fall back on the
    // room's own eyes.
    EXPECT_EQ(g.alphaOf("eyes"), 0.f);
}

// The room is left 550 ms in, with the eyes closed and the opening still due, so a step of the
// loop is outstanding at the change of scene.
TEST(RoomHelpers, LeavingTheRoomEndsItsBlinkLoop) {
    RoomHelpersGame g;
    auto& scene = g.enter("eyesRoom");
    g.loop().start(scene);
    g.frames(33);
    g.enter("plainRoom");
    g.frames(60 * 20);  // a late step of the old room's loop would find no eyes, and nothing else
    EXPECT_FLOAT_EQ(g.alphaOf("door"), 0.5f);
}

// Keypads ----------------------------------------------------------------------------------------

TEST(RoomHelpers, TheRollingKeypadComparesTheLastPressesWithItsSolution) {
    struct Case {
        const char* what;
        std::vector<int> presses;
        std::vector<bool> solvedAfter;
    };
    const Case cases[] = {
        {"exact", {1, 2, 3}, {false, false, true}},
        {"a wrong key first", {9, 1, 2, 3}, {false, false, false, true}},
        {"one key too many", {1, 2, 3, 4}, {false, false, true, false}},
        {"a repeated start", {1, 1, 2, 3}, {false, false, false, true}},
        {"reversed", {3, 2, 1}, {false, false, false}},
        {"too short", {2, 3}, {false, false}},
        {"solved twice in a row", {1, 2, 3, 1, 2, 3}, {false, false, true, false, false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        game::RollingKeypad keypad({1, 2, 3});
        for (size_t i = 0; i < c.presses.size(); ++i) {
            // The answer is about this press alone. Being solved does not stick, so a room has to
            // remember it by itself.
            EXPECT_EQ(keypad.press(c.presses[i]), c.solvedAfter[i]) << "press " << i + 1;
            EXPECT_LE(keypad.current().size(), 3u);
        }
    }
    // A code of equal digits makes the clearing visible. After 1 and 4 the keypad holds {1, 4},
    // and one more 4 would solve it; after `clear` it takes two.
    game::RollingKeypad keypad({4, 4});
    keypad.press(1), keypad.press(4);
    EXPECT_EQ(keypad.current(), (std::vector<int>{1, 4}));
    keypad.clear();
    EXPECT_FALSE(keypad.press(4)) << "cleared: one key is not the whole code";
    EXPECT_TRUE(keypad.press(4));
}

// The rows run in order on one button, so a phase finds the alpha its predecessor left. "began"
// lights it to 1, while "ended" and "cancelled" both dim it to 0.01.
TEST(RoomHelpers, AKeypadButtonLightsWhileTouchedAndRegistersOnTheRoomsPhase) {
    RoomHelpersGame g;
    auto& scene = g.enter("plainRoom");
    auto button = scene.getElement("door");
    struct Case {
        const char* phase;
        // False registers the key when the touch begins, true when it ends. A cancelled touch does
        // not register even then, though the light goes out.
        bool onEnd;
        float alpha;
        bool registers;
    };
    const Case cases[] = {
        {"began", false, 1, true},         {"ended", false, 0.01f, false}, {"began", true, 1, false},
        {"moved", true, 1, false},         {"ended", true, 0.01f, true},   {"began", true, 1, false},
        {"cancelled", true, 0.01f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.phase) + (c.onEnd ? " (on end)" : ""));
        platform::TouchEvent event;
        event.phase = c.phase;
        EXPECT_EQ(game::keypadTouch(*button, event, c.onEnd), c.registers);
        EXPECT_FLOAT_EQ(button->getVisual()->alpha(), c.alpha);
    }
}

// A number is taken as it is and numeric text is converted, so "6" gives 6. A missing field, text
// that is no number, and true all give 0, so 0 cannot be told apart from "no index".
TEST(RoomHelpers, AnElementsIndexIsItsLayoutNumberOrZero) {
    RoomHelpersGame g;
    auto& scene = g.enter("plainRoom");
    auto door = scene.getElement("door");
    EXPECT_EQ(game::elementIndex(*door), 0) << "no index";
    for (const auto& [index, expected] :
         std::vector<std::pair<json, int>>{{4, 4}, {"6", 6}, {"six", 0}, {true, 0}}) {
        door->setField("index", index);
        EXPECT_EQ(game::elementIndex(*door), expected) << index.dump();
    }
}

// The safety net ---------------------------------------------------------------------------------

TEST(RoomHelpers, ThePromisedItemIsGivenOnlyWhenThePromiseStandsAndTheItemTestFails) {
    // GivenAway is an item that was added and removed again: not held now, yet picked up once. It
    // is the state on which the two modes of the helper disagree.
    enum class Gift { Never, Held, GivenAway };
    struct Case {
        const char* what;
        json promise;
        Gift gift;
        // True gives the item at most once a game, looking at whether it was ever picked up. False
        // looks only at whether it is held now, so an item given away is granted again.
        bool onlyIfNeverPickedUp, grants;
    };
    const Case cases[] = {
        {"no promise", nullptr, Gift::Never, true, false},
        {"a promise of false", false, Gift::Never, true, false},
        {"once a game: never had it", true, Gift::Never, true, true},
        {"once a game: a promise of 0 counts", 0, Gift::Never, true, true},
        {"once a game: holds it", true, Gift::Held, true, false},
        {"once a game: had it once", true, Gift::GivenAway, true, false},
        {"while not held: never had it", true, Gift::Never, false, true},
        {"while not held: holds it", true, Gift::Held, false, false},
        {"while not held: had it once", true, Gift::GivenAway, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new game for each case, because having once picked up the item would carry over into
        // the next one.
        RoomHelpersGame g;
        if (!c.promise.is_null()) game::setFlag("Promised", c.promise);
        if (c.gift != Gift::Never) Callbacks::Inventory_AddItem("gift", true);
        if (c.gift == Gift::GivenAway) Callbacks::Inventory_RemoveItem("gift");
        const bool heldBefore = Callbacks::Inventory_HasItem("gift") == true;
        EXPECT_EQ(game::grantPromisedItem("Promised", "gift", c.onlyIfNeverPickedUp), c.grants);
        // Whoever held the item still does, and otherwise it is there exactly when the helper said
        // it granted it.
        EXPECT_EQ(Callbacks::Inventory_HasItem("gift") == true, heldBefore || c.grants);
        // In the first row this compares with null, so asking about a promise must not write the
        // flag either.
        EXPECT_EQ(game::getFlag("Promised"), c.promise) << "the promise itself is the room's to change";
    }
}

// Answers ----------------------------------------------------------------------------------------

TEST(RoomHelpers, RefusalsAndHandledPressesHaveTheShapesTheFrameworkReads) {
    RoomHelpersGame g;
    using Result = adventure::ItemUseAnswer::Result;

    const auto refusal = game::refuse("Speech_Player_NotThat");
    EXPECT_EQ(refusal.result, Result::Refused);
    EXPECT_FALSE(refusal.counts());
    ASSERT_TRUE(refusal.message);
    EXPECT_EQ(refusal.message->text, "Speech_Player_NotThat");
    EXPECT_FALSE(refusal.message->icon) << "a refusal shows its text alone";

    // The message is present but empty, and that differs from having no message: the empty text is
    // an answer in itself.
    const auto silent = game::refuseSilently();
    EXPECT_EQ(silent.result, Result::Refused);
    ASSERT_TRUE(silent.message);
    EXPECT_EQ(silent.message->text, "") << "no further line, not the generic one";

    // Without arguments the press counts as dealt with and carries no message, unlike the silent
    // refusal above, which carries an empty one.
    const auto press = game::handled();
    EXPECT_TRUE(press.handled);
    EXPECT_FALSE(press.message);

    const auto spoken = game::handled("Speech_Player_Locked", 2000, "player");
    EXPECT_TRUE(spoken.handled);
    ASSERT_TRUE(spoken.message);
    EXPECT_EQ(spoken.message->text, "Speech_Player_Locked");
    EXPECT_EQ(spoken.message->time, 2000.0);

    const auto record = game::line("Speech_Barman_Hello", 3000, "barman");
    EXPECT_EQ(record.text, "Speech_Barman_Hello");
    EXPECT_EQ(record.time, 3000.0);
    // This game never called `createHud`, so the helper has to cope with a missing HUD and return
    // nothing.
    EXPECT_FALSE(game::face("player")) << "no HUD to show a face: none is made to linger on the stage";
}

}  // namespace
