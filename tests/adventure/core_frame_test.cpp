/*
 * Tests three things a running game does: its steps within a frame, its answers to application
 * system events, and its handling of keys. FrameGame builds a game whose replaced managers write
 * into the same line log as the world, so a test clears the log, acts, and then reads which lines
 * came and in what order. Tests that need rooms, overlays or menus use GameScenes and compare
 * scene names and scene objects instead. The two table tests build a fresh game for each row, so
 * no flag or scene passes from one row to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/managers/photoAlbum/core.h"
#include "adventure/managers/system/core.h"
#include "core_support.h"
#include "scene_game_support.h"
#include "support/wav.h"

using adventure::Callbacks;
using adventure::Game;
using nlohmann::json;

namespace {

// A manager that notes its per-frame update.
struct Ticking : adventure::Manager {
    Ticking(std::string name, std::vector<std::string>& log) : Manager(std::move(name)), log_(log) {}
    // The frame writes its own "frame manager ..." line before it calls this, so the two lines
    // together show both the turn and the call.
    void update() override { log_.push_back("update " + name()); }
    // A reference to the world's list, not a copy: the managers and the game must write into one
    // sequence for their order to be comparable. The list has to outlive the manager.
    std::vector<std::string>& log_;
};

// A photo album that notes what the game asks of it.
struct RecordingAlbum : adventure::PhotoAlbum {
    RecordingAlbum(Game& g, std::vector<std::string>& log) : PhotoAlbum(g), log_(log) {}
    // Turns the request into one line, adding a word for each switch that is set. With both hiding
    // switches and saveImage on, the name saveImage.jpg gives "photo saveImage.jpg flashHidden
    // animationHidden saveImage", the text FollowTheirTable searches for, so the order of the
    // words matters. An absent file name becomes "?", and the fourth argument is not recorded.
    void takePhoto(bool flashHidden, bool animationHidden, const std::optional<std::string>& fileName,
                   const std::optional<std::string>&, bool saveImage) override {
        log_.push_back(std::string("photo ") + fileName.value_or("?") + (flashHidden ? " flashHidden" : "") +
                       (animationHidden ? " animationHidden" : "") + (saveImage ? " saveImage" : ""));
    }
    void close() override { log_.push_back("album close"); }
    std::vector<std::string>& log_;
};

// A started game with recording managers and an empty log. The manager factories capture this
// object's address to reach the log, so it must stay where it was built and not be copied or
// moved.
struct FrameGame {
    coretest::GameWorld w;
    Game* game = nullptr;
    FrameGame() {
        auto registry = coretest::withoutScenes();
        // These three get a manager that logs its update. The photo album below logs photos and
        // closing but no update, which is why the frame order test expects no "update photoAlbum".
        for (const char* name : {"inventory", "cursor", "gameObjects"}) {
            registry.add(name, [this, name](Game&) { return std::make_unique<Ticking>(name, w.lines); });
        }
        registry.add("photoAlbum", [this](Game& g) { return std::make_unique<RecordingAlbum>(g, w.lines); });
        game = &w.start(registry);
        // Start-up fills the log too. Dropping those lines lets a test read the log as the result
        // of its own actions.
        w.lines.clear();
    }
    bool key(const std::string& name, const std::string& phase) { return w.rt().input().key(name, phase); }
    // Makes slot 3 current and leaves the front end. The log is cleared last because the load
    // itself announces "event game/loaded 3"; a later search for that line then finds a reload and
    // not this first load.
    void enterPlay() {
        game->load(3);
        Callbacks::Game_IsInFrontEnd(false);
        w.lines.clear();
    }
};

TEST(CoreFrame, EachFrameRunsItsStepsInTheFixedOrder) {
    FrameGame f;
    // Without active play the frame would not count itself, and the flag event near the end of the
    // expected list would be missing.
    Callbacks::Game_IsActive(true);
    f.w.frames(1);
    std::vector<std::string> steps;
    for (const auto& l : f.w.lines) {
        // rfind with position 0 tests for a prefix. Other lines that a frame may log are left out,
        // so the comparison covers the steps, the manager updates and the flag change.
        if (l.rfind("frame ", 0) == 0 || l.rfind("update ", 0) == 0 || l.rfind("event flag/set", 0) == 0) {
            steps.push_back(l);
        }
    }
    // A manager's step line stands before its update, but "frame activeFrames" stands after the
    // flag event, since that step is traced once its work is done. Moving a trace line in the game
    // changes this list even if the work keeps its order.
    const std::vector<std::string> expected = {
        "frame overlays",
        "frame scenes",
        "frame floating",
        "frame environment",
        "frame manager photoAlbum",
        "frame manager inventory",
        "update inventory",
        "frame manager cursor",
        "update cursor",
        "frame manager gameObjects",
        "update gameObjects",
        "frame flashes",
        "frame timers",
        "frame hud",
        "event flag/set game-activeFrames",
        "frame activeFrames",
    };
    EXPECT_EQ(steps, expected);
}

// The frame's environment step raises the ambient effects above what floats over the scenes.
TEST(CoreFrame, TheEnvironmentLiesAboveTheFloatingObjectsAfterAFrame) {
    scenetest::GameScenes g;
    g.enter("room1");
    auto environment = g.game->getOverlayScene("environment");
    ASSERT_TRUE(environment && environment->getVisual());
    auto floating = g.rt().display().newRect(nullptr, 0, 0, 10, 10);
    g.game->layers().addFloatingDisplayObject(floating);
    // Gives the position among the stage's children, where a later child lies above an earlier
    // one, or -1 for an object that is not a direct child of the stage.
    auto index = [&](const platform::DisplayObject* o) {
        const auto& kids = g.rt().display().stage().children();
        for (size_t i = 0; i < kids.size(); ++i)
            if (kids[i].get() == o) return long(i);
        return -1L;
    };
    g.frames(1);
    // Needed before the comparison below: a missing floating object would have index -1, and any
    // environment on the stage would then count as lying above it.
    ASSERT_GE(index(floating.get()), 0);
    EXPECT_GT(index(environment->getVisual().get()), index(floating.get()));
    EXPECT_GT(index(floating.get()), index(g.game->getCurrentScene()->getVisual().get()));
}

TEST(CoreFrame, ActiveFramesGrowOnlyWhilePlayIsActive) {
    FrameGame f;
    f.w.frames(5);
    // The five inactive frames leave the flag absent, not at zero. It first appears with an active
    // frame.
    EXPECT_TRUE(f.game->getFlag("game-activeFrames").is_null());
    Callbacks::Game_IsActive(true);
    f.w.frames(3);
    EXPECT_EQ(f.game->getFlag("game-activeFrames"), json(3));
    Callbacks::Game_IsActive(false);
    f.w.frames(4);
    // The count stops at 3 and is kept while play is inactive: 5 idle, 3 active and 4 idle frames
    // give 3, not 12.
    EXPECT_EQ(f.game->getFlag("game-activeFrames"), json(3));
}

TEST(CoreFrame, GameTimersEndInsideTheFrame) {
    FrameGame f;
    Callbacks::Game_StartTimer("t", 2);
    f.w.frames(2);
    int ended = f.w.indexOf("event timer/ended");
    ASSERT_GE(ended, 0);
    // The line just before the end event has to be the trace of the timer step. This ties the
    // event to that step, and not to the call that started the timer or to a later part of the
    // frame.
    EXPECT_EQ(f.w.lines[ended - 1], "frame timers");
}

// What a system event should have done to the current slot.
struct SystemCase {
    // The event and inPlay set the case up; the four switches after them are the effects expected
    // of it.
    const char* event;
    bool inPlay;
    bool writesSlot;
    // Expected in play and not in the front end, for suspend and exit alike.
    bool takesPhoto;
    bool closesAlbum;
    // True when the slot is read again from storage, which replaces the flags held in memory.
    bool reloads;
};

TEST(CoreSystemEvents, FollowTheirTable) {
    // Suspend closes the album with or without play, while exit leaves it alone. Opening writes
    // the slot but takes no photo, even in play.
    const SystemCase cases[] = {
        {"applicationStart", true, false, false, false, false},
        {"applicationSuspend", false, true, false, true, false},
        {"applicationSuspend", true, true, true, true, false},
        {"applicationResume", true, false, false, false, true},
        {"applicationExit", false, true, false, false, false},
        {"applicationExit", true, true, true, false, false},
        {"applicationOpen", true, true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.event) + (c.inPlay ? " in play" : " in the front end"));
        FrameGame f;
        f.game->load(3);
        if (c.inPlay) Callbacks::Game_IsInFrontEnd(false);
        // Set to true so that a write shows whether it cleared the mark: suspend and exit store
        // false, applicationOpen stores true.
        f.game->setFlag("saveSlot-justReset", true);
        // Held in memory until something saves. It reaches the box file if the event writes the
        // slot, and it is lost if the event reloads the slot without a write before.
        f.game->setFlag("Unsaved", 1);
        f.w.lines.clear();

        f.w.rt().sendSystemEvent(c.event);

        // Null here means that slot 3 has no stored box, so the event wrote nothing.
        json stored = f.w.box(3);
        EXPECT_EQ(!stored.is_null(), c.writesSlot);
        if (c.writesSlot) {
            EXPECT_EQ(stored["{default}Unsaved"], json(1));
            bool clearsReset = std::string(c.event) != "applicationOpen";
            EXPECT_EQ(stored["{default}saveSlot-justReset"], json(!clearsReset));
        }
        EXPECT_EQ(f.w.indexOf("photo saveImage.jpg flashHidden animationHidden saveImage") >= 0,
                  c.takesPhoto);
        EXPECT_EQ(f.w.indexOf("album close") >= 0, c.closesAlbum);
        EXPECT_EQ(f.w.indexOf("event game/loaded 3") >= 0, c.reloads);
        if (c.reloads) {
            EXPECT_TRUE(f.game->getFlag("Unsaved").is_null());  // read again from storage
            EXPECT_EQ(f.game->currentSlotIndex(), 3);
        }
    }
}

TEST(CoreSystemEvents, SuspendAndResumeKeepTheSlotThatWasCurrent) {
    FrameGame f;
    f.enterPlay();
    f.game->setFlag("Story", "told");
    f.game->suspend();
    // The suspend has already written "told". This later change exists in memory alone, and resume
    // drops it by reading the slot back.
    f.game->setFlag("Story", "changed after suspend");
    f.game->resume();
    EXPECT_EQ(f.game->currentSlotIndex(), 3);
    EXPECT_EQ(f.game->getFlag("Story"), json("told"));
}

TEST(CoreSystemEvents, ResumeKeepsThePlayThatSuspendCouldNotWrite) {
    FrameGame f;
    f.enterPlay();
    f.game->setFlag("Story", "told");
    // Storage now holds "told", and the next line changes the flag in memory only. The two values
    // tell apart what was stored and what was played.
    f.game->save(true);
    f.game->setFlag("Story", "retold");
    // A plain file where the boxes folder belongs: the suspend's save cannot reach storage.
    std::filesystem::remove_all(f.w.docs() / "boxes");
    coretest::writeText(f.w.docs() / "boxes", "in the way");
    f.game->suspend();
    // A resume that read the slot back here would lose "retold", because the failed suspend left
    // no stored copy of it. It has to keep the flags in memory instead.
    f.game->resume();
    EXPECT_EQ(f.game->getFlag("Story"), json("retold"));
    EXPECT_EQ(f.game->currentSlotIndex(), 3);
    // The log was cleared on entering play, so a negative index means that no load has been
    // announced since.
    EXPECT_LT(f.w.indexOf("event game/loaded 3"), 0);

    // Once storage takes the write again, resume reads the slot back as usual.
    std::filesystem::remove(f.w.docs() / "boxes");
    // The boxes folder was removed earlier, so a successful save has to bring the folder back as
    // well as the file.
    f.game->suspend();
    f.game->setFlag("Story", "after suspend");
    f.game->resume();
    EXPECT_EQ(f.game->getFlag("Story"), json("retold"));
    EXPECT_GE(f.w.indexOf("event game/loaded 3"), 0);
}

TEST(CoreKeys, EscapeWaitsForARunningSceneLoad) {
    scenetest::GameScenes g;
    // An empty layout is enough for the main menu to be built, so Escape has somewhere to go once
    // the load is over.
    scenetest::writeText(g.engine.resources / "adventure/scenes/frontend/mainMenu/scene.layout", "[]");
    g.enter("room1");
    Callbacks::Game_IsActive(true);
    // The overlay's fade keeps the game in its loading state, which is the state Escape must
    // respect.
    g.game->loadOverlayScene("popup", 500.0);
    ASSERT_TRUE(g.game->isLoadingScene());
    EXPECT_FALSE(g.rt().input().key("escape", "up"));
    // The room is still there and playing; the menu did not tear it down half-way.
    ASSERT_NE(g.game->getCurrentScene(), nullptr);
    EXPECT_EQ(g.primaryName(), "game/room1");
    EXPECT_FALSE(g.game->getCurrentScene()->isDestroyed());
    g.frames(40);  // the overlay's fade-in ends
    ASSERT_FALSE(g.game->isLoadingScene());
    // The same key and phase as before. Only the end of the load differs, so the change of scene
    // shows that the earlier press was ignored and not stored for later.
    g.rt().input().key("escape", "up");
    EXPECT_EQ(g.primaryName(), "mainMenu");
    EXPECT_EQ(Callbacks::Game_IsActive(), json(false));
}

// A front-end screen with neither a layout nor a script is never built: Escape without a menu to go
// to leaves the player in the room, playing, and so does any other screen of the table.
TEST(CoreKeys, AFrontEndScreenThatCannotBeBuiltIsNeverLoaded) {
    // The hub is "packSelection" once the table names it; nothing builds that screen here.
    // "unbuiltScreen" and "unbuiltPopup" stand for screens the table names before anyone has made them.
    scenetest::GameScenes g(
        json{{"frontEnd",
              {{"layouts", {{"packSelection", "-"}, {"unbuiltScreen", "-"}, {"unbuiltPopup", "-"}}}}}});
    // The table entry stays while the script goes, so the screen is named but has nothing to be
    // built from.
    g.scenes().scripts().remove("adventure/scenes/frontend/packSelection/scene");
    g.enter("room1");
    Callbacks::Game_IsActive(true);
    // Held from before the key press, to tell the same room from a rebuilt one and to ask it at
    // the end whether it was destroyed.
    auto room = g.game->getCurrentScene();
    const auto overlays = g.game->openOverlayNames();
    // Counts the live scenes as well, so a failed load that left a half-made scene behind would
    // show even if the current scene and the overlays were unchanged.
    const size_t live = g.game->liveScenes().size();
    ::testing::internal::CaptureStderr();
    g.rt().input().key("escape", "up");
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(g.game->getCurrentScene(), room);
    EXPECT_FALSE(room->isDestroyed());
    EXPECT_EQ(Callbacks::Game_IsActive(), json(true));
    EXPECT_FALSE(g.game->isInFrontEnd());
    size_t at = err.find("no screen \"packSelection\"");
    EXPECT_NE(at, std::string::npos) << err;
    // Searches on from the end of the line that reported the screen. A second mention would mean
    // the same failure was reported twice.
    EXPECT_EQ(err.find("packSelection", err.find('\n', at)), std::string::npos) << "one line only: " << err;

    for (const char* key : {"unbuiltScreen", "unbuiltPopup", "packSelection"}) {
        for (bool overlay : {false, true}) {
            SCOPED_TRACE(std::string(key) + (overlay ? " as an overlay" : ""));
            Callbacks::Game_LoadFrontEndScene(key, std::nullopt, overlay);
            // Two frames pass before the checks, so a load put off to a later frame would still be
            // noticed.
            g.frames(2);
            EXPECT_EQ(g.game->getCurrentScene(), room);
            EXPECT_EQ(g.game->openOverlayNames(), overlays);
            EXPECT_EQ(g.game->liveScenes().size(), live);
        }
    }

    // With a script of its own, a screen without a layout file is built all the same.
    g.scenes().scripts().add("adventure/scenes/frontend/packSelection/scene",
                             [] { return std::make_unique<adventure::SceneScript>(); });
    g.rt().input().key("escape", "up");
    EXPECT_EQ(g.primaryName(), "packSelection");
    EXPECT_TRUE(room->isDestroyed());
}

// The first four fields describe the key press and the state it meets; the other four say what
// must come of it.
struct KeyCase {
    const char* name;
    const char* phase;
    bool inPlay;
    bool backDisabled;
    // The value the key call returns. It is separate from the effect: Escape opens the menu and
    // still returns false.
    bool consumed;
    bool playsHudBack;
    bool movesBack;
    bool opensMenu;
};

TEST(CoreKeys, RouteByTheTable) {
    // The back key is consumed in both phases but acts on release: the sound plays in either
    // state, while the move to the previous room needs play. With back disabled neither phase is
    // consumed. Escape acts on release in play alone.
    const KeyCase cases[] = {
        {"back", "down", false, false, true, false, false, false},
        {"back", "down", true, false, true, false, false, false},
        {"back", "up", false, false, true, true, false, false},
        {"back", "up", true, false, true, true, true, false},
        {"back", "up", true, true, false, false, false, false},
        {"back", "down", true, true, false, false, false, false},
        {"escape", "up", true, false, false, false, false, true},
        {"escape", "down", true, false, false, false, false, false},
        {"escape", "up", false, false, false, false, false, false},
        {"a", "up", true, false, false, false, false, false},
        {"z", "down", true, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.phase + (c.inPlay ? " in play" : " in the front end") +
                     (c.backDisabled ? " back disabled" : ""));
        // Rooms that can be left and a menu to go to, so that what a key did shows in the scenes.
        scenetest::GameScenes g(json{{"frontEnd", {{"layouts", {{"storyMap", "-"}}}}}});
        scenetest::writeText(g.engine.resources / "adventure/scenes/frontend/mainMenu/scene.layout", "[]");
        scenetest::writeText(g.engine.resources / "adventure/scenes/frontend/storyMap/scene.layout", "[]");
        if (c.inPlay)
            g.enter("room1");
        else
            g.game->loadFrontendScene(
                "storyMap");  // a screen without a script leaves the back key to the game
        // Set in the front-end rows too, so that staying on the story map there shows that the
        // previous scene was ignored and not merely missing.
        Callbacks::Game_SetPreviousSceneName("room2");
        const std::string before = g.primaryName();
        if (c.backDisabled) Callbacks::Game_DisableBackKey();
        Callbacks::Game_HaveLeftGameTemporarily(true);
        testsupport::writeWav(g.engine.resources / "game/content/sounds/hudBack.wav", 200);
        Callbacks::Audio_RegisterSound("hudBack", "hudBack.wav");
        // Counts active channels playing the sound, so a rise between two calls means that a new
        // one started.
        auto playing = [&] {
            auto channels = g.rt().audio().activeChannels();
            return std::count_if(channels.begin(), channels.end(),
                                 [](auto& s) { return s.name == "hudBack"; });
        };
        const auto soundsBefore = playing();

        EXPECT_EQ(g.rt().input().key(c.name, c.phase), c.consumed);
        bool hudBack = playing() > soundsBefore;
        EXPECT_EQ(hudBack, c.playsHudBack);
        // A row asks for at most one of the two moves; with neither, the scene from before the key
        // must still be the primary one.
        const std::string after = c.movesBack ? "game/room2" : c.opensMenu ? "mainMenu" : before;
        EXPECT_EQ(g.primaryName(), after);
        // An unhandled back release clears the left-the-game mark.
        EXPECT_EQ(g.game->haveLeftGameTemporarily(), !c.playsHudBack);
        // Guards the "z" row: outside the simulator that key must not switch drag mode on.
        EXPECT_FALSE(g.game->isDebugDragModeEnabled());
    }
}

TEST(CoreKeys, SimulatorKeysDriveDragModeAndScreenshots) {
    FrameGame f;
    auto* system = f.game->getManager<adventure::System>("system");
    system->setSimulator(true);
    // The key switches drag mode on and still reports itself as not consumed.
    EXPECT_FALSE(f.key("z", "down"));
    EXPECT_TRUE(f.game->isDebugDragModeEnabled());
    f.key("z", "up");
    EXPECT_FALSE(f.game->isDebugDragModeEnabled());
    f.key("s", "down");
    f.key("s", "up");
    // A press and its release together count as one request, not two.
    EXPECT_EQ(system->screenshotsRequested(), 1);
    system->setSimulator(false);
    f.key("z", "down");
    EXPECT_FALSE(f.game->isDebugDragModeEnabled());
}

}  // namespace
