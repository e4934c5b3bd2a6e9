// The music playlist on the real engine (headless, dummy device, virtual clock): the order tracks
// follow one another in, what a play's own completion handler may do, disabling, fading out, the
// volume and destroying.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "adventure/qg/qgMusic.h"
#include "platform/app/runtime.h"
#include "support/headless.h"
#include "support/wav.h"

namespace {

using adventure::QGMusic;
using platform::AudioCompletion;

// Three tracks of 200 ms (12 frames) and a long one, on channels 5 and 6.
struct PlaylistWorld {
    testsupport::Headless engine;
    QGMusic list{*engine.rt, {5, 6}};

    PlaylistWorld() {
        for (const char* name : {"a", "b", "c"})
            testsupport::writeWav(engine.resources / "music" / (std::string(name) + ".wav"), 200);
        testsupport::writeWav(engine.resources / "music/long.wav", 2000);
    }
    void add(const std::vector<std::string>& names) {
        for (const auto& n : names) list.add("music/" + n + ".wav", n);
    }
    platform::Audio& audio() { return engine.rt->audio(); }
    // The tracks started over `frames` frames, in order: a new name on the first busy channel, or
    // the same one heard from its start again.
    std::vector<std::string> heard(int frames) {
        std::vector<std::string> out;
        std::string last;
        double lastPosition = -1;
        for (int i = 0; i < frames; ++i) {
            engine.rt->step();
            auto active = audio().activeChannels();
            if (active.empty()) {
                last.clear();
                continue;
            }
            double position = audio().position(active.front().channel).value_or(0);
            if (active.front().name != last || position < lastPosition) out.push_back(active.front().name);
            last = active.front().name;
            lastPosition = position;
        }
        return out;
    }
};

TEST(QGMusic, TracksFollowInListOrderAndLoopOnlyWhenAsked) {
    struct Case {
        bool loop;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {false, {"b", "c"}},                // from b, the list ends after c
        {true, {"b", "c", "a", "b", "c"}},  // the first track follows the last
    };
    for (const Case& c : cases) {
        PlaylistWorld w;
        w.add({"a", "b", "c"});
        w.list.setLoop(c.loop);
        w.list.next();  // moves from a to b and plays it
        EXPECT_EQ(w.heard(58), c.heard) << "loop " << c.loop;
        EXPECT_EQ(w.list.currentIndex(), 3u);
    }
}

TEST(QGMusic, ARandomOrderRepeatsWithTheSeedAndNeverRepeatsATrackAtOnce) {
    auto run = [](uint64_t seed) {
        PlaylistWorld w;
        w.engine.rt->system().random().seed(seed);
        w.list.setRandom(true);
        w.add({"a", "b", "c"});
        w.list.play(w.list.currentTrack()->name);
        return w.heard(13 * 12);
    };
    auto first = run(11);
    EXPECT_EQ(run(11), first) << "the same seed, the same order";
    ASSERT_GE(first.size(), 10u);
    for (size_t i = 1; i < first.size(); ++i) EXPECT_NE(first[i], first[i - 1]) << i;
    for (const char* track : {"a", "b", "c"})
        EXPECT_NE(std::find(first.begin(), first.end(), track), first.end()) << track;

    // One track at random replays itself.
    PlaylistWorld one;
    one.list.setRandom(true);
    one.add({"a"});
    one.list.play("a");
    EXPECT_EQ(one.heard(30), (std::vector<std::string>{"a", "a", "a"}));
}

TEST(QGMusic, APlaysOwnHandlerBelongsToThatTrackAndMayHoldTheList) {
    {
        PlaylistWorld w;
        w.add({"a", "b", "c"});
        w.list.setLoop(false);
        std::vector<bool> ends;
        w.list.play("a", {0, [&](const AudioCompletion& c) {
                              ends.push_back(c.completed);
                              return false;
                          }});
        EXPECT_EQ(w.heard(50), (std::vector<std::string>{"a", "b", "c"}));
        EXPECT_EQ(ends, std::vector<bool>{true}) << "the tracks that followed carried no handler";
    }
    {
        PlaylistWorld w;
        w.add({"a", "b"});
        w.list.play("a", {0, [](const AudioCompletion&) { return true; }});
        EXPECT_EQ(w.heard(40), std::vector<std::string>{"a"}) << "true keeps the list on its track";
    }
    {
        // A stopped track is no finished one: nothing follows it.
        PlaylistWorld w;
        w.add({"a", "b"});
        w.list.play("a");
        w.heard(3);
        w.list.stop();
        EXPECT_TRUE(w.heard(30).empty());
    }
}

TEST(QGMusic, PlayingByNameDisablingAndTheChannels) {
    PlaylistWorld w;
    w.add({"a", "b", "long"});
    w.list.play("nothing of that name");
    w.engine.rt->step();
    EXPECT_EQ(testsupport::playingSounds(w.audio()), std::vector<std::string>{"a"}) << "the current track";
    EXPECT_TRUE(w.audio().isPlaying(5));
    w.list.play("long");
    w.engine.rt->step();
    EXPECT_TRUE(w.audio().isPlaying(6)) << "the first free channel of the list";
    EXPECT_EQ(w.list.currentIndex(), 1u) << "playing by name leaves the current track";
    w.list.destroy();
    w.engine.rt->step();
    EXPECT_TRUE(testsupport::playingSounds(w.audio()).empty());
    EXPECT_TRUE(w.list.tracks().empty());

    PlaylistWorld off;
    off.add({"a", "b"});
    off.list.setEnabled(false);
    off.list.play("a");
    off.list.next();
    EXPECT_TRUE(off.heard(20).empty());
    EXPECT_EQ(off.list.currentIndex(), 2u) << "moving on still moves, but plays nothing";
}

TEST(QGMusic, FadingOutStopsTheTrackAndPutsTheVolumeBack) {
    PlaylistWorld w;
    w.add({"long"});
    w.list.setVolume(0.6);
    EXPECT_DOUBLE_EQ(w.audio().volume(5), 0.6);
    EXPECT_DOUBLE_EQ(w.audio().volume(6), 0.6);
    w.list.play("long");
    w.engine.rt->step();
    int done = 0;
    w.list.fadeOut({}, [&] { ++done; });  // 500 ms without a time
    for (int i = 0; i < 28; ++i) w.engine.rt->step();
    EXPECT_TRUE(w.audio().isPlaying(5)) << "still fading after 28 frames";
    EXPECT_EQ(done, 0);
    for (int i = 0; i < 4; ++i) w.engine.rt->step();
    EXPECT_FALSE(w.audio().isPlaying(5));
    EXPECT_EQ(done, 1);
    EXPECT_DOUBLE_EQ(w.audio().volume(5), 0.6);
    EXPECT_TRUE(w.heard(20).empty()) << "a faded track is no finished one";

    // A channel taken over during the fade keeps what it plays now.
    w.list.play("long");
    w.engine.rt->step();
    w.list.fadeOut(200);
    w.engine.rt->step();
    auto other = w.audio().loadStream("music/a.wav", "other");
    platform::AudioPlayOptions onFive;
    onFive.channel = 5;
    onFive.loops = -1;
    w.audio().play(other, onFive);
    for (int i = 0; i < 20; ++i) w.engine.rt->step();
    EXPECT_EQ(testsupport::playingSounds(w.audio()), std::vector<std::string>{"other"});
}

}  // namespace
