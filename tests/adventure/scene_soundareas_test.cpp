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
                {"global", {{"type", "sequential"}, {"sounds", {"hum"}}}}}}}},
            {"game/content/data/soundAreaScenes.dat",
             {{"default",
               {{"room1", {"birds"}}, {"room2", {{{"area", "drip"}, {"flag", "leak"}, {"value", true}}}}}}}}};
}

struct AreaScenes : GameScenes {
    AreaScenes() : GameScenes(json::object(), areaFiles()) {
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

}  // namespace
