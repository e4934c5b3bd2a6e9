// Music areas over the real engine (headless, dummy device, virtual clock): how a start is deferred
// and held back by a stop, how a playlist walks its list, pausing and crossfading, what survives a
// change of branch, and what an area hands back when it is destroyed. And the rules, as tables: the
// order of a playlist and in which scenes a sound area belongs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "adventure/adventureEvent.h"
#include "adventure/managers/audio/areaData.h"
#include "adventure/managers/audio/musicArea.h"
#include "audio_support.h"
#include "platform/app/runtime.h"
#include "platform/system/random.h"

namespace {

using adventure::AudioOptions;
using audiotest::AudioWorld;
using audiotest::Callbacks;
using nlohmann::json;
namespace areas = adventure::areas;

// Branch name, then area name, then playlist. Both "default" and "second" define frontend, while
// firstOnly appears under "first" alone, so a test can tell a definition that was overridden from
// one that was merely kept. The type "shuffled" is deliberately one that names no entry.
json musicAreas() {
    return {{"default",
             {{"frontend", {{"type", "sequential"}, {"music", {"theme"}}}},
              {"soundtrack", {{"type", "sequential"}, {"music", {"one", "two", "three"}}}},
              {"pair", {{"type", "random"}, {"music", {"one", "two"}}}},
              {"single", {{"type", "random"}, {"music", {"one"}}}},
              {"chorus", {{"type", "simultaneous"}, {"music", {"one", "theme"}}}},
              {"odd", {{"type", "shuffled"}, {"music", {"one"}}}}}},
            {"second", {{"frontend", {{"type", "sequential"}, {"music", {"song"}}}}}},
            {"first", {{"firstOnly", {{"type", "sequential"}, {"music", {"one"}}}}}}};
}

// A world whose content includes the areas above. theme runs two seconds, while one, two and three
// share a 200 ms file, so a test can choose between a track that outlasts it and one that ends
// after a dozen frames or so.
struct AreaWorld : AudioWorld {
    AreaWorld() : AudioWorld(json::object(), {{"musicAreas.dat", musicAreas()}}) {
        // Short tracks, so that a playlist hands over within a few frames.
        tone("streams/short.wav", 200);
        for (const char* name : {"one", "two", "three"}) Callbacks::Audio_RegisterStream(name, "short.wav");
    }
    // The names playing or paused on the music channels, in channel order.
    std::vector<std::string> music() {
        std::vector<std::string> out;
        // Channels 1 to 10 are the music group's. An area's track that landed on any other channel
        // would not be listed, so an empty result speaks for these ten alone.
        for (int c = 1; c <= 10; ++c)
            if (auto n = on(c); !n.empty()) out.push_back(n);
        return out;
    }
    // Dereferences without a check, so the area has to exist. Tests that expect a missing area, or
    // are not yet sure of one, ask manager().musicArea() and compare with nullptr instead.
    adventure::MusicArea& area(const std::string& name) { return *manager().musicArea(name); }
    // Sends the event without loading any scene; the event is all that clearing the stopped mark
    // needs.
    void sceneLoaded() { adventure::announce(w.rt().events(), "scene", "loaded"); }
};

TEST(MusicAreas, AStopHoldsPlainStartsBackUntilTheNextSceneLoads) {
    AreaWorld a;
    Callbacks::Audio_PlayMusicArea("frontend");
    Callbacks::Audio_PlayMusicArea("frontend");  // the same moment: one start
    EXPECT_TRUE(a.music().empty()) << "a start waits a millisecond";
    a.frames(1);
    EXPECT_EQ(a.music(), std::vector<std::string>{"theme"});
    EXPECT_TRUE(Callbacks::Audio_IsMusicAreaPlaying("frontend"));

    Callbacks::Audio_StopMusicArea("frontend");
    // No frame runs between the stop and this check: a stop acts at once, whereas a start needs a
    // frame to be heard.
    EXPECT_TRUE(a.music().empty());
    Callbacks::Audio_PlayMusicArea("frontend");
    // Two frames, one more than a start needs elsewhere in this test, so a start that is only late
    // cannot pass for one that was ignored.
    a.frames(2);
    EXPECT_TRUE(a.music().empty()) << "the stopped mark ignores a plain start";

    // The last argument forces the start past the stopped mark; nullopt leaves the level unset.
    Callbacks::Audio_PlayMusicArea("frontend", {}, std::nullopt, true);
    a.frames(1);
    EXPECT_EQ(a.music(), std::vector<std::string>{"theme"}) << "a forced start goes through";

    // Stopping again sets the mark afresh after the forced start, so the plain start below can
    // succeed only because of the scene event.
    Callbacks::Audio_StopMusicArea("frontend");
    a.sceneLoaded();
    Callbacks::Audio_PlayMusicArea("frontend");
    a.frames(1);
    EXPECT_EQ(a.music(), std::vector<std::string>{"theme"}) << "a scene load clears the mark";
    // Names without an area do nothing.
    Callbacks::Audio_PlayMusicArea("neverDefined");
    EXPECT_FALSE(Callbacks::Audio_IsMusicAreaPlaying("neverDefined"));
}

// Positions count from 1 and outlive a stop. The run goes 1, 2, stop, 3, 1: a new start moves on
// to the next entry rather than repeating the one that was cut off.
TEST(MusicAreas, ASequentialAreaCarriesOnWhereItWasStopped) {
    AreaWorld a;
    auto& area = a.area("soundtrack");
    Callbacks::Audio_PlayMusicArea("soundtrack");
    a.frames(1);
    EXPECT_EQ(area.currentTrackIndex(), 1);
    // Fifteen frames are about 250 ms: past the end of one 200 ms track but short of two, so the
    // position moves by exactly one.
    a.frames(15);  // the first track (200 ms) ends and hands over
    EXPECT_EQ(area.currentTrackIndex(), 2);
    // The hand-over leaves a single channel in use, so the ended track has let go of its own.
    EXPECT_EQ(a.music().size(), 1u);
    Callbacks::Audio_StopMusicArea("soundtrack");
    a.sceneLoaded();
    Callbacks::Audio_PlayMusicArea("soundtrack");
    a.frames(1);
    // Track 2 was interrupted, yet the restart picks 3, because a start advances from the
    // remembered position before it plays.
    EXPECT_EQ(area.currentTrackIndex(), 3);
    a.frames(15);
    EXPECT_EQ(area.currentTrackIndex(), 1) << "after the last track, the first";
    // The tracks share one file but are three names: three handles, each kept once however often
    // the cycle comes round.
    a.frames(60);
    EXPECT_EQ(area.activeHandles().size(), 3u);
}

TEST(MusicAreas, PauseStopResumeLeavesTheAreaSilent) {
    AreaWorld a;
    Callbacks::Audio_PlayMusicArea("frontend");
    a.frames(1);
    Callbacks::Audio_PauseMusicArea("frontend");
    EXPECT_TRUE(a.engine().isPaused(a.area("frontend").activeChannels().at(0)));
    EXPECT_TRUE(Callbacks::Audio_IsMusicAreaPlaying("frontend")) << "a paused area still counts as playing";
    Callbacks::Audio_StopMusicArea("frontend");
    // Clears the mark the stop left, so that the mark cannot be the reason for the silence checked
    // below.
    a.sceneLoaded();
    Callbacks::Audio_ResumeMusicArea("frontend");
    a.frames(2);
    EXPECT_TRUE(a.music().empty());
    EXPECT_FALSE(a.area("frontend").isPaused());
    // Only a start plays it again.
    Callbacks::Audio_ResumeMusicArea("frontend");
    a.frames(1);
    EXPECT_EQ(a.music(), std::vector<std::string>{"theme"});
}

TEST(MusicAreas, CrossfadePausesOneAndResumesOrStartsTheOther) {
    {
        AreaWorld a;
        Callbacks::Audio_PlayMusicArea("frontend");
        a.frames(1);
        // soundtrack has never played, so the crossfade has to start it, and that start needs the
        // frame that follows. frontend is marked paused within the same frame, long before its
        // 1000 ms fade could be over.
        Callbacks::Audio_CrossfadeMusicAreas("frontend", "soundtrack", 1000.0);
        a.frames(1);
        EXPECT_TRUE(a.area("frontend").isPaused());
        EXPECT_TRUE(a.area("soundtrack").isPlaying());
        // frontend already has a paused track, so this direction resumes it. Unlike a start, a
        // resume takes effect without a frame, which is why the checks follow directly.
        Callbacks::Audio_CrossfadeMusicAreas("soundtrack", "frontend");
        EXPECT_FALSE(a.area("frontend").isPaused());
        EXPECT_TRUE(a.engine().isPlaying(a.area("frontend").activeChannels().at(0)));
    }
    // From an area that is not playing to one marked stopped: nothing plays.
    AreaWorld b;
    Callbacks::Audio_PlayMusicArea("pair");
    b.frames(1);
    Callbacks::Audio_StopMusicArea("pair");
    Callbacks::Audio_CrossfadeMusicAreas("single", "pair");
    b.frames(2);
    EXPECT_TRUE(b.music().empty());
}

// Four areas run side by side on separate channels, and each keeps its own position, so one world
// can cover all the playlist types.
TEST(MusicAreas, PlaylistsOfOneTwoAndAllAtOnce) {
    AreaWorld a;
    Callbacks::Audio_PlayMusicArea("single");
    Callbacks::Audio_PlayMusicArea("pair");
    Callbacks::Audio_PlayMusicArea("chorus", {}, 0.25);
    Callbacks::Audio_PlayMusicArea("odd");
    a.frames(1);
    std::vector<int> pair;
    // Fourteen frames are about 233 ms, enough for a 200 ms track to end and its successor to
    // begin, so successive readings see successive entries. With a single entry the random type
    // has nothing else to pick and stays at 1.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(a.area("single").currentTrackIndex(), 1);
        pair.push_back(a.area("pair").currentTrackIndex());
        a.frames(14);
    }
    for (size_t i = 1; i < pair.size(); ++i) EXPECT_NE(pair[i], pair[i - 1]) << "two entries alternate";

    // All entries together, each repeating on its own; the given level was for the first playing.
    auto& chorus = a.area("chorus");
    // At most two tracks of chorus sound together, so four or more entries mean the list keeps the
    // channels of plays that have ended, in the order they started: index 0 is the short track, 1
    // is theme, and the last is the newest repeat of the short one.
    EXPECT_GE(chorus.activeChannels().size(), 4u) << "the short track came round again";
    EXPECT_DOUBLE_EQ(a.engine().volume(chorus.activeChannels()[1]), 0.25) << "the long track's first playing";
    auto level = Callbacks::Audio_GetMusicVolume();
    // Repeats go back to the music group's level, or to full level when none is set, rather than
    // to the 0.25 passed with the start.
    EXPECT_DOUBLE_EQ(a.engine().volume(chorus.activeChannels().back()), level.value_or(1.0));
    // An unknown type names no entry: the area counts as playing and plays nothing.
    EXPECT_TRUE(a.area("odd").isPlaying());
    EXPECT_TRUE(a.area("odd").activeChannels().empty());
}

// Two states are followed here: the area's own paused mark, which changes as soon as a timed fade
// out is asked for, and the engine's channel, which keeps sounding until the fade is over. Code
// that needs silence cannot rely on the mark alone.
TEST(MusicAreas, FadeOutPausesAfterItsTimeAndTheLevelIsTheAreas) {
    AreaWorld a;
    Callbacks::Audio_PlayMusicArea("frontend");
    a.frames(1);
    int channel = a.area("frontend").activeChannels().at(0);
    Callbacks::Audio_SetMusicAreaVolume("frontend", 0.2);
    EXPECT_DOUBLE_EQ(a.engine().volume(channel), 0.2);
    Callbacks::Audio_FadeOutMusicArea("frontend");  // no time: nothing
    EXPECT_FALSE(a.area("frontend").isPaused());
    Callbacks::Audio_FadeOutMusicArea("frontend", 100.0);
    EXPECT_TRUE(a.area("frontend").isPaused()) << "marked at once";
    EXPECT_TRUE(a.engine().isPlaying(channel));
    // Eight frames are about 133 ms, safely past the 100 ms fade.
    a.frames(8);
    EXPECT_TRUE(a.engine().isPaused(channel)) << "paused once its time is up";
    Callbacks::Audio_FadeInMusicArea("frontend", 100.0);
    // Checked without a frame in between: the channel resumes at the beginning of the fade in, not
    // at its end.
    EXPECT_TRUE(a.engine().isPlaying(channel));
}

TEST(MusicAreas, StopAllSparesTheNamedAreas) {
    AreaWorld a;
    for (const char* name : {"frontend", "soundtrack", "pair"}) Callbacks::Audio_PlayMusicArea(name);
    a.frames(1);
    Callbacks::Audio_StopAllMusicAreas(std::nullopt, {"soundtrack", "frontend"});
    EXPECT_TRUE(a.area("frontend").isPlaying());
    EXPECT_TRUE(a.area("soundtrack").isPlaying());
    EXPECT_FALSE(a.area("pair").isPlaying());
    // isPlaying() would also be false for an area that never started; this shows that the stop
    // really reached pair.
    EXPECT_TRUE(a.area("pair").hasBeenStopped());
}

// Definitions pile up over branch changes: the new branch's areas replace those of the same name,
// and areas that only an earlier branch defined stay available. firstOnly therefore survives the
// move from "first" to "second".
TEST(MusicAreas, AChangeOfBranchKeepsTheEarlierBranchsAreas) {
    AreaWorld a;
    Callbacks::Audio_PlayMusicArea("frontend");
    a.frames(1);
    Callbacks::Branch_Set("first");
    EXPECT_TRUE(a.music().empty()) << "a change of branch stops the areas";
    ASSERT_NE(a.manager().musicArea("firstOnly"), nullptr);
    Callbacks::Branch_Set("second");
    ASSERT_NE(a.manager().musicArea("firstOnly"), nullptr) << "neither default nor second replaced it";
    // A plain start is enough here, with no scene event after the branch change, so the stop made
    // by that change does not hold back the redefined frontend.
    Callbacks::Audio_PlayMusicArea("frontend");
    a.frames(1);
    EXPECT_EQ(a.music(), std::vector<std::string>{"song"}) << "the branch's definition over the default's";
}

// An area and a room can play the same name, and so share what was loaded for it. Destroying the
// area must end its own play, but may free the handle only when no play from outside the area
// still uses it.
TEST(MusicAreas, DestroyingAnAreaLeavesARoomsSoundOfTheSameNamePlaying) {
    {
        AreaWorld a;
        Callbacks::Audio_PlayMusicArea("frontend");
        a.frames(1);
        auto room = Callbacks::Audio_PlaySound("theme");  // the room's own play of the area's track
        ASSERT_TRUE(room);
        Callbacks::Audio_DestroyMusicArea("frontend");
        EXPECT_EQ(a.manager().musicArea("frontend"), nullptr);
        EXPECT_EQ(a.on(room.channel), "theme");
        EXPECT_TRUE(a.engine().isPlaying(room.channel));
        Callbacks::Audio_PlayMusicArea("frontend");  // the name does nothing now
        a.frames(1);
        EXPECT_TRUE(a.music().empty());
    }
    // Without such a play, the handle is freed: the next play loads the file again.
    AreaWorld b;
    Callbacks::Audio_PlayMusicArea("frontend");
    b.frames(1);
    // Read before the areas are destroyed, since afterwards there is no area left to ask for its
    // channel.
    auto first = b.engine().handleOn(b.area("frontend").activeChannels().at(0));
    Callbacks::Audio_DestroyAllMusicAreas();
    auto again = Callbacks::Audio_PlayMusic("theme");
    ASSERT_TRUE(again);
    // Had the old handle been kept, the new play would have returned it again; a different one
    // shows that it was freed.
    EXPECT_NE(again.handle, first);
}

// The area lists its channels in playlist order, the short track first and theme second. No frame
// runs after the first one, so the positions read back are those the seeks set, without any
// playing time added.
TEST(MusicAreas, SeekingMovesEveryTrackTheAreaPlayed) {
    AreaWorld a;
    Callbacks::Audio_PlayMusicArea("chorus");
    a.frames(1);
    auto channels = a.area("chorus").activeChannels();
    ASSERT_EQ(channels.size(), 2u);
    const int theme = channels[1];
    Callbacks::Audio_SeekMusicArea("chorus", 1500.0);
    EXPECT_NEAR(a.engine().position(theme).value_or(-1), 1500.0, 1.0);
    EXPECT_NEAR(a.engine().position(channels[0]).value_or(-1), 200.0, 1.0) << "clamped to the short track";

    // A random whole millisecond from 0 to each track's own length, repeatable from the seed.
    std::vector<double> drawn;
    // Seed 1 comes first and last, so drawn[0] and drawn[3] must agree although two other seeds
    // were used in between.
    for (uint64_t seed : {1u, 2u, 3u, 1u}) {
        a.w.rt().system().random().seed(seed);
        Callbacks::Audio_SeekMusicAreaRandomly("chorus");
        double at = a.engine().position(theme).value_or(-1);
        EXPECT_GE(at, 0.0);
        EXPECT_LE(at, 2000.0);
        EXPECT_NEAR(at, std::round(at), 0.05) << "a whole millisecond, up to the mixer's frames";
        drawn.push_back(at);
    }
    EXPECT_DOUBLE_EQ(drawn[3], drawn[0]) << "the same seed, the same position";
    // Only a position that is the same for all three seeds fails. Two seeds may happen to draw the
    // same millisecond, so the test does not ask for three different values.
    EXPECT_FALSE(drawn[0] == drawn[1] && drawn[1] == drawn[2]);
    // An area that never played has no handle to move; an unknown name does nothing.
    Callbacks::Audio_SeekMusicArea("frontend", 100.0);
    Callbacks::Audio_SeekMusicAreaRandomly("neverDefined");
    EXPECT_NEAR(a.engine().position(theme).value_or(-1), drawn[3], 1.0);
}

TEST(MusicAreas, AResetOfTheGameRewindsWhatTheAreasPlay) {
    AreaWorld a;
    Callbacks::Audio_PlayMusicArea("frontend");
    a.frames(1);
    const int channel = a.area("frontend").activeChannels().at(0);
    a.frames(30);
    // Makes sure the track has moved well away from its beginning; otherwise a reset that did
    // nothing would pass the next check.
    ASSERT_GT(a.engine().position(channel).value_or(0), 400.0);
    adventure::announce(a.w.rt().events(), "game", "reset");
    EXPECT_NEAR(a.engine().position(channel).value_or(-1), 0.0, 1.0);
    EXPECT_TRUE(a.engine().isPlaying(channel)) << "rewound, not stopped";
    EXPECT_TRUE(a.area("frontend").isPlaying());
}

// The file holds one area name. Blanks and line ends around it are dropped, and when nothing is
// left the answer is frontend, just as it is without a file.
TEST(MusicAreas, ThePlayersOwnFileNamesTheFrontEndsArea) {
    struct Case {
        const char* what;
        std::optional<std::string> file;
        const char* area;
    };
    const Case cases[] = {
        {"no file", std::nullopt, "frontend"},
        {"a name", std::string("pair"), "pair"},
        {"a name on a line of its own", std::string("  chorus\r\n"), "chorus"},
        {"an empty file", std::string("\n"), "frontend"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AreaWorld a;
        // Written once the world is up but before the name is first asked for, so the file need
        // not exist when the game starts.
        if (c.file) testsupport::writeText(a.w.docs() / "frontendMusicArea.dat", *c.file);
        EXPECT_EQ(a.manager().frontendMusicArea(), c.area);
    }
}

// Positions count from 1, and 0 means no entry. Sequential wraps, so 3 of 3 leads to 1;
// simultaneous leaves the position as it is; an empty list gives 0.
TEST(AreaRules, ThePositionAfterTheCurrentOne) {
    struct Case {
        const char* type;
        int count, current, expected;
    };
    const Case cases[] = {
        {"sequential", 3, 0, 1},   {"sequential", 3, 2, 3},   {"sequential", 3, 3, 1},
        {"sequential", 0, 0, 0},   {"random", 1, 1, 1},       {"random", 2, 1, 2},
        {"random", 2, 2, 1},       {"simultaneous", 3, 2, 2}, {"shuffled", 3, 0, 0},
        {"simultaneous", 0, 0, 0},
    };
    // The random rows of the table have one or two entries, which leaves a single possible answer,
    // so their expected values do not depend on this seed.
    platform::Random random(7);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.count) + " from " +
                     std::to_string(c.current));
        EXPECT_EQ(areas::nextIndex(c.type, c.count, c.current, random), c.expected);
    }
    // A random pick of several never repeats the current one and reaches every other.
    std::set<int> seen;
    // Two hundred draws among three candidates make a missed one practically impossible, and the
    // fixed seed makes the outcome the same on each run.
    for (int i = 0; i < 200; ++i) {
        int next = areas::nextIndex("random", 4, 2, random);
        EXPECT_NE(next, 2);
        seen.insert(next);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 3, 4}));
}

TEST(AreaRules, WhereASoundAreaShouldBePlaying) {
    // A scene's list mixes bare names with conditions on a flag. json::array() is spelled out
    // where a braced list might not become an array.
    const json scenes = {{"hall",
                          {"birds",
                           {{"area", "birds"}, {"flag", "quiet"}, {"value", true}},
                           {{"area", "rain"}, {"flag", "storm"}, {"value", true}},
                           {{"area", "rain"}, {"flag", "calm"}}}},
                         {"cellar",
                          {{{"area", "drip"}, {"flag", "leak"}},
                           {{"area", "pump"}, {"flag", "level"}, {"value", 2}},
                           {{"area", "bell"}, {"flag", "rung"}, {"scene", "tower"}, {"value", "yes"}},
                           {{"area", "list"}, {"flag", "items"}, {"value", json::array({1})}}}},
                         {"empty", json::array()}};
    // Keys are scene, dot, flag. Two scenes hold a flag called rung with different values, so the
    // bell case passes only if the condition's own scene is used: tower.rung is "yes", cellar.rung
    // is "no".
    const json flags = {{"hall.storm", false}, {"hall.calm", true},   {"cellar.level", 2.0},
                        {"tower.rung", "yes"}, {"cellar.rung", "no"}, {"cellar.items", json::array({1})}};
    struct Case {
        const char* what;
        const char* area;
        // nullopt means that no scene is current, which is different from "attic", a scene that
        // has no list.
        std::optional<std::string> alias;
        bool frontEnd;
        bool expected;
    };
    const Case cases[] = {
        {"nothing in the front end", "birds", "hall", true, false},
        {"not even global in the front end", "global", "hall", true, false},
        {"global in any scene in play", "global", "empty", false, true},
        {"global even without a scene", "global", std::nullopt, false, true},
        {"no scene: nothing else", "birds", std::nullopt, false, false},
        {"a scene without a list", "birds", "attic", false, false},
        {"the name wins over a condition that fails", "birds", "hall", false, true},
        {"the first condition decides, though a later one holds", "rain", "hall", false, false},
        {"a condition without value holds while the flag is unset", "drip", "cellar", false, true},
        {"numbers compare by value", "pump", "cellar", false, true},
        {"a condition reads another scene's flag", "bell", "cellar", false, true},
        {"a list never matches", "list", "cellar", false, false},
        {"an area the list does not mention", "wind", "cellar", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        areas::SceneView view;
        view.inFrontEnd = c.frontEnd;
        view.alias = c.alias;
        view.flag = [&](const std::string& flag, const std::optional<std::string>& scene) {
            // The argument of value_or is evaluated even when a scene is given, so alias must be
            // set whenever this runs. The cases without an alias have to be decided before any
            // flag is read.
            std::string key = scene.value_or(*c.alias) + "." + flag;
            // A null value is how an unset flag looks to the rule: drip asks for cellar.leak,
            // which has no entry, and so its condition without a value holds.
            return flags.contains(key) ? flags[key] : json();
        };
        EXPECT_EQ(areas::shouldBePlaying(c.area, scenes, view), c.expected);
    }
}

}  // namespace
