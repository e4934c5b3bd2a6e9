// What a music area may touch: only the plays it started that still run. A channel it used before
// may carry a room's music by now, and the area's stop, pause, level and destroy must leave that
// alone; the handles it played are a set, kept once however often a track comes round.
#include <gtest/gtest.h>

#include "adventure/managers/audio/musicArea.h"
#include "audio_support.h"
#include "platform/app/runtime.h"

namespace {

using audiotest::AudioWorld;
using audiotest::Callbacks;
using nlohmann::json;

struct ChannelWorld : AudioWorld {
    ChannelWorld()
        : AudioWorld(json::object(), {{"musicAreas.dat",
                                       {{"default",
                                         // The second entry has no file: the chain stops after the first
                                         // track, and the area still counts as playing.
                                         {{"broken", {{"type", "sequential"}, {"music", {"one", "missing"}}}},
                                          {"loop", {{"type", "sequential"}, {"music", {"one"}}}}}}}}}) {
        tone("streams/short.wav", 200);
        Callbacks::Audio_RegisterStream("one", "short.wav");
    }
    adventure::MusicArea& area(const std::string& name) { return *manager().musicArea(name); }
};

TEST(MusicAreaChannels, AnAreaLeavesAloneWhatOthersNowPlayOnItsOldChannels) {
    struct Case {
        const char* what;
        void (*act)();
    };
    const Case cases[] = {
        {"stop", [] { Callbacks::Audio_StopMusicArea("broken"); }},
        {"pause", [] { Callbacks::Audio_PauseMusicArea("broken"); }},
        {"fade-out", [] { Callbacks::Audio_FadeOutMusicArea("broken", 50.0); }},
        {"level", [] { Callbacks::Audio_SetMusicAreaVolume("broken", 0.1); }},
        {"destroy", [] { Callbacks::Audio_DestroyMusicArea("broken"); }},
        {"stop of all areas", [] { Callbacks::Audio_StopAllMusicAreas(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ChannelWorld w;
        Callbacks::Audio_PlayMusicArea("broken");
        w.frames(20);  // its one track ran out, and the next cannot play
        ASSERT_TRUE(w.area("broken").isPlaying());
        const int used = w.area("broken").activeChannels().at(0);
        // The room's own music takes the first free music channel: the one the area used.
        adventure::AudioOptions options;
        options.volume = 0.8;
        auto room = Callbacks::Audio_PlayMusic("theme", options);
        ASSERT_EQ(room.channel, used);
        c.act();
        w.frames(5);
        EXPECT_EQ(w.on(used), "theme");
        EXPECT_TRUE(w.engine().isPlaying(used));
        EXPECT_DOUBLE_EQ(w.engine().volume(used), 0.8);
    }
}

// A room that plays the area's own track by name shares its handle: the area's destroy stops the
// area's play and keeps the handle loaded while the room's play goes on.
TEST(MusicAreaChannels, DestroyingAnAreaNeverSilencesARoomsPlayOfTheSameName) {
    ChannelWorld w;
    Callbacks::Audio_PlayMusicArea("broken");
    w.frames(20);
    auto room = Callbacks::Audio_PlayMusic("one");  // on the channel the area used, the same handle
    ASSERT_TRUE(room);
    const auto handle = room.handle;
    ASSERT_EQ(w.area("broken").activeHandles().count(handle.id), 1u);
    Callbacks::Audio_DestroyMusicArea("broken");
    w.frames(1);
    EXPECT_EQ(w.on(room.channel), "one");
    EXPECT_EQ(w.engine().handleOn(room.channel), handle);
    // The handle is still the cached one: the next play of the name reuses it.
    auto again = Callbacks::Audio_PlaySound("one");
    EXPECT_EQ(again.handle, handle);
}

TEST(MusicAreaChannels, ALoopingAreaKeepsOneHandleAndStopsOnlyItsCurrentPlay) {
    ChannelWorld w;
    Callbacks::Audio_PlayMusicArea("loop");
    w.frames(1);
    for (int i = 0; i < 5; ++i) w.frames(13);
    auto& loop = w.area("loop");
    EXPECT_GE(loop.activeChannels().size(), 5u) << "one entry per start since the last stop";
    EXPECT_EQ(loop.activeHandles().size(), 1u) << "one handle, however often it started";
    Callbacks::Audio_StopMusicArea("loop");
    EXPECT_TRUE(loop.activeChannels().empty());
    w.frames(2);
    for (int c = 1; c <= 10; ++c) EXPECT_EQ(w.on(c), "") << c;
}

}  // namespace
