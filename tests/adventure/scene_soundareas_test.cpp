// Sound areas as the rooms hand over: entering a room starts the areas "soundAreaScenes.dat" gives
// it and stops the others, a condition follows its scene flag, "global" plays in every room in play,
// and a stop holds an area back until the next scene load unless the start is forced.
#include <gtest/gtest.h>

#include <set>

#include "adventure/managers/audio/core.h"
#include "adventure/managers/audio/soundArea.h"
#include "scene_game_support.h"
#include "support/wav.h"

namespace {

using adventure::Callbacks;
using nlohmann::json;
using scenetest::GameScenes;

std::map<std::string, json> areaFiles() {
    return {{"game/content/data/soundAreas.dat",
             {{"default",
               {{"birds", {{"type", "sequential"}, {"sounds", {"chirp"}}}},
                {"drip", {{"type", "sequential"}, {"sounds", {"drop"}}}},
                // The second entry has no file: after one ring the chain stops, the area still playing.
                {"bell", {{"type", "sequential"}, {"sounds", {"ring", "missing"}}}},
                {"steps", {{"type", "sequential"}, {"sounds", {"ring", "ding"}}}},
                {"chimes", {{"type", "simultaneous"}, {"sounds", {"ring", "hum"}}}},
                {"coin", {{"type", "random"}, {"sounds", {"ring", "ding"}}}},
                {"global", {{"type", "sequential"}, {"sounds", {"hum"}}}}}}}},
            {"game/content/data/soundAreaScenes.dat",
             {{"default",
               {{"room1", {"birds"}}, {"room2", {{{"area", "drip"}, {"flag", "leak"}, {"value", true}}}}}},
              {"second", {{"room1", {"drip"}}, {"room3", {"bell"}}}}}}};
}

struct AreaScenes : GameScenes {
    AreaScenes() : GameScenes(json::object(), areaFiles()) {
        testsupport::writeWav(engine.resources / "game/content/sounds/ring.wav", 200);
        Callbacks::Audio_RegisterSound("ring", "ring.wav");
        Callbacks::Audio_RegisterSound("ding", "ring.wav");
        for (const char* name : {"chirp", "drop", "hum"}) {
            testsupport::writeWav(engine.resources / "game/content/sounds" / (std::string(name) + ".wav"),
                                  3000);
            Callbacks::Audio_RegisterSound(name, std::string(name) + ".wav");
        }
        Callbacks::Game_IsInFrontEnd(false);
    }
    std::set<std::string> playing() {
        std::set<std::string> out;
        auto& audio = rt().audio();
        for (int c = 1; c <= platform::Audio::kChannels; ++c)
            if (audio.isPlaying(c)) out.insert(audio.name(audio.handleOn(c)));
        return out;
    }
};

TEST(SoundAreas, EachRoomPlaysItsOwnAreasAndGlobal) {
    AreaScenes g;
    g.enter("room1");
    g.frames(2);
    EXPECT_EQ(g.playing(), (std::set<std::string>{"chirp", "hum"}));
    EXPECT_EQ(Callbacks::Audio_ShouldSoundAreaBePlaying("drip", std::string("room2")), json(false));

    Callbacks::Scene_SetFlag("leak", true, std::string("room2"));
    g.enter("room2");
    g.frames(2);
    EXPECT_EQ(g.playing(), (std::set<std::string>{"drop", "hum"})) << "the room's areas hand over";
    EXPECT_TRUE(Callbacks::Audio_ShouldSoundAreaBePlaying("neverDefined").is_null());

    // A room's stop holds the area back from plain starts; a forced one goes through.
    Callbacks::Audio_StopSoundArea("drip");
    Callbacks::Audio_PlaySoundArea("drip");
    g.frames(2);
    EXPECT_EQ(g.playing(), (std::set<std::string>{"hum"}));
    Callbacks::Audio_PlaySoundArea("birds", true);
    g.frames(2);
    EXPECT_EQ(g.playing(), (std::set<std::string>{"chirp", "hum"})) << "forced, even in a room not its own";

    // Pausing and resuming; a resume never starts an area.
    Callbacks::Audio_PauseSoundArea("birds");
    EXPECT_EQ(g.playing(), (std::set<std::string>{"hum"}));
    Callbacks::Audio_ResumeSoundArea("birds");
    Callbacks::Audio_ResumeSoundArea("drip");
    g.frames(2);
    EXPECT_EQ(g.playing(), (std::set<std::string>{"chirp", "hum"}));

    Callbacks::Audio_DestroyAllSoundAreas();
    EXPECT_TRUE(g.playing().empty());
    g.enter("room1");
    g.frames(2);
    EXPECT_TRUE(g.playing().empty()) << "destroyed areas do nothing until they are rebuilt";
}

TEST(SoundAreas, WhetherAnAreaShouldPlayAsTheGameAnswersIt) {
    AreaScenes g;
    g.enter("room1");
    Callbacks::Scene_SetFlag("leak", true, std::string("room1"));
    struct Case {
        const char* what;
        const char* area;
        std::optional<std::string> scene;
        json expected;
    };
    const Case cases[] = {
        {"the current scene's list", "birds", std::nullopt, true},
        {"another scene's list", "birds", std::string("room2"), false},
        {"a scene named by its name, not its alias", "birds", std::string("game/room1"), true},
        {"a condition reads the current scene's flag", "drip", std::string("room2"), true},
        {"a scene without a list", "birds", std::string("room3"), false},
        {"global everywhere in play", "global", std::string("room3"), true},
        {"an area without object", "neverDefined", std::nullopt, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Callbacks::Audio_ShouldSoundAreaBePlaying(c.area, c.scene), c.expected);
    }
}

TEST(SoundAreas, APendingStartIsOneStartAndDiesWithItsSceneAndTheNextRoomAsksAgain) {
    {
        AreaScenes g;
        g.enter("room1");
        Callbacks::Audio_PlaySoundArea("drip", true);
        Callbacks::Audio_PlaySoundArea("drip", true);  // the same moment: one start
        g.frames(2);
        auto* drip = g.game->getManager<adventure::Audio>("audio")->soundArea("drip");
        ASSERT_TRUE(drip && drip->isPlaying());
        EXPECT_EQ(drip->activeChannels().size(), 1u);
    }
    AreaScenes g;
    g.enter("room1");
    Callbacks::Audio_PlaySoundArea("drip", true);  // a millisecond away, on room1's timers
    g.game->getCurrentScene()->destroy();
    g.frames(3);
    EXPECT_EQ(g.playing().count("drop"), 0u) << "the start went with its scene";
    // The destroyed scene is still the primary one until the next loads; it carries no new start.
    Callbacks::Audio_PlaySoundArea("drip", true);
    g.frames(3);
    EXPECT_EQ(g.playing().count("drop"), 0u);
    // The next room's activation asks for its areas again.
    Callbacks::Scene_SetFlag("leak", true, std::string("room2"));
    g.enter("room2");
    g.frames(2);
    EXPECT_EQ(g.playing(), (std::set<std::string>{"drop", "hum"}));
}

TEST(SoundAreas, TheSceneTableIsMergedByBranchAndNeverEmptied) {
    AreaScenes g;
    json scenes = Callbacks::Audio_GetSoundAreaScenes();
    EXPECT_EQ(scenes["room1"], json({"birds"}));
    EXPECT_FALSE(scenes.contains("room3"));
    Callbacks::Branch_Set("second");
    scenes = Callbacks::Audio_GetSoundAreaScenes();
    EXPECT_EQ(scenes["room1"], json({"drip"})) << "the branch's entry over the default's";
    EXPECT_EQ(scenes["room3"], json({"bell"}));
    EXPECT_TRUE(scenes["room2"].is_array()) << "the default's entry the branch leaves alone";
    Callbacks::Branch_Set("default");
    scenes = Callbacks::Audio_GetSoundAreaScenes();
    EXPECT_EQ(scenes["room1"], json({"birds"}));
    EXPECT_EQ(scenes["room3"], json({"bell"})) << "an earlier branch's entry stays";
    auto names = Callbacks::Audio_GetSoundAreaNames();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
              (std::set<std::string>{"bell", "birds", "chimes", "coin", "drip", "global", "steps"}));
}

// An area's stop and destroy touch only its own running plays: a room's ring of the same name, on
// the channel the area's ended ring used, goes on.
TEST(SoundAreas, AnAreaNeverSilencesARoomsSoundOnAChannelItUsedBefore) {
    AreaScenes g;
    Callbacks::Branch_Set("second");
    Callbacks::Audio_RegisterSound("ring", "ring.wav");
    g.enter("room3");
    g.frames(20);  // one ring, then the entry without a file ends the chain
    auto* bell = g.game->getManager<adventure::Audio>("audio")->soundArea("bell");
    ASSERT_TRUE(bell && bell->isPlaying());
    const int used = bell->activeChannels().at(0);
    auto room = Callbacks::Audio_PlaySound("ring");
    ASSERT_EQ(room.channel, used);
    Callbacks::Audio_StopSoundArea("bell");
    Callbacks::Audio_PauseSoundArea("bell");
    Callbacks::Audio_DestroySoundArea("bell");
    g.frames(1);
    EXPECT_TRUE(g.rt().audio().isPlaying(used));
    EXPECT_EQ(g.rt().audio().handleOn(used), room.handle);
}

// A sound area walks its list as a music area does: in order, at random without repeating the last
// entry, or all at once with each entry repeating on its own.
TEST(SoundAreas, ASoundAreaPlaysItsListInItsOrder) {
    auto heardOf = [](const char* name) {
        AreaScenes g;
        g.enter("room1");
        g.rt().system().random().seed(5);
        Callbacks::Audio_PlaySoundArea(name, true);
        auto* area = g.game->getManager<adventure::Audio>("audio")->soundArea(name);
        std::vector<std::string> heard;
        auto& audio = g.rt().audio();
        for (int frame = 0; frame < 120 && heard.size() < 5; ++frame) {
            g.frames(1);
            auto channels = area->activeChannels();
            for (size_t i = heard.size(); i < channels.size() && heard.size() < 5; ++i)
                heard.push_back(audio.name(audio.handleOn(channels[i])));
        }
        return heard;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(heardOf("steps"), (Names{"ring", "ding", "ring", "ding", "ring"}));
    EXPECT_EQ(heardOf("chimes"), (Names{"ring", "hum", "ring", "ring", "ring"})) << "the long hum plays on";
    // Two entries at random: whichever comes first, the other follows, and so on.
    Names coin = heardOf("coin");
    ASSERT_EQ(coin.size(), 5u);
    for (size_t i = 1; i < coin.size(); ++i) EXPECT_NE(coin[i], coin[i - 1]) << i;
}

}  // namespace
