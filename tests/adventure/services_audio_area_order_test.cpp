// The order in which a music area plays its list, heard through the real engine (headless, dummy
// device, virtual clock): sequential and simultaneous as tables of what plays, random from a seed,
// and lists whose entries end at once (shorter than a frame), which must move on at most once a frame and
// never hold the frame loop.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "adventure/managers/audio/musicArea.h"
#include "audio_support.h"
#include "platform/app/runtime.h"
#include "platform/system/random.h"

namespace {

using audiotest::AudioWorld;
using audiotest::Callbacks;
using nlohmann::json;

struct OrderWorld : AudioWorld {
    explicit OrderWorld(const json& areas)
        : AudioWorld(json::object(), {{"musicAreas.dat", json{{"default", areas}}}}) {
        // 200 ms a track: a handover every 12 frames. Each name is a handle of its own.
        tone("streams/short.wav", 200);
        tone("streams/blip.wav", 1);
        for (const char* name : {"a", "b", "c"}) Callbacks::Audio_RegisterStream(name, "short.wav");
        for (const char* name : {"blank", "void"}) Callbacks::Audio_RegisterStream(name, "blip.wav");
    }
    adventure::MusicArea& area(const std::string& name) { return *manager().musicArea(name); }

    // The names of the area's first `count` starts, in order, each read off its channel as it starts.
    std::vector<std::string> starts(const std::string& name, size_t count) {
        Callbacks::Audio_PlayMusicArea(name);
        std::vector<std::string> out;
        for (int frame = 0; frame < 600 && out.size() < count; ++frame) {
            frames(1);
            auto channels = area(name).activeChannels();
            for (size_t i = out.size(); i < channels.size() && out.size() < count; ++i)
                out.push_back(on(channels[i]));
        }
        return out;
    }
};

json area(const char* type, std::vector<std::string> music) { return {{"type", type}, {"music", music}}; }

using NameSet = std::vector<std::string>;

TEST(AreaOrder, SequentialAndSimultaneousListsPlayInTheirOrder) {
    struct Case {
        const char* what;
        json definition;
        size_t count;
        NameSet expected;
    };
    const Case cases[] = {
        {"sequential: the list, then round again",
         area("sequential", {"a", "b", "c"}),
         7,
         {"a", "b", "c", "a", "b", "c", "a"}},
        {"sequential of one repeats it", area("sequential", {"b"}), 3, {"b", "b", "b"}},
        {"an entry that cannot play ends the chain", area("sequential", {"a", "unknown", "b"}), 3, {"a"}},
        {"simultaneous: all together, then each on its own",
         area("simultaneous", {"a", "theme"}),
         4,
         {"a", "theme", "a", "a"}},
        {"simultaneous of one", area("simultaneous", {"c"}), 3, {"c", "c", "c"}},
        {"an empty list plays nothing", area("sequential", {}), 1, {}},
        {"an unknown order plays nothing", area("shuffled", {"a", "b"}), 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OrderWorld w(json{{"under", c.definition}});
        EXPECT_EQ(w.starts("under", c.count), c.expected);
        EXPECT_TRUE(w.area("under").isPlaying()) << "started, whether anything could play or not";
    }
}

TEST(AreaOrder, ARandomListNeverRepeatsItsLastEntryAndFollowsTheSeed) {
    struct Case {
        const char* what;
        NameSet music;
    };
    const Case cases[] = {
        {"one entry repeats", {"a"}},
        {"two entries alternate", {"a", "b"}},
        {"three entries", {"a", "b", "c"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::map<uint64_t, NameSet> bySeed;
        for (uint64_t seed : {11u, 12u, 11u}) {
            OrderWorld w(json{{"under", area("random", c.music)}});
            w.w.rt().system().random().seed(seed);
            NameSet heard = w.starts("under", 12);
            ASSERT_EQ(heard.size(), 12u);
            if (bySeed.count(seed)) {
                EXPECT_EQ(heard, bySeed[seed]) << "the same seed plays the same order";
            }
            bySeed[seed] = heard;
            std::set<std::string> seen(heard.begin(), heard.end());
            EXPECT_EQ(seen, std::set<std::string>(c.music.begin(), c.music.end())) << "every entry is heard";
            for (size_t i = 1; i < heard.size() && c.music.size() > 1; ++i)
                EXPECT_NE(heard[i], heard[i - 1]) << "at " << i;
        }
        if (c.music.size() > 2) {
            EXPECT_NE(bySeed[11], bySeed[12]) << "another seed, another order";
        }
    }
}

// Entries shorter than a frame end at the first frame they play in. The chain moves on when their end is
// delivered, in the frame loop, so it takes one step a frame however short the entries are.
TEST(AreaOrder, EntriesThatEndAtOnceMoveOnAtMostOnceAFrame) {
    OrderWorld w(json{{"instant", area("sequential", {"blank", "void"})},
                      {"together", area("simultaneous", {"blank", "void", "a"})}});
    Callbacks::Audio_PlayMusicArea("instant");
    Callbacks::Audio_PlayMusicArea("together");
    w.frames(1);
    // The first frame starts the areas and may already see a short entry end.
    size_t instant = w.area("instant").activeChannels().size();
    size_t together = w.area("together").activeChannels().size();
    EXPECT_LE(instant, 2u);
    EXPECT_LE(together, 5u);
    for (int frame = 0; frame < 120; ++frame) {
        w.frames(1);
        size_t nowInstant = w.area("instant").activeChannels().size();
        size_t nowTogether = w.area("together").activeChannels().size();
        EXPECT_LE(nowInstant - instant, 1u) << "frame " << frame;
        EXPECT_LE(nowTogether - together, 3u) << "frame " << frame << ": each entry once at most";
        instant = nowInstant, together = nowTogether;
    }
    EXPECT_GE(instant, 60u) << "and it does keep moving";
    // However often the entries come round, each name is one handle kept once.
    EXPECT_EQ(w.area("instant").activeHandles().size(), 2u);
    EXPECT_EQ(w.area("together").activeHandles().size(), 3u);
    EXPECT_TRUE(w.area("together").isPlaying());
    Callbacks::Audio_StopMusicArea("instant");
    Callbacks::Audio_StopMusicArea("together");
    w.frames(2);
    EXPECT_TRUE(w.area("instant").activeChannels().empty());
    for (int c = 1; c <= 10; ++c) EXPECT_EQ(w.on(c), "") << "channel " << c;
}

}  // namespace
