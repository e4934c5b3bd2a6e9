// The scripted player's commands on a running game: which element a gesture finds, and what it taps.
#include <gtest/gtest.h>

#include "adventure/elements/element.h"
#include "app/game_commands.h"
#include "app/script.h"
#include "scene_game_support.h"

using namespace scenetest;

namespace {

// Plays `text` on the game's runtime; the failure message, or "" when the script played to its end.
std::string play(GameScenes& g, const std::string& text) {
    app::ScriptPlayer player;
    app::registerGameCommands(player, *g.game);
    // A parse error comes back behind "parse: ", so a case that expects a playing failure can't be
    // met by a script that never parsed.
    if (auto error = player.parse(text, "t.txt")) return "parse: " + error->text();
    player.attach(g.rt());
    g.rt().run(120);
    // The runtime outlives the local player, so the frame hook is cleared before the player goes
    // out of scope.
    g.rt().setFrameHook(nullptr);
    if (player.failure()) return player.failure()->text();
    // Reaching the end of the run with neither a failure nor a finished script gives "unfinished",
    // so a stalled script is not taken for success.
    return player.finished() ? "" : "unfinished";
}

TEST(GameCommands, TapElementRefusesAnElementNoTouchCanReach) {
    struct Case {
        const char* what;
        std::function<void(adventure::Element&)> change;
        bool reachable;
    };
    const Case cases[] = {
        {"as laid out", [](adventure::Element&) {}, true},
        {"half transparent", [](adventure::Element& e) { e.getVisual()->setAlpha(0.5f); }, true},
        {"opacity 0", [](adventure::Element& e) { e.getVisual()->setAlpha(0); }, false},
        {"its parent at opacity 0", [](adventure::Element& e) { e.getVisual()->parent()->setAlpha(0); },
         false},
        {"hidden", [](adventure::Element& e) { e.getVisual()->setVisible(false); }, false},
    };
    // Each case gets its own game, because the change to the door or its parent would otherwise
    // carry over into the next case.
    for (const auto& c : cases) {
        GameScenes g;
        g.enter("room1");
        auto door = g.game->getCurrentScene()->getElement("door");
        // The parent is checked here because one case changes it through a plain dereference.
        ASSERT_TRUE(door && door->getVisual() && door->getVisual()->parent()) << c.what;
        c.change(*door);
        std::string failure = play(g, "tapElement door\n");
        if (c.reachable) {
            EXPECT_EQ(failure, "") << c.what;
        } else {
            // The script is a single line parsed as "t.txt", hence the "t.txt:1:" in front of the
            // reason.
            EXPECT_NE(failure.find("t.txt:1: no visible, touchable element \"door\""), std::string::npos)
                << c.what << ": " << failure;
        }
    }
}

}  // namespace
