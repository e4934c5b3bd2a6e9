// The soundtrack and the front end's music as play is left and started again: without a pack hub
// the soundtrack waits paused and resumes where it was; with one, it is destroyed when play is left
// and, once the hub's choice of branch has rebuilt the areas, starts again from its first track.
#include <gtest/gtest.h>

#include "adventure/hud.h"
#include "adventure/managers/audio/core.h"
#include "adventure/managers/audio/musicArea.h"
#include "scene_game_support.h"
#include "support/wav.h"

namespace {

using adventure::Callbacks;
using nlohmann::json;
using scenetest::GameScenes;
using testsupport::writeText;

json config(bool packHub) {
    json c = {{"game", {{"initialScene", "room1"}}}};
    if (packHub) c["frontEnd"] = {{"layouts", {{"packSelection", "packs"}}}};
    return c;
}

std::map<std::string, json> files() {
    return {{"game/content/data/musicAreas.dat",
             {{"default",
               {{"frontend", {{"type", "sequential"}, {"music", {"menu"}}}},
                {"soundtrack", {{"type", "sequential"}, {"music", {"one", "two", "three"}}}}}}}},
            {"game/content/data/soundAreas.dat",
             {{"default", {{"wind", {{"type", "sequential"}, {"sounds", {"windLoop"}}}}}}}},
            {"game/content/data/soundAreaScenes.dat", {{"default", {{"room1", {"wind"}}}}}},
            {"adventure/scenes/frontend/hints/scene.layout",
             json::array(
                 {{{"name", "resume"}, {"visual", {{"type", "shape"}, {"width", 100}, {"height", 40}}}}})},
            {"adventure/scenes/hud/scene.layout", json::array()},
            {"adventure/scenes/frontend/mainMenu/scene.layout", json::array()},
            {"game/content/layouts/frontEnd/packs/scene.layout", json::array()}};
}

struct MusicFlow : GameScenes {
    explicit MusicFlow(bool packHub) : GameScenes(config(packHub), files()) {
        testsupport::writeWav(engine.resources / "game/content/streams/track.wav", 500);
        testsupport::writeWav(engine.resources / "game/content/streams/menu.wav", 5000);
        for (const char* name : {"one", "two", "three"}) Callbacks::Audio_RegisterStream(name, "track.wav");
        Callbacks::Audio_RegisterStream("menu", "menu.wav");
        testsupport::writeWav(engine.resources / "game/content/sounds/wind.wav", 5000);
        Callbacks::Audio_RegisterSound("windLoop", "wind.wav");
        Callbacks::Game_IsInFrontEnd(false);
        enter("room1");
        game->createHud();
        game->getHud()->show();
        game->setActive(true);
        Callbacks::Audio_PlayMusicArea("soundtrack");
        frames(1);
        frames(32);  // into the second track
    }
    adventure::Audio& audio() { return *game->getManager<adventure::Audio>("audio"); }
    adventure::MusicArea* area(const std::string& name) { return audio().musicArea(name); }
    // What plays or waits paused on the music channels: name and whether paused.
    std::vector<std::pair<std::string, bool>> music() {
        std::vector<std::pair<std::string, bool>> out;
        auto& engine = rt().audio();
        for (int c = 1; c <= 10; ++c)
            if (auto h = engine.handleOn(c)) out.emplace_back(engine.name(h), engine.isPaused(c));
        return out;
    }
    bool windBlows() {
        for (int c = 15; c <= platform::Audio::kChannels; ++c)
            if (rt().audio().isPlaying(c) && rt().audio().name(rt().audio().handleOn(c)) == "windLoop")
                return true;
        return false;
    }
    void pressBackToGame() {
        auto button = game->getCurrentScene()->getElement("resume");
        ASSERT_TRUE(button);
        auto b = *button->getBounds();
        rt().input().touch("began", 0, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        rt().input().touch("ended", 0, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        frames(3);
    }
    void startPlay() {
        game->showFirstGameScene();
        for (int i = 0; i < 120 && !game->isActive(); ++i) frames(1);
        ASSERT_TRUE(game->isActive());
        frames(1);
    }
};

using Music = std::vector<std::pair<std::string, bool>>;

TEST(GameFlowMusic, WithoutAPackHubTheSoundtrackWaitsPausedAndResumesWhereItWas) {
    MusicFlow g(false);
    ASSERT_EQ(g.area("soundtrack")->currentTrackIndex(), 2);
    g.game->showMainMenu();
    g.frames(2);
    EXPECT_EQ(g.music(), (Music{{"two", true}, {"menu", false}}));
    const int channel = g.area("soundtrack")->activeChannels().back();
    const double at = g.rt().audio().position(channel).value_or(-1);

    g.startPlay();
    EXPECT_EQ(g.area("soundtrack")->currentTrackIndex(), 2) << "the same track, not a new start";
    EXPECT_TRUE(g.rt().audio().isPlaying(channel));
    EXPECT_NEAR(g.rt().audio().position(channel).value_or(-1), at, 40.0) << "from where it was paused";
    EXPECT_EQ(g.music(), (Music{{"two", false}, {"menu", true}}));
}

TEST(GameFlowMusic, WithAPackHubTheSoundtrackIsDestroyedAndStartsAfreshAfterTheHubsChoice) {
    MusicFlow g(true);
    g.game->showMainMenu();
    g.frames(2);
    EXPECT_EQ(g.primaryName(), "packSelection");
    EXPECT_EQ(g.area("soundtrack"), nullptr) << "gone until the areas are rebuilt";
    EXPECT_EQ(g.music(), (Music{{"menu", false}}));

    // The hub's choice of a pack sets its branch, which rebuilds every area idle at its start.
    Callbacks::Branch_Set("default");
    ASSERT_NE(g.area("soundtrack"), nullptr);
    EXPECT_EQ(g.area("soundtrack")->currentTrackIndex(), 0);
    Callbacks::Audio_PlayMusicArea("frontend");  // the hub's own music, as the hub plays it
    g.frames(1);
    g.startPlay();
    EXPECT_EQ(g.area("soundtrack")->currentTrackIndex(), 1) << "from its first track";
    EXPECT_EQ(g.music(), (Music{{"one", false}})) << "the front end's music stopped, not paused";
}

// Without the hub's choice nothing rebuilds the soundtrack: starting play again leaves it silent
// rather than reviving a destroyed area.
TEST(GameFlowMusic, ADestroyedSoundtrackStaysSilentUntilTheAreasAreRebuilt) {
    MusicFlow g(true);
    g.game->showMainMenu();
    g.frames(2);
    g.startPlay();
    EXPECT_EQ(g.area("soundtrack"), nullptr);
    EXPECT_TRUE(g.music().empty());
    EXPECT_FALSE(Callbacks::Audio_IsMusicAreaPlaying("soundtrack"));
}

// The hints and options screens lead back to this pack's rooms, not to the hub: leaving for them
// stops the soundtrack and the sound areas but keeps them, so the way back has music and ambience.
TEST(GameFlowMusic, WithAPackHubTheHintsAndOptionsLeadBackToThisPacksMusicAndAreas) {
    {
        MusicFlow g(true);
        EXPECT_TRUE(g.windBlows());
        g.game->showHints();
        g.frames(2);
        EXPECT_EQ(g.primaryName(), "hints");
        ASSERT_NE(g.area("soundtrack"), nullptr);
        EXPECT_EQ(g.music(), (Music{{"menu", false}}));
        EXPECT_FALSE(g.windBlows());
        g.pressBackToGame();
        EXPECT_EQ(g.primaryName(), "game/room1");
        EXPECT_EQ(g.music(), (Music{{"menu", true}, {"three", false}}))
            << "the soundtrack goes on from its next track";
        EXPECT_TRUE(g.windBlows());
    }
    MusicFlow g(true);
    g.game->showSettings();
    g.frames(2);
    ASSERT_NE(g.area("soundtrack"), nullptr);
    g.startPlay();  // the options screen's way back
    EXPECT_EQ(g.music(), (Music{{"three", false}}));
    EXPECT_TRUE(g.windBlows());
}

}  // namespace
