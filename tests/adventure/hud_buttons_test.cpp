// Which HUD buttons show, the tooltip chain, and what the HUD overlay's buttons do when pressed,
// in a running game.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "adventure/elements/element.h"
#include "adventure/elements/toggleButton.h"
#include "adventure/hud.h"
#include "adventure/scene.h"
#include "adventure/scenes/hud/scene.h"
#include "scene_game_support.h"
#include "support/wav.h"

using adventure::Callbacks;
using adventure::Hud;
using nlohmann::json;
using scenetest::GameScenes;
using testsupport::writeText;

namespace {

// These names and the ones in kOthers drive the whole fixture: hudLayout() places an element for
// each, hideEverything() hides each, and shown() asks each whether it is visible. A name left out
// of both lists would never appear in shown(), so a case expecting it would fail and a wrongly
// visible one would go unnoticed.
const char* const kButtons[] = {"home",       "settings", "back",  "left",       "right",       "inventory",
                                "photoAlbum", "camera",   "hints", "skipPuzzle", "skipDialogue"};
// Kept apart because shown() asks the HUD scene's elements about these directly, while the names
// above go through Hud::isButtonVisible.
const char* const kOthers[] = {"buildLabel", "inventory-tooltip", "camera-tooltip", "photoAlbum-tooltip",
                               "combine-tooltip"};

// The name sits on the record itself, while type, place and size go into the nested "visual"
// object.
json shapeRecord(const std::string& name, float x, float y) {
    return {{"name", name},
            {"visual", {{"type", "shape"}, {"x", x}, {"y", y}, {"width", 24}, {"height", 24}}}};
}

// Every button as a plain shape, but the inventory and the album, which are two-state buttons.
json hudLayout() {
    json layout = json::array();
    // Eleven buttons go in one row from x = -200 in steps of 30, so the last stands at -200 + 10 *
    // 30 = 100. Being 24 wide, they leave a gap of 6 and never overlap.
    float x = -200;
    for (const char* name : kButtons) {
        // name is a char pointer, so it is turned into a std::string to compare the text and not
        // the address. These two must be toggle buttons, as a test casts them to ToggleButton and
        // reads isChecked().
        if (std::string(name) == "inventory" || std::string(name) == "photoAlbum")
            layout.push_back({{"name", name},
                              {"width", 24},
                              {"height", 24},
                              {"visual", {{"type", "toggleButton"}, {"x", x}, {"y", -140}}}});
        else
            layout.push_back(shapeRecord(name, x, -140));
        x += 30;
    }
    // The label and the tooltips all share one spot, since the tests look at their visibility and
    // not at their place.
    for (const char* name : kOthers) layout.push_back(shapeRecord(name, 0, 140));
    return layout;
}

// A running game standing in room1 with its HUD up. The order in the constructor matters: the base
// builds the engine and its resource folder, the layout and sounds are written there, and only
// then is the HUD created from them.
struct ButtonsGame : GameScenes {
    // The configuration goes to the base, so options such as "alwaysShowPhotoAlbumButton" are in
    // place before the HUD exists.
    explicit ButtonsGame(const json& config = json::object()) : GameScenes(config) {
        writeText(engine.resources / "adventure/scenes/hud/scene.layout", hudLayout().dump());
        // An album viewer to open: the photo album counts as open while this overlay is loaded.
        writeText(engine.resources / "game/content/layouts/test/album/scene.layout", "[]");
        // The buttons' sounds, long enough to be still playing when a case looks.
        for (const char* sound : {"hudPressButton", "hudBack", "hudTakePhoto"}) {
            testsupport::writeWav(engine.resources / "game/content/sounds" / (std::string(sound) + ".wav"),
                                  1000);
            Callbacks::Audio_RegisterSound(sound, std::string(sound) + ".wav");
        }
        game->createHud();
        enter("room1");
        hud().show();
        // These frames let the per-frame rules run, so a test starts with the buttons that suit a
        // room with no neighbours and no photo: "home" and "camera" up, "left", "back" and
        // "photoAlbum" not.
        frames(5);
    }
    Hud& hud() { return *game->getHud(); }
    adventure::HudScript& script() {
        return *dynamic_cast<adventure::HudScript*>(hud().scene()->getScript());
    }
    // Collects the visible names in a set, so expectations need no order and a failure prints both
    // sets. An element that gives no answer counts as not shown.
    std::set<std::string> shown() {
        std::set<std::string> out;
        for (const char* name : kButtons)
            if (hud().isButtonVisible(name).value_or(false)) out.insert(name);
        for (const char* name : kOthers)
            if (hud().scene()->getElement(name)->isVisible().value_or(false)) out.insert(name);
        return out;
    }
    // Gives the rules a blank start: whatever shown() finds afterwards was put up by the code
    // under test and is not left over from the constructor's frames.
    void hideEverything() {
        for (const char* name : kButtons) hud().hideButton(name);
        for (const char* name : kOthers) hud().scene()->hideElement(name);
    }
    // Loads the overlay directly and not through the album button, so it needs no album layout in
    // the configuration.
    void openAlbum() { game->loadOverlayScene("photoAlbum", std::nullopt, "test/album"); }
    void tap(const std::string& name) {
        auto e = hud().scene()->getElement(name);
        ASSERT_TRUE(e && e->getBounds()) << name;
        platform::Rect b = *e->getBounds();
        float x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
        rt().input().touch("began", 0, x, y);
        rt().input().touch("ended", 0, x, y);
    }
};

using Names = std::set<std::string>;

// In play with the camera on, album and inventory closed, no conversation or message, a photo taken,
// hints open to the player, a previous and a left scene but none to the right.
Hud::ButtonInputs inPlay() {
    // Fields not set here keep their defaults, so each case states only its difference from this
    // state. No right scene is set, which is why "right" is missing from the expected names.
    Hud::ButtonInputs in;
    in.cameraSection = true;
    in.photoCount = 1;
    in.easyHintAccess = true;
    in.hasPreviousScene = true;
    in.hasLeftScene = true;
    return in;
}

// Hands hand-made inputs to applyButtonRules and compares the full set of visible elements, so a
// button that shows when it should not fails a case just as a missing one does.
TEST(HudButtonRules, WhatShowsFollowsTheStateOfTheGame) {
    // The baseline for the table. "right", "skipPuzzle", "skipDialogue" and the tooltips are
    // absent because nothing in inPlay() calls for them.
    const Names inPlayShown{"camera",     "back",  "left",     "home",      "inventory",
                            "photoAlbum", "hints", "settings", "buildLabel"};
    // A case can act in two ways: inputs alters the ButtonInputs, while setup alters the game
    // itself for what is not passed in, such as a shown message, an answer panel or the tooltip
    // flag.
    struct Case {
        const char* what;
        std::function<void(Hud::ButtonInputs&)> inputs;
        std::function<void(ButtonsGame&)> setup;
        Names expected;
    };
    // An explicit no-op, because the loop calls setup for every case and calling an empty
    // std::function throws.
    auto none = [](ButtonsGame&) {};
    auto message = [](ButtonsGame& g) { g.hud().createMessage("A line"); };
    // With a message this makes a question with answers. The table expects it to take "left" away
    // too, which a message alone leaves, and to take "skipDialogue" away when a conversation is
    // active.
    auto panel = [](ButtonsGame& g) { g.hud().showDialogueOptions(json{"Yes", "No"}, [](int) {}); };
    auto tooltips = [](ButtonsGame&) { Callbacks::Game_SetFlag("EnableHudTooltips", true); };
    // Read each row against "in play". A message, for example, takes away "home", "settings" and
    // "hints" but leaves "back" and "left"; an active conversation reduces that further to
    // "skipDialogue" and the label.
    const Case cases[] = {
        {"in play", [](auto&) {}, none, inPlayShown},
        {"easy hint access off",
         [](auto& in) { in.easyHintAccess = false; },
         none,
         {"camera", "back", "left", "home", "inventory", "photoAlbum", "settings", "buildLabel"}},
        {"hint access disabled",
         [](auto& in) { in.hintAccessDisabled = true; },
         none,
         {"camera", "back", "left", "home", "inventory", "photoAlbum", "settings", "buildLabel"}},
        {"a message is shown",
         [](auto&) {},
         message,
         {"camera", "back", "left", "inventory", "photoAlbum", "buildLabel"}},
        {"the inventory is open",
         [](auto& in) { in.inventoryOpen = true; },
         none,
         {"back", "left", "home", "settings", "buildLabel"}},
        {"the inventory is open and hides back",
         [](auto& in) { in.inventoryOpen = true, in.hideBackOnInventory = true; },
         none,
         {"left", "home", "settings", "buildLabel"}},
        {"the inventory is open, nothing behind",
         [](auto& in) { in.inventoryOpen = true, in.hasPreviousScene = false; },
         none,
         {"left", "home", "settings", "buildLabel"}},
        {"a conversation's sentence",
         [](auto& in) { in.conversationActive = true; },
         message,
         {"skipDialogue", "buildLabel"}},
        {"a conversation's answers",
         [](auto& in) { in.conversationActive = true; },
         [&](ButtonsGame& g) { message(g), panel(g); },
         {"buildLabel"}},
        {"answers under a question that is no conversation",
         [](auto&) {},
         [&](ButtonsGame& g) { message(g), panel(g); },
         {"camera", "inventory", "photoAlbum", "back", "buildLabel"}},
        {"no photo yet",
         [](auto& in) { in.photoCount = 0; },
         none,
         {"camera", "back", "left", "home", "inventory", "hints", "settings", "buildLabel"}},
        {"no photo yet, the album button always shown",
         [](auto& in) { in.photoCount = 0, in.alwaysShowAlbumButton = true; }, none, inPlayShown},
        {"the camera disabled",
         [](auto& in) { in.cameraDisabled = true; },
         none,
         {"back", "left", "home", "inventory", "hints", "settings", "buildLabel"}},
        {"the album is open",
         [](auto& in) { in.albumOpen = true; },
         none,
         {"home", "settings", "buildLabel"}},
        {"the front end", [](auto& in) { in.frontEnd = true; }, tooltips, {}},
        {"all buttons put away", [](auto&) {}, [](ButtonsGame& g) { g.hud().hideAllButtons(true); }, {}},
        {"tooltips on, nothing used yet", [](auto&) {}, tooltips,
         [&] {
             // The lambda is called on the spot to build the baseline plus one name. The inventory
             // tooltip is the one due, as the flag "InventoryFirstOpened" has not been set in a
             // new game.
             Names n = inPlayShown;
             n.insert("inventory-tooltip");
             return n;
         }()},
        {"tooltips on, the inventory open",
         [](auto& in) { in.inventoryOpen = true; },
         tooltips,
         {"back", "left", "home", "settings", "buildLabel"}},
        {"tooltips on, the album open",
         [](auto& in) { in.albumOpen = true; },
         tooltips,
         {"home", "settings", "buildLabel"}},
    };
    for (const Case& c : cases) {
        // A new game for each case, so flags, messages and panels of one case cannot reach the
        // next.
        ButtonsGame g;
        Hud::ButtonInputs in = inPlay();
        c.inputs(in);
        // Must come before setup, which may itself change what the HUD shows, as a message or an
        // answer panel does.
        g.hideEverything();
        c.setup(g);
        // No frame runs between this call and the check: a frame would apply the rules again with
        // inputs read from the game and overwrite the result of the hand-made ones.
        g.hud().applyButtonRules(in);
        EXPECT_EQ(g.shown(), c.expected) << c.what;
    }
}

TEST(HudButtonRules, TheTwoStateButtonsSayWhetherTheirViewIsOpen) {
    ButtonsGame g;
    // The cast gives null unless the layout made this element a toggle button, so the test depends
    // on the "toggleButton" type written by hudLayout().
    auto inventory =
        std::dynamic_pointer_cast<adventure::ToggleButton>(g.hud().scene()->getElement("inventory"));
    auto album =
        std::dynamic_pointer_cast<adventure::ToggleButton>(g.hud().scene()->getElement("photoAlbum"));
    Hud::ButtonInputs in = inPlay();
    in.inventoryOpen = true, in.albumOpen = true;
    g.hud().applyButtonRules(in);
    EXPECT_TRUE(inventory->isChecked());
    EXPECT_TRUE(album->isChecked());
    // The same inputs are used again with only the two open states changed, so nothing else can
    // account for the buttons being unchecked.
    in.inventoryOpen = false, in.albumOpen = false;
    g.hud().applyButtonRules(in);
    EXPECT_FALSE(inventory->isChecked());
    EXPECT_FALSE(album->isChecked());
}

// The rules read the game afresh at every frame: flags, the configuration, the scenes to the sides,
// the slot's photographs and the album's overlay.
TEST(HudButtonRules, EachFrameReadsTheGameAsItIsNow) {
    // shownBefore is checked after the constructor's five frames and shownAfter one frame after
    // the change, which shows that a single frame is enough to pick it up.
    struct Case {
        const char* what;
        std::function<void(ButtonsGame&)> change;
        const char* button;
        bool shownBefore, shownAfter;
    };
    // Two rows prove that something does not count: disabling hint access wins over easy access
    // enabled just before it, and a picture taken as the save image does not bring up the album
    // button.
    const Case cases[] = {
        {"easy hint access on", [](auto&) { Callbacks::Game_EnableEasyHintAccess(); }, "hints", false, true},
        {"hint access disabled",
         [](auto&) { Callbacks::Game_EnableEasyHintAccess(), Callbacks::Game_DisableHintAccess(); }, "hints",
         false, false},
        {"a scene to the left", [](auto&) { Callbacks::Game_SetLeftSceneName("room2"); }, "left", false,
         true},
        {"a scene to the right", [](auto&) { Callbacks::Game_SetRightSceneName("room2"); }, "right", false,
         true},
        {"a scene behind", [](auto&) { Callbacks::Game_SetPreviousSceneName("room2"); }, "back", false, true},
        {"a conversation", [](auto&) { Callbacks::Game_SetFlag("dialogue-conversationActive", true); },
         "skipDialogue", false, true},
        {"the camera disabled", [](auto&) { Callbacks::Hud_DisableCamera(); }, "camera", true, false},
        {"a photograph", [](auto&) { Callbacks::PhotoAlbum_TakePhoto(true, true); }, "photoAlbum", false,
         true},
        {"only the save image",
         [](auto&) { Callbacks::PhotoAlbum_TakePhoto(true, true, "saveImage.jpg", std::nullopt, true); },
         "photoAlbum", false, false},
        {"the album open", [](ButtonsGame& g) { g.openAlbum(); }, "camera", true, false},
        {"the front end", [](ButtonsGame& g) { g.game->loadFrontendScene("options"); }, "home", true, false},
    };
    for (const Case& c : cases) {
        ButtonsGame g;
        // isButtonVisible returns an optional, and an empty one is not equal to false. A row
        // expecting false therefore also proves that the HUD knows the button.
        EXPECT_EQ(g.hud().isButtonVisible(c.button), c.shownBefore) << c.what;
        c.change(g);
        g.frames(1);
        EXPECT_EQ(g.hud().isButtonVisible(c.button), c.shownAfter) << c.what;
    }
    // An option of the configuration is read the same way.
    ButtonsGame g(json{{"hud", {{"alwaysShowPhotoAlbumButton", true}}}});
    // No photograph has been taken in this game, so only the option can have brought the button
    // up; the constructor's frames have already applied it.
    EXPECT_EQ(g.hud().isButtonVisible("photoAlbum"), true);
}

// Sets flags by hand and evaluates the chain once. The first missing flag in the chain's order
// decides, whichever later ones are set.
TEST(HudTooltips, TheFirstStepNotTakenDecides) {
    struct Case {
        std::vector<const char*> flags;
        const char* shown;  // null: none
    };
    // Some missing steps have a tooltip and others are silent waits. Without
    // "InventoryFirstOpened" the inventory tip shows; with it but without "InventoryFirstClosed"
    // there is none; once both are set, the missing "CameraFirstUsed" brings the camera tip. The
    // album follows the same pattern, and the combine tip also waits for
    // "CanNowShowCombineTooltip".
    const Case cases[] = {
        {{}, nullptr},
        {{"EnableHudTooltips"}, "inventory-tooltip"},
        {{"EnableHudTooltips", "InventoryFirstOpened"}, nullptr},
        {{"EnableHudTooltips", "InventoryFirstOpened", "InventoryFirstClosed"}, "camera-tooltip"},
        {{"EnableHudTooltips", "InventoryFirstOpened", "InventoryFirstClosed", "CameraFirstUsed"}, nullptr},
        {{"EnableHudTooltips", "InventoryFirstOpened", "InventoryFirstClosed", "CameraFirstUsed",
          "FirstPhotoTaken"},
         "photoAlbum-tooltip"},
        {{"EnableHudTooltips", "InventoryFirstOpened", "InventoryFirstClosed", "CameraFirstUsed",
          "FirstPhotoTaken", "PhotoAlbumFirstOpened"},
         nullptr},
        {{"EnableHudTooltips", "InventoryFirstOpened", "InventoryFirstClosed", "CameraFirstUsed",
          "FirstPhotoTaken", "PhotoAlbumFirstOpened", "PhotoAlbumFirstClosed"},
         nullptr},
        {{"EnableHudTooltips", "InventoryFirstOpened", "InventoryFirstClosed", "CameraFirstUsed",
          "FirstPhotoTaken", "PhotoAlbumFirstOpened", "PhotoAlbumFirstClosed", "CanNowShowCombineTooltip"},
         "combine-tooltip"},
        {{"EnableHudTooltips", "InventoryFirstOpened", "InventoryFirstClosed", "CameraFirstUsed",
          "FirstPhotoTaken", "PhotoAlbumFirstOpened", "PhotoAlbumFirstClosed", "CanNowShowCombineTooltip",
          "InventoryOpenedAfterCombineTooltip"},
         nullptr},
        // A later step taken early does not skip an earlier one.
        {{"EnableHudTooltips", "CameraFirstUsed", "FirstPhotoTaken", "PhotoAlbumFirstOpened"},
         "inventory-tooltip"},
    };
    for (const Case& c : cases) {
        ButtonsGame g;
        for (const char* flag : c.flags) Callbacks::Game_SetFlag(flag, true);
        // Called directly, so the result does not depend on a frame having run.
        g.hud().updateTooltipVisibility();
        // All four tips are gathered, so two showing at once would fail the case as well as the
        // wrong one.
        std::set<std::string> tips;
        for (const char* tip :
             {"inventory-tooltip", "camera-tooltip", "photoAlbum-tooltip", "combine-tooltip"})
            if (g.hud().scene()->getElement(tip)->isVisible().value_or(false)) tips.insert(tip);
        EXPECT_EQ(tips, c.shown ? Names{c.shown} : Names{}) << c.flags.size() << " flags";
        // Showing the combine tip must also set its flag, and no other case may: there the flag
        // reads as null, meaning never set. The null test comes first because a std::string cannot
        // be built from a null pointer.
        EXPECT_EQ(Callbacks::Game_GetFlag("CombineTooltipShown"),
                  c.shown && std::string(c.shown) == "combine-tooltip" ? json(true) : json())
            << c.flags.size() << " flags";
    }
}

// Opening an overlay hides the tip by the next frame, but closing one must bring it back within
// the call itself.
TEST(HudTooltips, ClosingAnOverlayEvaluatesTheChainAtOnce) {
    ButtonsGame g;
    Callbacks::Game_SetFlag("EnableHudTooltips", true);
    g.frames(1);
    auto tip = g.hud().scene()->getElement("inventory-tooltip");
    EXPECT_EQ(tip->isVisible(), true);
    g.openAlbum();
    g.frames(1);
    EXPECT_EQ(tip->isVisible(), false);
    g.game->closeOverlayScene("photoAlbum");  // no frame in between
    EXPECT_EQ(tip->isVisible(), true);
}

// The sounds playing, oldest first.
std::vector<std::string> soundsPlayed(ButtonsGame& g) { return testsupport::playingSounds(g.rt().audio()); }

// Presses each button once in a fresh game and checks three effects together: the sounds started,
// the primary scene reached and whether the room was told of a back press.
TEST(HudPresses, EachButtonDoesItsActionWithItsSound) {
    // sounds must match exactly and in order, so an empty list means the press was silent. roomLog
    // holds only the room's back press lines.
    struct Case {
        const char* what;
        std::function<void(ButtonsGame&)> setup;
        const char* button;
        std::vector<std::string> sounds;
        const char* sceneAfter;  // the primary scene's name once the action has run
        std::vector<std::string> roomLog;
    };
    // Static, so the lambdas in the table can call it without capturing it.
    static auto behind = [](ButtonsGame&) { Callbacks::Game_SetPreviousSceneName("room2"); };
    // Refused presses make no sound: an inactive button, a press during a scene change, the camera
    // under an open album. Others sound even when they lead nowhere, such as hints with access
    // disabled or back with no scene behind. "left" and "right" change the scene silently.
    const Case cases[] = {
        {"settings", [](auto&) {}, "settings", {"hudPressButton"}, "options", {}},
        {"an inactive button",
         [](ButtonsGame& g) { g.hud().deactivateButton("settings"); },
         "settings",
         {},
         "game/room1",
         {}},
        {"activated again",
         [](ButtonsGame& g) { g.hud().deactivateButton("settings"), g.hud().activateButton("settings"); },
         "settings",
         {"hudPressButton"},
         "options",
         {}},
        {"during a scene change",
         [](ButtonsGame& g) { behind(g), g.game->getCurrentScene()->deactivate(); },
         "back",
         {},
         "game/room1",
         {}},
        {"back", behind, "back", {"hudBack"}, "game/room2", {"room1 onBackButtonPress"}},
        {"back that the room says it handled",
         [](ButtonsGame& g) {
             behind(g);
             // Makes the room's back handler return true. The row still expects "game/room2", so
             // that answer does not hold the player in the room.
             static_cast<scenetest::RoomScript*>(g.game->getCurrentScene()->getScript())->back = [](auto&) {
                 return true;
             };
         },
         "back",
         {"hudBack"},
         "game/room2",
         {"room1 onBackButtonPress"}},
        {"back with nothing behind",
         [](auto&) {},
         "back",
         {"hudBack"},
         "game/room1",
         {"room1 onBackButtonPress"}},
        {"left", [](auto&) { Callbacks::Game_SetLeftSceneName("room3"); }, "left", {}, "game/room3", {}},
        {"right", [](auto&) { Callbacks::Game_SetRightSceneName("room2"); }, "right", {}, "game/room2", {}},
        {"hints", [](auto&) {}, "hints", {"hudPressButton"}, "hints", {}},
        {"hints with access disabled",
         [](auto&) { Callbacks::Game_DisableHintAccess(); },
         "hints",
         {"hudPressButton"},
         "game/room1",
         {}},
        {"the camera", [](auto&) {}, "camera", {"hudTakePhoto"}, "game/room1", {}},
        {"the camera with the album open",
         [](ButtonsGame& g) { g.openAlbum(); },
         "camera",
         {},
         "game/room1",
         {}},
        {"skip the sentence", [](auto&) {}, "skipDialogue", {"hudPressButton"}, "game/room1", {}},
        {"skip the puzzle", [](auto&) {}, "skipPuzzle", {"hudPressButton"}, "game/room1", {}},
        {"the inventory", [](auto&) {}, "inventory", {"hudPressButton"}, "game/room1", {}},
        {"home", [](auto&) {}, "home", {"hudPressButton"}, "mainMenu", {}},
    };
    for (const Case& c : cases) {
        ButtonsGame g;
        c.setup(g);
        // Drops the lines written while entering the room and during setup, leaving only those the
        // press causes.
        g.log.clear();
        // Sounds already playing are counted so that they can be skipped below. The list runs from
        // oldest to newest, so with 1 playing before and 2 after, the sound at index 1 is the new
        // one.
        size_t before = soundsPlayed(g).size();
        // Pressed as a touch would press it, whether the rules show the button now or not.
        g.hud().scene()->getElement(c.button)->press();
        // Gives a scene change time to finish while the sounds are still playing; one that had
        // ended would be missing from the list.
        g.frames(3);
        std::vector<std::string> all = soundsPlayed(g);
        std::vector<std::string> sounds(all.begin() + static_cast<long>(before), all.end());
        EXPECT_EQ(sounds, c.sounds) << c.what;
        EXPECT_EQ(g.primaryName(), c.sceneAfter) << c.what;
        std::vector<std::string> roomLog;
        // Entering another room writes lines of its own, so only the back press lines are
        // compared.
        for (const auto& line : g.log)
            if (line.find("onBackButtonPress") != std::string::npos) roomLog.push_back(line);
        EXPECT_EQ(roomLog, c.roomLog) << c.what;
    }
}

TEST(HudPresses, TheCameraShootsWithTheSlotsSwitchesAndNotWhileTheAlbumIsOpen) {
    ButtonsGame g;
    auto camera = g.hud().scene()->getElement("camera");
    g.openAlbum();
    camera->press();
    // A null flag means it was never set, so the refused press left no trace of camera use.
    // Without this, the camera step of the tooltip chain would be passed with no photo attempted.
    EXPECT_EQ(Callbacks::Game_GetFlag("CameraFirstUsed"), json());
    g.game->closeOverlayScene("photoAlbum");
    camera->press();
    EXPECT_EQ(Callbacks::Game_GetFlag("CameraFirstUsed"), true);
    // A fresh slot has the flash and the fly-in on, stored as 1 at the first read.
    EXPECT_EQ(Callbacks::Game_GetFlag("photoAlbum-flashEnabled"), 1);
    EXPECT_EQ(Callbacks::Game_GetFlag("photoAlbum-photoAnimationEnabled"), 1);
    g.frames(2);
    EXPECT_EQ(Callbacks::PhotoAlbum_GetPhotoCount(), 1);
    Callbacks::Game_Reset();  // takes the slot's photographs with it
    EXPECT_EQ(Callbacks::PhotoAlbum_GetPhotoCount(), 0);
}

TEST(HudPresses, TheAlbumButtonOpensAndClosesTheViewer) {
    // The configured layout gives the button something to open; without one the press leaves the
    // album shut.
    ButtonsGame g(json{{"photoAlbum", {{"layout", "test/album"}}}});
    Callbacks::Game_SetPreviousSceneName("room2");
    // This frame brings "back" up for the scene just set, so that opening the album has a visible
    // button to put away and remember.
    g.frames(1);
    auto album = g.hud().scene()->getElement("photoAlbum");
    album->press();
    EXPECT_TRUE(Callbacks::Game_IsOverlaySceneLoaded("photoAlbum"));
    EXPECT_EQ(Callbacks::Game_GetFlag("PhotoAlbumFirstOpened"), true);
    EXPECT_EQ(Callbacks::Game_GetFlag("wasBackButtonVisible"), true);
    // Checked with no frame since the press, so opening the viewer must hide the button itself and
    // not leave it to the per-frame rules.
    EXPECT_EQ(g.hud().isButtonVisible("back"), false);
    album->press();
    g.frames(2);
    EXPECT_FALSE(Callbacks::Game_IsOverlaySceneLoaded("photoAlbum"));
    EXPECT_EQ(Callbacks::Game_GetFlag("PhotoAlbumFirstClosed"), true);
    EXPECT_EQ(Callbacks::Game_GetFlag("wasBackButtonVisible"), json()) << "given back to the button";
    EXPECT_EQ(g.hud().isButtonVisible("back"), true);
}

// The configured viewer opens once; closing gives back what opening put away: "skipPuzzle"
// whenever it was up, "back" only where there is a scene to go back to. Neither does anything,
// nor makes a sound, a second time.
TEST(HudPresses, TheViewerOpensOnceAndGivesTheButtonsBack) {
    const json layout = {{"layout", "test/album"}};
    // The last row configures both viewers and expects the album to win.
    const struct {
        const char* what;
        json config;
        const char* viewer;
    } viewers[] = {
        {"the album", {{"photoAlbum", layout}}, "photoAlbum"},
        {"the deck", {{"photoDeck", layout}}, "photoDeck"},
        {"both, the album first", {{"photoAlbum", layout}, {"photoDeck", layout}}, "photoAlbum"},
    };
    for (const auto& v : viewers) {
        SCOPED_TRACE(v.what);
        ButtonsGame g(v.config);
        // Registered here and not in the fixture, since only this test listens for the viewer's
        // own sounds.
        for (const char* sound : {"photoAlbumOpen", "photoAlbumClose"}) {
            testsupport::writeWav(g.engine.resources / "game/content/sounds" / (std::string(sound) + ".wav"),
                                  1000);
            Callbacks::Audio_RegisterSound(sound, std::string(sound) + ".wav");
        }
        // Counts sounds still playing, not a history. It serves as a total here because the test
        // runs no frames after the constructor, so nothing played has run out.
        auto played = [&](const std::string& sound) {
            auto all = soundsPlayed(g);
            return std::count(all.begin(), all.end(), sound);
        };
        const bool album = std::string(v.viewer) == "photoAlbum";

        // Closing with nothing open must leave the flag unset and make no sound.
        Callbacks::PhotoAlbum_Close();
        EXPECT_TRUE(Callbacks::Game_GetFlag("PhotoAlbumFirstClosed").is_null());
        EXPECT_EQ(played("photoAlbumClose"), 0);

        // Both buttons are put up by hand, as the rules show neither in this room. They stay up
        // because no frame follows to apply the rules again.
        g.hud().showButton("back");
        g.hud().showButton("skipPuzzle");
        Callbacks::PhotoAlbum_Open();
        ASSERT_TRUE(Callbacks::Game_IsOverlaySceneLoaded(v.viewer));
        EXPECT_EQ(Callbacks::PhotoAlbum_IsOpen(), album);
        EXPECT_EQ(Callbacks::PhotoAlbum_IsDeckOpen(), !album);
        EXPECT_EQ(g.hud().isButtonVisible("skipPuzzle"), false);
        EXPECT_EQ(Callbacks::Game_GetFlag("wasBackButtonVisible"), true);
        // The first opening set this flag. It is cleared so that a second opening that really did
        // something would show by setting it again.
        Callbacks::Game_SetFlag("PhotoAlbumFirstOpened", nullptr);
        Callbacks::PhotoAlbum_Open();
        if (!album) Callbacks::PhotoAlbum_Toggle();  // asks only for the album: opens, which does nothing
        EXPECT_TRUE(Callbacks::Game_GetFlag("PhotoAlbumFirstOpened").is_null());
        EXPECT_EQ(played("photoAlbumOpen"), 1);
        EXPECT_TRUE(Callbacks::Game_IsOverlaySceneLoaded(v.viewer));

        Callbacks::PhotoAlbum_Close();  // no scene to go back to
        EXPECT_FALSE(Callbacks::Game_IsOverlaySceneLoaded(v.viewer));
        EXPECT_EQ(played("photoAlbumClose"), 1);
        EXPECT_EQ(Callbacks::Game_GetFlag("PhotoAlbumFirstClosed"), true);
        EXPECT_EQ(g.hud().isButtonVisible("skipPuzzle"), true);
        EXPECT_TRUE(Callbacks::Game_GetFlag("wasSkipPuzzleButtonVisible").is_null());
        // There is no previous scene yet, so "back" stays hidden and its saved state stays too,
        // while "skipPuzzle" was given back and its flag cleared.
        EXPECT_EQ(g.hud().isButtonVisible("back"), false);
        EXPECT_EQ(Callbacks::Game_GetFlag("wasBackButtonVisible"), true) << "kept for a later close";

        // With a scene to return to, the second round must restore "back" and clear the remembered
        // flag.
        Callbacks::Game_SetPreviousSceneName("room2");
        g.hud().showButton("back");
        Callbacks::PhotoAlbum_Open();
        Callbacks::PhotoAlbum_Close();
        EXPECT_EQ(g.hud().isButtonVisible("back"), true);
        EXPECT_TRUE(Callbacks::Game_GetFlag("wasBackButtonVisible").is_null());
    }
}

// While a viewer is up the room beneath takes no touch; once it is closed, it does again, while its
// backdrop still fades out.
TEST(HudPresses, TheRoomTakesNoTouchWhileTheAlbumIsOpen) {
    for (const char* viewer : {"photoAlbum", "photoDeck"}) {
        SCOPED_TRACE(viewer);
        ButtonsGame g(json{{viewer, {{"layout", "test/album"}}}});
        // Sends a real touch to the centre of the door instead of calling press(), because the
        // question is whether the touch gets through to the room at all. An ASSERT that fails in
        // here leaves only the lambda, not the test.
        auto tapDoor = [&] {
            auto door = g.game->getCurrentScene()->getElement("door");
            ASSERT_TRUE(door && door->getBounds());
            platform::Rect b = *door->getBounds();
            float x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
            g.rt().input().touch("began", 0, x, y);
            g.rt().input().touch("ended", 0, x, y);
            g.frames(1);
        };
        auto presses = [&] { return std::count(g.log.begin(), g.log.end(), "room1 onElementPress door"); };
        Callbacks::PhotoAlbum_Open();
        ASSERT_TRUE(Callbacks::Game_IsOverlaySceneLoaded(viewer));
        // Lets the open viewer take effect before the log is cleared and the door is touched.
        g.frames(1);
        g.log.clear();
        tapDoor();
        EXPECT_EQ(presses(), 0);
        Callbacks::PhotoAlbum_Close();
        g.frames(2);
        ASSERT_FALSE(Callbacks::Game_IsOverlaySceneLoaded(viewer));
        // The same touch as before now counts once, which proves that the earlier miss was due to
        // the viewer and not to a badly placed touch.
        tapDoor();
        EXPECT_EQ(presses(), 1);
    }
}

// After a shot the camera takes no press for a second, then shoots again.
TEST(HudPresses, TheCameraRestsForASecondAfterAShot) {
    ButtonsGame g;
    auto camera = g.hud().scene()->getElement("camera");
    camera->press();
    // The photo counts at once and the button goes inactive in the same call, with no frame
    // needed.
    EXPECT_EQ(Callbacks::PhotoAlbum_GetPhotoCount(), 1);
    EXPECT_EQ(Callbacks::Hud_IsButtonActive("camera"), false);
    // At 60 frames a second, 55 frames are 55 * 1000 / 60, or about 917 ms, still inside the
    // second of rest, so the next press must add nothing.
    g.frames(55);  // 917 ms
    camera->press();
    EXPECT_EQ(Callbacks::PhotoAlbum_GetPhotoCount(), 1);
    // Now 63 frames have passed since the shot, 1050 ms, just over the second.
    g.frames(8);  // 1050 ms
    EXPECT_EQ(Callbacks::Hud_IsButtonActive("camera"), true);
    camera->press();
    EXPECT_EQ(Callbacks::PhotoAlbum_GetPhotoCount(), 2);
}

// The HUD is out of the picture and comes back after it, but only where it was up: a save image
// taken while it is put away (under the inventory, in a cutscene) leaves it away.
TEST(HudPresses, AShotGivesTheHudBackOnlyWhereItWasShown) {
    // Runs the same two shots with the HUD up and with it hidden; each time it must end as it
    // began.
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        ButtonsGame g;
        if (!shown) g.hud().hide();
        g.frames(5);
        // Saving takes the save image. The check that its file exists makes sure a picture was
        // really taken, or the visibility check at the end would prove nothing.
        Callbacks::Game_Save();
        ASSERT_TRUE(std::filesystem::exists(g.engine.documents /
                                            Callbacks::Game_GetSaveImagePath().get<std::string>()));
        // An ordinary photograph follows the save image, so both kinds of shot have to respect the
        // HUD's state.
        Callbacks::PhotoAlbum_TakePhoto(true, true);
        g.frames(5);
        EXPECT_EQ(g.hud().visual()->isVisible(), shown);
    }
}

TEST(HudPresses, AnAlbumWithNothingToShowStaysShut) {
    ButtonsGame g;  // no album layout in the configuration, and no framework album to fall back on
    g.hud().scene()->getElement("photoAlbum")->press();
    g.frames(2);
    EXPECT_FALSE(Callbacks::Game_IsOverlaySceneLoaded("photoAlbum"));
    // The flag stays null, so a press that opened nothing does not advance the tooltip chain.
    EXPECT_EQ(Callbacks::Game_GetFlag("PhotoAlbumFirstOpened"), json());
    EXPECT_EQ(g.hud().isButtonVisible("home"), true) << "the HUD keeps its ways out";
}

TEST(HudScript, TheFacadeAnswersNothingForWhatIsNotThere) {
    {
        // The block ends this game before the one without a HUD is built, so the two never exist
        // side by side.
        ButtonsGame g;
        // An unknown button gives null and not false, so a caller can tell "not there" from
        // "hidden".
        EXPECT_EQ(Callbacks::Hud_IsButtonVisible("noSuchButton"), json());
        Callbacks::Hud_HideButton("noSuchButton");  // changes nothing, and does not fail
        Callbacks::Hud_DeactivateButton("camera");
        EXPECT_EQ(Callbacks::Hud_IsButtonActive("camera"), false);
        Callbacks::Hud_ActivateButton("camera");
        EXPECT_EQ(Callbacks::Hud_IsButtonActive("camera"), true);
    }
    // The base fixture alone does not run the createHud() call of ButtonsGame, so even a real
    // button name such as "camera" has to give null below.
    GameScenes noHud;
    EXPECT_EQ(Callbacks::Hud_IsButtonVisible("camera"), json());
    EXPECT_EQ(Callbacks::Hud_IsButtonActive("camera"), json());
}

TEST(HudScript, TheDebugLabelNamesTheSceneOnlyInDebugAndTestBuilds) {
    using adventure::HudScript;
    // The two flags stand for a debug and a test build. In a debug build the label gives the short
    // name with the full scene name in brackets, and the trailing space is part of the expected
    // text.
    EXPECT_EQ(HudScript::debugLabelText("game/room1", "room1", true, false, "0.1"), "room1 ( game/room1 ) ");
    // Without a short name the scene name stands alone. Both flags are set here, which shows that
    // debug takes precedence over the test build text.
    EXPECT_EQ(HudScript::debugLabelText("game/room1", std::nullopt, true, true, "0.1"), "game/room1");
    EXPECT_EQ(HudScript::debugLabelText("game/room1", "room1", false, true, "0.1"), "TEST BUILD 0.1");
    // With neither flag set the result is empty, not an empty string.
    EXPECT_EQ(HudScript::debugLabelText("game/room1", "room1", false, false, "0.1"), std::nullopt);
}

}  // namespace
