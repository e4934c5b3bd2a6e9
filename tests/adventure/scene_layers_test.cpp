// What the game keeps above its scenes: floating display objects, flashes, the scene blocker and
// tracked transitions.
#include <gtest/gtest.h>

#include <algorithm>

#include "scene_game_support.h"

using namespace scenetest;
using adventure::Callbacks;

namespace {

// Position among the stage's direct children, where a higher index lies further in front; -1 if
// the object is not a direct child of the stage.
long indexOn(platform::Runtime& rt, const platform::ObjectPtr& o) {
    const auto& c = rt.display().stage().children();
    auto it = std::find(c.begin(), c.end(), o);
    return it == c.end() ? -1 : it - c.begin();
}

// Follows the list of floating objects through a scene change, a removal behind its back, a
// delayed and an immediate clearing, and a duplicate entry.
TEST(SceneLayers, FloatingObjectsStayAboveScenesEarlierEntriesOnTopAndThePrimaryHighest) {
    GameScenes g;
    g.enter("room1");
    auto& display = g.rt().display();
    auto a = display.newRect(nullptr, 0, 0, 10, 10), b = display.newRect(nullptr, 0, 0, 10, 10);
    auto c = display.newRect(nullptr, 0, 0, 10, 10);
    for (const auto& o : {a, b, c}) Callbacks::Game_AddFloatingDisplayObject(o);
    Callbacks::Game_SetPrimaryFloatingDisplayObject(c);
    // The new room joins the stage after the three objects, so they end up above it only because
    // the game raises them again.
    g.game->changeScene("room2", 0.0);  // a scene built after them
    g.frames(1);
    auto room = g.game->getCurrentScene()->getVisual();
    EXPECT_GT(indexOn(g.rt(), b), indexOn(g.rt(), room));
    EXPECT_GT(indexOn(g.rt(), a), indexOn(g.rt(), b)) << "an earlier entry lies above a later one";
    EXPECT_GT(indexOn(g.rt(), c), indexOn(g.rt(), a)) << "the primary one is raised last";

    // The list drops an object that has left the display by itself, so the count goes from three
    // to two after a frame.
    b->removeSelf();  // removed by its owner without telling the game
    g.frames(1);
    EXPECT_EQ(Callbacks::Game_GetFloatingDisplayObjects().size(), 2u);

    Callbacks::Game_RemoveAllFloatingDisplayObjects(false);
    EXPECT_FALSE(a->removed()) << "marked only; the next frame removes them";
    g.frames(1);
    EXPECT_TRUE(a->removed());
    EXPECT_TRUE(c->removed());
    EXPECT_TRUE(Callbacks::Game_GetFloatingDisplayObjects().empty());

    auto d = display.newRect(nullptr, 0, 0, 10, 10);
    Callbacks::Game_AddFloatingDisplayObject(d);
    Callbacks::Game_AddFloatingDisplayObject(d);
    Callbacks::Game_RemoveFloatingDisplayObject(d);  // the last entry only, and it stays on the display
    EXPECT_EQ(Callbacks::Game_GetFloatingDisplayObjects().size(), 1u);
    EXPECT_FALSE(d->removed());
    // With true the objects are removed within the call, so no frame is needed before the check,
    // unlike the false case above.
    Callbacks::Game_RemoveAllFloatingDisplayObjects(true);
    EXPECT_TRUE(d->removed());
}

TEST(SceneLayers, TrackedTransitionsOutliveSceneChanges) {
    GameScenes g;
    g.enter("room1");
    auto dot = g.rt().display().newRect(nullptr, 0, 0, 10, 10);
    platform::TransitionParams params;
    params.values["x"] = 100;
    params.time = 200;
    auto id = Callbacks::Game_NewTransition(dot, params, "to", "slide");
    ASSERT_FALSE(id.is_null());
    EXPECT_EQ(Callbacks::Game_GetTransition("slide"), id);
    // Without a target there is nothing to animate, and the caller gets a null handle instead of a
    // tracked transition.
    EXPECT_TRUE(Callbacks::Game_NewTransition(nullptr, params).is_null());
    g.game->changeScene("room2", 0.0);
    // The room changed while the slide was under way; the dot still reaches 100, so the change did
    // not cancel it.
    g.frames(14);
    EXPECT_FLOAT_EQ(dot->x(), 100);

    Callbacks::Game_NewTransition(dot, params, "to", "slide");
    // The dot stands at 100 after the first slide and is put back to 0, so that any transition
    // still running would show as movement.
    dot->setX(0);
    params.values["x"] = 50;
    // This reuses the name "slide" while the earlier transition still runs. Cancelling has to
    // reach both: a survivor would move the dot towards 100 or 50.
    Callbacks::Game_NewTransition(dot, params, "to", "slide");
    Callbacks::Game_CancelTransitions();
    g.frames(14);
    EXPECT_FLOAT_EQ(dot->x(), 0) << "the displaced one went with the rest";
}

TEST(SceneLayers, ABlockerMadeWithoutAPrimarySceneGoesWithTheNextLoad) {
    GameScenes g;
    g.game->layers().createSceneBlocker(nullptr);
    auto blocker = g.game->layers().blocker();
    ASSERT_TRUE(blocker);
    EXPECT_EQ(blocker->parent(), &g.rt().display().stage());
    EXPECT_FLOAT_EQ(blocker->alpha(), 0.01f);
    // The blocker takes the touch's focus, so even a move away from it stays there.
    g.rt().input().touch("began", 3, 10, 10);
    EXPECT_EQ(g.rt().input().focus(3), blocker);
    g.rt().input().touch("ended", 3, 400, 10);
    EXPECT_EQ(g.rt().input().focus(3), nullptr);
    // The blocker is checked without stepping a frame, so it has to go within the change of scene
    // itself.
    g.game->changeScene("room1", 0.0);
    EXPECT_TRUE(blocker->removed());
}

TEST(SceneLayers, AFlashWithoutAPrimarySceneStaysUntilTheNextLoad) {
    GameScenes g;
    // With no primary scene there is none whose end could take the flash away, so the layers keep
    // it in their own list.
    g.game->layers().flashCurrentScene(nullptr, 0.0, 100.0, nullptr, 0.5);
    ASSERT_EQ(g.game->layers().flashes().size(), 1u);
    auto flash = g.game->layers().flashes()[0];
    EXPECT_FLOAT_EQ(flash->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(flash->width(), 480);
    g.frames(10);
    // Passing frames alone don't remove the flash; the load of room1 does, before changeScene
    // returns.
    EXPECT_FALSE(flash->removed());
    g.game->changeScene("room1", 0.0);
    EXPECT_TRUE(flash->removed());
}

}  // namespace
