// Game objects: built per branch from "gameObjects.dat" and the game's classes, told of the
// framework's announcements through their hooks, and updated once a frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "adventure/callbacks.h"
#include "adventure/gameObject.h"
#include "adventure/managers/gameObjects/core.h"
#include "adventure/utils.h"
#include "core_support.h"

using namespace adventure;
using coretest::GameWorld;
using coretest::json;
using coretest::writeText;

namespace {

// Writes one line per hook call, prefixed by its own "_tag" field.
class Recorder : public GameObject {
  public:
    // The log belongs to the world and is held by reference, so objects of different names and
    // branches all write into one list in the order they are called.
    Recorder(const json& params, std::vector<std::string>& log) : GameObject(params), log_(log) {}
    void onSceneActivate(const SceneName& n) override { say("activate", n); }
    void onSceneDeactivate(const SceneName& n) override { say("deactivate", n); }
    void onScenePreDestroy(const SceneName& n) override { say("preDestroy", n); }
    void onSceneDestroy(const SceneName& n) override { say("destroy", n); }
    void onOverlaySceneClose(const SceneName& n) override { say("overlayClose", n); }
    void onItemUse(const std::string& id, bool success) override {
        say("itemUse " + id + (success ? " true" : " false"));
    }
    void onItemPickup(const std::string& id) override { say("pickup " + id); }
    void onPrePhoto(const SceneName& n) override { say("prePhoto", n); }
    void onPostPhoto(const SceneName& n) override { say("postPhoto", n); }
    void onGamePause() override { say("pause"); }
    void onGameResume() override { say("resume"); }
    // Frames are counted and not logged. The tests compare the whole log, and a line for each
    // frame would drown the hook calls.
    void onUpdate() override { ++updates; }
    void destroy() override { say("gone"); }
    int updates = 0;

  private:
    void say(const std::string& what, const SceneName& n) { say(what + " " + n.value_or("<none>")); }
    // The tag comes from the object's own record, so a line shows which branch's object wrote it,
    // such as "W" for the default's watcher and "W2" for the night's.
    void say(const std::string& what) { log_.push_back(Utils::text(field("_tag")) + " " + what); }
    std::vector<std::string>& log_;
};

// A world with its data files written in the constructor and its classes registered in start(),
// since the game needs both when it builds the objects.
struct GameObjectWorld : GameWorld {
    std::vector<std::string> log;
    std::function<void()> onWatcherUpdate;  // run by the "watcher" object each frame when set

    explicit GameObjectWorld(const json& objects) {
        // Null means that no file is written at all, which is not the same as a file without
        // records.
        if (!objects.is_null())
            writeText(engine.resources / "game/content/data/gameObjects.dat", objects.dump());
        // The alias lets the relay tests check that hooks hear "street" and not the path of the
        // scene.
        writeText(engine.resources / "game/content/data/scenes.dat",
                  json{{"default", {{"aliases", {{"street", "game/sample/street"}}}}}}.dump());
        // The coin must be a known item for the test that picks it up through the inventory.
        writeText(engine.resources / "game/content/data/inventory.dat",
                  json{{"default", {{"coin", {{"name", "Item_Coin"}, {"frame", 1}}}}}}.dump());
    }
    // The classes travel in the options because they must be known before the game builds its
    // first objects. A test can add classes of its own through the argument.
    Game& start(const std::function<void(GameObjectClasses&)>& more = {}) {
        GameOptions options;
        if (more) more(options.gameObjects);
        auto recorder = [this](const json& params) { return std::make_unique<Recorder>(params, log); };
        options.gameObjects.add("watcher", recorder);
        options.gameObjects.add("lamp", recorder);
        options.gameObjects.add("plain",
                                [](const json& params) { return std::make_unique<GameObject>(params); });
        // This class throws while it builds, to show that one failing object does not stop the
        // others or the start of the game.
        options.gameObjects.add("broken", [](const json&) -> std::unique_ptr<GameObject> {
            throw std::runtime_error("cannot find its picture");
        });
        return GameWorld::start(std::move(options));
    }
    // Gives null when there is no such object, and also when the object is not a Recorder. The
    // pointer does not keep the object alive, so fetch it again after a branch change.
    Recorder* object(const std::string& name) {
        return dynamic_cast<Recorder*>(Callbacks::GameObjects_GetObject(name).get());
    }
    // Sends an event on the game's own bus, so the relay is tested without having to bring about
    // the real scene change or photo.
    void say(const std::string& type, const std::string& phase, const json& payload = json::object()) {
        announce(rt().events(), type, phase, payload);
    }
};

// The default branch covers each way a record can turn out: a full record, one without parameters,
// one whose class was never registered, and one whose class throws. The night branch replaces the
// watcher and adds a lamp.
const json kObjects = {
    {"default",
     {{"watcher", {{"tag", "W"}, {"range", {1, 2}}}},
      {"plain", nullptr},
      {"ghost", {{"tag", "G"}}},
      {"broken", {}}}},
    {"night", {{"watcher", {{"tag", "W2"}}}, {"lamp", {{"tag", "L"}}}}},
};

TEST(GameObjects, RecordsBecomeObjectsWithUnderscoreFieldsAndMissingClassesGiveNone) {
    GameObjectWorld world(kObjects);
    ::testing::internal::CaptureStderr();
    // The objects are built during the start, so standard error is captured around it to catch the
    // messages about the ones that failed.
    world.start();
    std::string said = ::testing::internal::GetCapturedStderr();

    Recorder* watcher = world.object("watcher");
    ASSERT_TRUE(watcher);
    EXPECT_EQ(watcher->field("_tag"), "W");
    EXPECT_EQ(watcher->field("_range"), json({1, 2}));
    // The name without the underscore is not kept as a second copy, and reading an unknown field
    // gives null.
    EXPECT_TRUE(watcher->field("tag").is_null());
    auto plain = Callbacks::GameObjects_GetObject("plain");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->fields(), json::object());  // absent parameters: no fields

    // No class, and a class that fails while it builds: no object, the others stand, said once.
    EXPECT_FALSE(Callbacks::GameObjects_GetObject("ghost"));
    EXPECT_FALSE(Callbacks::GameObjects_GetObject("broken"));
    EXPECT_FALSE(Callbacks::GameObjects_GetObject("lamp"));  // only the night branch names it
    // Each message must name the object, and the second must also carry the text of the exception.
    EXPECT_NE(said.find("no game object class is registered as ghost"), std::string::npos) << said;
    EXPECT_NE(said.find("game object broken failed while being set up: cannot find its picture"),
              std::string::npos)
        << said;
}

TEST(GameObjects, TheGameObjectRelayCallsEachHookWithItsArguments) {
    GameObjectWorld world(kObjects);
    world.start();
    ASSERT_TRUE(world.object("watcher"));
    // One event and the single line it should cause. A null line means that no hook may be called.
    struct Case {
        const char* type;
        const char* phase;
        json payload;
        const char* heard;  // nothing: the event is not for game objects
    };
    // Scene paths reach the hooks as their alias where there is one: "game/sample/street" is heard
    // as "street", while the unnamed scene keeps its full path. Hiding the inventory counts as
    // closing an overlay, but has no scene to name. Neighbouring phases such as "shown" and
    // "removed" are here to show that only the listed ones are passed on.
    const Case cases[] = {
        {"scene", "activated", {{"scene", "game/sample/street"}}, "W activate street"},
        {"scene", "activated", {{"scene", "game/sample/unnamed"}}, "W activate game/sample/unnamed"},
        {"scene", "deactivated", {{"scene", "game/sample/street"}}, "W deactivate street"},
        {"scene",
         "preDestroy",
         {{"scene", "game/sample/street"}, {"alias", "street"}},
         "W preDestroy street"},
        {"scene", "destroy", {{"scene", "game/sample/street"}, {"alias", "street"}}, "W destroy street"},
        {"overlayScene", "closed", {{"scene", "game/sample/street"}}, "W overlayClose street"},
        {"inventory", "hidden", json::object(), "W overlayClose <none>"},
        {"inventory", "shown", json::object(), nullptr},
        {"item", "used", {{"id", "key"}, {"success", true}}, "W itemUse key true"},
        {"item", "used", {{"id", "key"}, {"success", false}}, "W itemUse key false"},
        {"item", "pickedUp", {{"id", "lamp"}}, "W pickup lamp"},
        {"item", "removed", {{"id", "lamp"}}, nullptr},
        {"photo", "pre", {{"scene", "photo3.jpg"}}, "W prePhoto photo3.jpg"},
        {"photo", "taken", {{"scene", "photo3.jpg"}}, "W postPhoto photo3.jpg"},
        {"photo", "animationComplete", {{"scene", "photo3.jpg"}}, nullptr},
        {"game", "paused", json::object(), "W pause"},
        {"game", "resumed", json::object(), "W resume"},
        {"game", "saved", json::object(), nullptr},
        {"scene", "loaded", {{"scene", "street"}}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "/" + c.phase);
        // The log already holds the start of the game and the case before, so it is emptied for
        // each case. Comparing it whole then proves that exactly one hook was called.
        world.log.clear();
        world.say(c.type, c.phase, c.payload);
        if (c.heard)
            EXPECT_EQ(world.log, std::vector<std::string>{c.heard});
        else
            EXPECT_TRUE(world.log.empty());
    }
}

TEST(GameObjects, EveryFrameUpdatesTheObjectsInTheFrontEndAndInPlay) {
    GameObjectWorld world(kObjects);
    Game& game = world.start();
    Recorder* watcher = world.object("watcher");
    ASSERT_TRUE(watcher);
    ASSERT_TRUE(game.isInFrontEnd());
    // The first scenes of the run were announced after the objects were built.
    EXPECT_NE(std::find(world.log.begin(), world.log.end(), "W activate splashScreen"), world.log.end());
    // The start has already run through frames, so the count begins again here and three frames
    // must give exactly three updates.
    watcher->updates = 0;
    world.frames(3);
    EXPECT_EQ(watcher->updates, 3);

    // What the framework itself announces reaches them as well.
    world.log.clear();
    Callbacks::Inventory_AddItem("coin", true);
    // The event comes from the inventory itself this time, which ties the names used by the
    // framework to those the relay listens for.
    EXPECT_EQ(world.log, std::vector<std::string>{"W pickup coin"});
}

TEST(GameObjects, ABranchChangeDestroysTheObjectsAndBuildsTheNewBranchs) {
    GameObjectWorld world(kObjects);
    world.start();
    // Keeping this pointer holds the old watcher in memory across the change of branch. It also
    // means the new watcher cannot land on the same address, so comparing the pointers below is
    // sound.
    auto held = Callbacks::GameObjects_GetObject("watcher");
    ASSERT_TRUE(held);

    world.log.clear();
    Callbacks::Branch_Set("night");
    // The old watcher is told once that it is gone. The plain object was rebuilt as well, but it
    // writes nothing.
    EXPECT_EQ(world.log, std::vector<std::string>{"W gone"});
    Recorder* watcher = world.object("watcher");
    ASSERT_TRUE(watcher);
    EXPECT_NE(watcher, held.get());
    EXPECT_EQ(held->field("_tag"), "W");  // a holder's object was destroyed, not freed under it
    EXPECT_EQ(watcher->field("_tag"), "W2");
    EXPECT_TRUE(watcher->field("_range").is_null());  // the branch's record replaces the default's whole
    ASSERT_TRUE(world.object("lamp"));
    EXPECT_TRUE(Callbacks::GameObjects_GetObject("plain"));  // the default's records stay

    world.log.clear();
    Callbacks::Branch_Set("default");
    // The lamp belongs to the night branch alone, so it must disappear on the way back.
    EXPECT_FALSE(Callbacks::GameObjects_GetObject("lamp"));
    ASSERT_TRUE(world.object("watcher"));
    EXPECT_EQ(world.object("watcher")->field("_tag"), "W");
    // The order in which objects are destroyed is not part of what is tested, so the lines are
    // sorted first.
    std::sort(world.log.begin(), world.log.end());
    EXPECT_EQ(world.log, (std::vector<std::string>{"L gone", "W2 gone"}));
}

// An object that changes the branch from its own hook is not destroyed under itself: the rebuild
// follows once every object has been called.
class Switcher : public GameObject {
  public:
    using GameObject::GameObject;
    // One hook is called by an event and the other by the frame, so both ways into the objects are
    // tested with a branch change inside.
    void onGamePause() override { Callbacks::Branch_Set("night"); }
    void onUpdate() override { Callbacks::Branch_Set("default"); }
};

TEST(GameObjects, ABranchChangeFromAHookRebuildsAfterTheHooksReturn) {
    GameObjectWorld world(json{{"default", {{"switcher", json::object()}, {"watcher", {{"tag", "W"}}}}},
                               {"night", {{"watcher", {{"tag", "W2"}}}}}});
    world.start([](GameObjectClasses& classes) {
        classes.add("switcher", [](const json& p) { return std::make_unique<Switcher>(p); });
    });
    ASSERT_TRUE(Callbacks::GameObjects_GetObject("switcher"));
    // No frame runs between this event and the checks below, so the rebuild has to be finished by
    // the time the announcement returns.
    world.say("game", "paused");
    EXPECT_EQ(Callbacks::Branch_Get(), "night");
    ASSERT_TRUE(world.object("watcher"));
    EXPECT_EQ(world.object("watcher")->field("_tag"), "W2");
    // The night branch keeps the default's switcher, so a new one exists after the rebuild. Its
    // update asks for the default branch and so starts the second rebuild, this time from within a
    // frame.
    world.frames(2);
    EXPECT_EQ(Callbacks::Branch_Get(), "default");
    ASSERT_TRUE(world.object("watcher"));
    EXPECT_EQ(world.object("watcher")->field("_tag"), "W");
    // The object that asked for the change is itself replaced, and must be there again afterwards.
    EXPECT_TRUE(Callbacks::GameObjects_GetObject("switcher"));
}

TEST(GameObjects, WithoutADataFileEveryEventAndFramePassesWithoutEffect) {
    GameObjectWorld world(nullptr);
    Game& game = world.start();
    auto* manager = game.getManager<GameObjects>("gameObjects");
    // The manager exists even without a data file; it just holds no objects.
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->size(), 0u);
    world.say("game", "paused");
    world.say("inventory", "hidden");
    world.say("item", "used", {{"id", "key"}});
    world.frames(3);
    // A branch change runs the build again, and with no file there is still nothing to build.
    Callbacks::Branch_Set("night");
    EXPECT_EQ(manager->size(), 0u);
    EXPECT_TRUE(world.log.empty());
}

}  // namespace
