// The audio manager over the real engine (headless, dummy device, virtual clock): which channel a
// play takes, what a stop and a completion do to the record of a name, how handles are loaded, kept
// and freed, and sound groups.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "audio_support.h"

namespace {

using adventure::AudioOptions;
using adventure::ChannelGroup;
using audiotest::AudioWorld;
using audiotest::Callbacks;
using nlohmann::json;

// One play to try: what is already busy, which channel is asked for, and where the play should
// land.
struct ChannelCase {
    const char* what;
    const char* group;
    std::vector<int> busy;  // channels something else plays on first
    // Empty means that no channel was asked for. That is kept apart from 0, which is passed on to
    // the manager and must be treated as no usable number.
    std::optional<int> given;
    int expected;
};

// The layout behind the expected numbers is 1 to 10 for music, 11 to 14 for voices and 15 to 32
// for sounds. A full music group does not spill into free voice channels: the engine's own pick
// skips the reserved ones and lands on 15.
TEST(AudioChannels, EachGroupTakesItsOwnChannels) {
    std::vector<int> allMusic = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const ChannelCase cases[] = {
        {"music takes the first free music channel", ChannelGroup::Music, {1, 2}, {}, 3},
        {"music honours a given channel", ChannelGroup::Music, {}, 7, 7},
        {"music takes a given channel even when busy", ChannelGroup::Music, {4}, 4, 4},
        {"music given no channel number takes the first free", ChannelGroup::Music, {1}, 0, 2},
        {"voice takes the first free voice channel", ChannelGroup::Voice, {11}, {}, 12},
        {"a sound ignores a given channel", ChannelGroup::Sound, {}, 3, 15},
        {"a sound skips busy sound channels", ChannelGroup::Sound, {15}, {}, 16},
        {"music with its group busy goes where the engine picks", ChannelGroup::Music, allMusic, {}, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AudioWorld a;
        // Three different levels, so that a play given the wrong group's level is noticed. In the
        // last case music lands on 15, a sound channel, and must still have 0.3 rather than 0.9.
        Callbacks::Audio_SetMusicVolume(0.3);
        Callbacks::Audio_SetVoiceVolume(0.6);
        Callbacks::Audio_SetSoundVolume(0.9);
        // Loaded and played straight through the engine, so the manager has no record of these
        // plays and must find the busy channels by asking the engine.
        auto filler = a.engine().loadSound("game/content/sounds/long.wav", "filler");
        for (int busy : c.busy) {
            platform::AudioPlayOptions at;
            at.channel = busy;
            // A precondition of the case: if the filler landed elsewhere, the expected channel
            // would mean nothing.
            ASSERT_EQ(a.engine().play(filler, at), busy);
        }
        AudioOptions options;
        options.channel = c.given;
        auto played = a.manager().play(c.group, "fx", options);
        EXPECT_EQ(played.channel, c.expected);
        EXPECT_EQ(a.on(c.expected), "fx");
        EXPECT_EQ(a.manager().channelOf("fx"), c.expected);
        // The play's level is its group's, wherever it landed.
        double level = std::string(c.group) == ChannelGroup::Music   ? 0.3
                       : std::string(c.group) == ChannelGroup::Voice ? 0.6
                                                                     : 0.9;
        EXPECT_DOUBLE_EQ(a.engine().volume(c.expected), level);
    }
}

TEST(AudioChannels, ThePlaysOwnLevelWinsAndAnUnknownNamePlaysNothing) {
    AudioWorld a;
    Callbacks::Audio_SetSoundVolume(0.9);
    AudioOptions quiet;
    quiet.volume = 0.25;
    auto played = Callbacks::Audio_PlaySound("fx", quiet);
    EXPECT_DOUBLE_EQ(a.engine().volume(played.channel), 0.25);

    auto nothing = Callbacks::Audio_PlaySound("neverRegistered");
    // A failed play returns a result that tests false and carries no handle, so callers can check
    // it without knowing why it failed. The one channel counted below belongs to the earlier play.
    EXPECT_FALSE(nothing);
    EXPECT_FALSE(nothing.handle);
    EXPECT_EQ(a.engine().activeChannels().size(), 1u);
    // A file that leaves its folder is refused when registered.
    Callbacks::Audio_RegisterSound("escape", "../streams/theme.wav");
    // Refusal leaves no definition behind, so a later play fails in the same way as one of an
    // unknown name.
    EXPECT_FALSE(a.manager().definition("escape"));
    EXPECT_FALSE(Callbacks::Audio_PlaySound("escape"));
}

TEST(AudioChannels, StartUpReservesTheMusicAndVoiceChannels) {
    AudioWorld a;
    // Ten music and four voice channels, numbered from 1, which is why the sounds begin at 15.
    EXPECT_EQ(a.engine().reservedChannels(), 14);
    EXPECT_EQ(a.manager().channelsOf(ChannelGroup::Voice), (std::vector<int>{11, 12, 13, 14}));
    EXPECT_EQ(a.manager().channelsOf(ChannelGroup::Sound).front(), 15);
    EXPECT_EQ(a.manager().channelsOf(ChannelGroup::Sound).back(), 32);
}

// A stop has two stages. The channel falls silent at once, but the completion is delivered in the
// frame loop, and by then the record of the name is gone too.
TEST(AudioStop, AStoppedPlayCompletesWithFalseAndAFinishedOneWithTrue) {
    AudioWorld a;
    std::vector<bool> heard;
    AudioOptions options;
    options.onComplete = [&](const platform::AudioCompletion& e) { heard.push_back(e.completed); };
    auto stopped = Callbacks::Audio_PlaySound("fx", options);
    ASSERT_TRUE(stopped);
    Callbacks::Audio_Stop("fx");
    EXPECT_FALSE(Callbacks::Audio_IsChannelActive(stopped.channel));
    EXPECT_TRUE(heard.empty()) << "completions arrive in the frame loop";
    a.frames(1);
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_FALSE(a.manager().channelOf("fx"));

    // The same options are used again, so the callback adds to the same list. Eight frames are
    // about 133 ms, past the 100 ms limit, and reaching that limit counts as finished rather than
    // stopped.
    options.durationMs = 100;
    Callbacks::Audio_PlaySound("fx", options);
    a.frames(8);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    EXPECT_FALSE(a.manager().channelOf("fx"));
}

TEST(AudioStop, StopsThatHaveNothingToStopDoNothing) {
    AudioWorld a;
    auto music = Callbacks::Audio_PlayMusic("theme");
    auto sound = Callbacks::Audio_PlaySound("fx");
    // Neither 0 nor a negative number may be read as "all channels"; both plays are still counted
    // below.
    Callbacks::Audio_Stop(0);
    Callbacks::Audio_Stop(-3);
    Callbacks::Audio_Stop("other");  // registered, not playing
    Callbacks::Audio_Stop("neverRegistered");
    EXPECT_EQ(a.engine().activeChannels().size(), 2u);
    // Toggle answers -1 for a channel with nothing on it and 1 when it acted. Pausing and resuming
    // both give 1, so the result does not tell which happened and the state is asked for
    // separately.
    EXPECT_EQ(Callbacks::Audio_Toggle(5), -1);
    EXPECT_EQ(Callbacks::Audio_Toggle(music.channel), 1);
    EXPECT_TRUE(Callbacks::Audio_IsChannelPaused(music.channel));
    // Active covers paused plays as well, while playing does not. Code that looks for a free
    // channel needs the first, code that asks whether something can be heard needs the second.
    EXPECT_TRUE(Callbacks::Audio_IsChannelActive(music.channel));
    EXPECT_FALSE(Callbacks::Audio_IsChannelPlaying(std::nullopt));
    EXPECT_EQ(Callbacks::Audio_Toggle(music.channel), 1);
    EXPECT_TRUE(Callbacks::Audio_IsChannelPlaying(music.channel));

    // Pause and resume by name return how many plays they reached, so a name that is registered
    // but silent gives 0 and not an error.
    EXPECT_EQ(Callbacks::Audio_Pause("fx"), 1);
    EXPECT_EQ(Callbacks::Audio_Pause("other"), 0);
    EXPECT_EQ(Callbacks::Audio_Resume("fx"), 1);
    EXPECT_TRUE(Callbacks::Audio_IsChannelPlaying(sound.channel));

    // Every channel stops, whatever its group.
    auto voice = Callbacks::Audio_PlayVoice("song");
    EXPECT_EQ(voice.channel, 11);
    Callbacks::Audio_StopAllChannels();
    EXPECT_TRUE(a.engine().activeChannels().empty());
}

// The target may be a number, a name or a handle, and a seek takes its position in milliseconds
// ahead of the target. After the first half second no frame runs, so positions can be compared
// exactly.
TEST(AudioStop, RewindAndSeekReachAChannelANameOrAHandle) {
    AudioWorld a;
    auto music = Callbacks::Audio_PlayMusic("theme");
    a.frames(30);  // half a second in
    ASSERT_GT(*a.engine().position(music.channel), 400);
    EXPECT_EQ(Callbacks::Audio_Rewind("theme"), 1);
    EXPECT_DOUBLE_EQ(*a.engine().position(music.channel), 0);
    EXPECT_EQ(Callbacks::Audio_Seek(1200, music.handle), 1);
    EXPECT_DOUBLE_EQ(*a.engine().position(music.channel), 1200);
    EXPECT_EQ(Callbacks::Audio_Seek(300, music.channel), 1);
    EXPECT_DOUBLE_EQ(*a.engine().position(music.channel), 300);
    // theme was played as music, yet the voice call finds it: what matters is that the name is
    // loaded, not the group it was played in.
    EXPECT_TRUE(Callbacks::Audio_RewindVoice("theme"));
    EXPECT_DOUBLE_EQ(*a.engine().position(music.channel), 0);
    EXPECT_FALSE(Callbacks::Audio_RewindVoice("song")) << "never loaded";
    // other is registered, but no play of it exists, so nothing is rewound.
    EXPECT_EQ(Callbacks::Audio_Rewind("other"), 0);
}

// Two plays of a name: the earlier one's end leaves the newer one's record alone.
TEST(AudioRecords, AnEarlierPlaysEndKeepsTheNewerPlaysRecord) {
    {
        SCOPED_TRACE("the earlier play runs out");
        AudioWorld a;
        AudioOptions brief;
        // Six frames are about 100 ms, twice this limit, so the first play is certain to have
        // ended and reported before the record is checked.
        brief.durationMs = 50;
        auto first = Callbacks::Audio_PlaySound("fx", brief);
        auto second = Callbacks::Audio_PlaySound("fx");
        ASSERT_NE(first.channel, second.channel);
        a.frames(6);
        ASSERT_FALSE(Callbacks::Audio_IsChannelActive(first.channel));
        // The first play's completion must not clear the record, which by now names the second
        // play's channel. If it did, the stop by name below would find nothing and the second play
        // would go on.
        EXPECT_EQ(a.manager().channelOf("fx"), second.channel);
        Callbacks::Audio_Stop("fx");
        EXPECT_FALSE(Callbacks::Audio_IsChannelActive(second.channel));
    }
    {
        // Both plays use channel 1, so the late completion carries the same channel number as the
        // current record. Comparing channels is not enough to tell that the completion belongs to
        // the older play.
        SCOPED_TRACE("the newer play replaces the earlier one on its channel");
        AudioWorld a;
        AudioOptions on1;
        on1.channel = 1;
        Callbacks::Audio_PlayMusic("theme", on1);
        Callbacks::Audio_PlayMusic("theme", on1);
        a.frames(1);  // the replaced play's completion arrives
        EXPECT_EQ(a.manager().channelOf("theme"), 1);
        Callbacks::Audio_Stop("theme");
        EXPECT_FALSE(Callbacks::Audio_IsChannelActive(1));
    }
}

// Until its completion arrives, theme's record still points to channel 1, where song now plays. A
// stop or pause by name therefore has to check what is on the channel before acting. No frame runs
// here, since one would deliver the completion and remove the stale record.
TEST(AudioRecords, ANameWhosePlayWasReplacedNeverStopsTheSoundThatReplacedIt) {
    AudioWorld a;
    AudioOptions on1;
    on1.channel = 1;
    Callbacks::Audio_PlayMusic("theme", on1);
    Callbacks::Audio_PlayMusic("song", on1);  // takes channel 1; theme's completion is still due
    Callbacks::Audio_Stop("theme");
    Callbacks::Audio_Pause("theme");
    EXPECT_TRUE(Callbacks::Audio_IsChannelPlaying(1));
    EXPECT_EQ(a.on(1), "song");
}

TEST(AudioHandles, FreeingASoundStopsItsPlaysWithACompletionAndSilencesNothingElse) {
    AudioWorld a;
    std::vector<std::string> heard;
    // Builds options whose completion writes down who ended and how. The name is captured by value
    // because the callback outlives this call; the list is captured by reference so that all the
    // plays share it.
    auto note = [&](std::string who) {
        AudioOptions o;
        o.onComplete = [&heard, who](const platform::AudioCompletion& e) {
            heard.push_back(who + (e.completed ? " completed" : " stopped"));
        };
        return o;
    };
    auto fx = Callbacks::Audio_PlaySound("fx", note("fx"));
    auto other = Callbacks::Audio_PlaySound("other", note("other"));
    // theme was replaced on channel 1 by song; theme's record still names channel 1 until its
    // completion arrives, but freeing theme must not touch song.
    AudioOptions on1 = note("theme");
    on1.channel = 1;
    Callbacks::Audio_PlayMusic("theme", on1);
    AudioOptions song = note("song");
    song.channel = 1;
    Callbacks::Audio_PlayMusic("song", song);

    a.manager().dispose("fx");
    a.manager().dispose("theme");
    EXPECT_FALSE(Callbacks::Audio_IsChannelActive(fx.channel));
    EXPECT_TRUE(Callbacks::Audio_IsChannelPlaying(other.channel));
    EXPECT_EQ(a.on(1), "song");
    a.frames(1);
    // Completions arrive in the order the plays ended: theme when song took its channel, then fx
    // when it was freed. song and other are absent because they are still playing.
    EXPECT_EQ(heard, (std::vector<std::string>{"theme stopped", "fx stopped"}));
    EXPECT_FALSE(a.manager().channelOf("fx"));

    // Another sound on fx's old channel is not fx's to stop.
    auto next = Callbacks::Audio_PlaySound("other");
    // Channel 15 is free again and is the first sound channel, so the new play takes it. That sets
    // up the next check: a stop of fx must not reach this sound through an old channel number.
    EXPECT_EQ(next.channel, fx.channel);
    Callbacks::Audio_Stop("fx");
    EXPECT_TRUE(Callbacks::Audio_IsChannelPlaying(next.channel));
    // A freed name loads again on its next play.
    auto again = Callbacks::Audio_PlaySound("fx");
    EXPECT_TRUE(again);
    // A new handle shows that the sound was loaded again, not found among those kept.
    EXPECT_NE(again.handle, fx.handle);
}

TEST(AudioHandles, CompletionsDueWhenTheGameGoesAwayStillReachTheirCallers) {
    AudioWorld a;
    int heard = 0;
    AudioOptions o;
    // The sum tells the outcomes apart: 1 is a single stopped play, 10 would be a finished one,
    // and 2 would be a stop reported twice.
    o.onComplete = [&](const platform::AudioCompletion& e) { heard += e.completed ? 10 : 1; };
    Callbacks::Audio_PlaySound("fx", o);
    // The game is destroyed but the engine lives on, and it is the engine's frame that delivers
    // the waiting completion. The callback must therefore not depend on the manager still being
    // there.
    a.w.game.reset();  // the manager frees its handles, stopping the play
    a.frames(1);
    EXPECT_EQ(heard, 1);
}

// Whether a name is held in memory or streamed is decided by whichever call loads it first, and
// later plays follow that choice. Deleting the file tells the two apart: a sound in memory still
// plays, a stream does not.
TEST(AudioHandles, TheFirstLoadFixesTheKind) {
    AudioWorld a;
    auto streams = a.w.engine.resources / "game/content/streams";
    // Registered before the file exists, which works because registering only notes the path; the
    // file is needed at the first load.
    Callbacks::Audio_RegisterStream("copy", "copy.wav");
    std::filesystem::copy_file(streams / "theme.wav", streams / "copy.wav");
    // A duration query loads the whole sound: music of that name then plays from memory.
    EXPECT_NEAR(*Callbacks::Audio_GetDuration("copy"), 2000, 1);
    std::filesystem::remove(streams / "copy.wav");
    auto music = Callbacks::Audio_PlayMusic("copy");
    EXPECT_EQ(music.channel, 1);
    EXPECT_EQ(a.on(1), "copy");

    // Music first loads a stream, read from its file at every play.
    Callbacks::Audio_StopAllChannels();
    ASSERT_TRUE(Callbacks::Audio_PlayMusic("theme"));
    Callbacks::Audio_Stop("theme");
    a.frames(1);
    std::filesystem::remove(streams / "theme.wav");
    EXPECT_FALSE(Callbacks::Audio_PlayMusic("theme"));
    EXPECT_FALSE(Callbacks::Audio_GetDuration("neverRegistered"));
}

// Registering changes the path at once but does not touch a sound that is already loaded.
// short.wav lasts 200 ms and long.wav 1000 ms, so the duration reveals which file is in use.
TEST(AudioHandles, RegisteringANameAgainKeepsALoadedHandle) {
    AudioWorld a;
    Callbacks::Audio_RegisterSound("late", "short.wav");
    Callbacks::Audio_RegisterSound("late", "long.wav");  // not loaded yet: the new file counts
    EXPECT_NEAR(*Callbacks::Audio_GetSoundDuration("late"), 1000, 1);

    Callbacks::Audio_RegisterSound("kept", "short.wav");
    auto first = Callbacks::Audio_PlaySound("kept");
    Callbacks::Audio_RegisterSound("kept", "long.wav");
    EXPECT_NEAR(*Callbacks::Audio_GetDuration("kept"), 200, 1);
    EXPECT_EQ(Callbacks::Audio_PlaySound("kept").handle, first.handle);
    // The definition and the loaded sound may differ from here on: the path says long.wav while
    // plays still use the handle made from short.wav.
    EXPECT_EQ(*a.manager().definition("kept"), "game/content/sounds/long.wav");
}

// Members get names of the form group-steps-1, counted from 1 in the order given, and are
// registered as ordinary sounds. They can therefore also be played by name without going through
// the group.
TEST(AudioGroups, MembersAreNumberedSoundsPlayedByPositionOrAtRandom) {
    AudioWorld a;
    Callbacks::Audio_RegisterSoundGroup("steps", {"short.wav", "fx.wav", "long.wav"});
    EXPECT_EQ(a.manager().soundGroup("steps"),
              (std::vector<std::string>{"group-steps-1", "group-steps-2", "group-steps-3"}));
    EXPECT_EQ(*a.manager().definition("group-steps-2"), "game/content/sounds/fx.wav");

    auto second = Callbacks::Audio_PlaySoundFromGroup("steps", 2);
    EXPECT_EQ(second.channel, 15);
    EXPECT_EQ(a.on(15), "group-steps-2");
    // Positions outside 1 to 3 play nothing; they are neither wrapped nor clamped.
    EXPECT_FALSE(Callbacks::Audio_PlaySoundFromGroup("steps", 0));
    EXPECT_FALSE(Callbacks::Audio_PlaySoundFromGroup("steps", 4));
    EXPECT_FALSE(Callbacks::Audio_PlaySoundFromGroup("nowhere", 1));
    EXPECT_FALSE(Callbacks::Audio_PlayRandomSoundFromGroup("nowhere"));
    EXPECT_EQ(a.on(Callbacks::Audio_PlaySound("group-steps-3").channel), "group-steps-3");

    // The engine's seeded source picks: the same seed, the same members.
    auto picks = [&] {
        // Seeding inside the helper makes both calls begin from the same state, whatever was drawn
        // before.
        a.w.rt().system().random().seed(7);
        std::vector<std::string> names;
        for (int i = 0; i < 6; ++i) {
            auto p = Callbacks::Audio_PlayRandomSoundFromGroup("steps");
            // The name has to be read while the sound is on its channel. The stop after it keeps
            // the picks from piling up on the sound channels.
            names.push_back(a.on(p.channel));
            Callbacks::Audio_Stop(p.channel);
        }
        return names;
    };
    auto once = picks();
    EXPECT_EQ(picks(), once);
    for (const auto& n : once) EXPECT_EQ(n.rfind("group-steps-", 0), 0u) << n;

    // Registering a group again replaces its list instead of adding to it, so three members become
    // one. An empty list is allowed too, and a random pick from it must play nothing.
    Callbacks::Audio_RegisterSoundGroup("steps", {"long.wav"});
    EXPECT_EQ(a.manager().soundGroup("steps"), std::vector<std::string>{"group-steps-1"});
    Callbacks::Audio_RegisterSoundGroup("steps", {});
    EXPECT_FALSE(Callbacks::Audio_PlayRandomSoundFromGroup("steps"));
}

// One play from each group, so a stop that missed music, voices or sounds would leave a channel
// active. The check needs no frame, as the channels stop during the branch call itself.
TEST(AudioBranch, ABranchChangeStopsEveryChannel) {
    AudioWorld a;
    Callbacks::Audio_PlayMusic("theme");
    Callbacks::Audio_PlayVoice("song");
    Callbacks::Audio_PlaySound("fx");
    Callbacks::Branch_Set("other");
    EXPECT_TRUE(a.engine().activeChannels().empty());
    Callbacks::Branch_Set("default");
}

// The content loader registers sounds, groups, music and voices, the default branch's first.
TEST(AudioContent, TheLoaderRegistersTheDataFilesOfTheDefaultAndTheCurrentBranch) {
    coretest::GameWorld w;
    auto data = w.engine.resources / "game/content/data";
    // The shape of a value decides what is registered: a string is one sound, a list is a group,
    // and anything else, such as the number 4, is passed over without spoiling its neighbours. The
    // files are written before the game starts, because the loader reads them then.
    coretest::writeText(data / "sounds.dat", json{{"default",
                                                   {{"door", "door.wav"},
                                                    {"bell", "bell.wav"},
                                                    {"steps", {"step1.wav", "step2.wav"}},
                                                    {"broken", 4}}},
                                                  {"winter", {{"bell", "winterBell.wav"}}}}
                                                 .dump());
    coretest::writeText(
        data / "music.dat",
        json{{"default", {{"street", "street.wav"}}}, {"winter", {{"snow", "snow.wav"}}}}.dump());
    coretest::writeText(data / "voices.dat",
                        json{{"default", {{"hello", "hello.wav"}}}, {"winter", {{"brr", "brr.wav"}}}}.dump());
    auto& game = w.start(coretest::withoutScenes());
    auto& audio = *game.getManager<adventure::Audio>("audio");
    // A dash marks a name without a definition, so missing names can be compared like any other.
    auto def = [&](const std::string& name) { return audio.definition(name).value_or("-"); };
    EXPECT_EQ(def("door"), "game/content/sounds/door.wav");
    EXPECT_EQ(def("bell"), "game/content/sounds/bell.wav");
    EXPECT_EQ(def("group-steps-2"), "game/content/sounds/step2.wav");
    EXPECT_EQ(def("broken"), "-");
    EXPECT_EQ(def("street"), "game/content/streams/street.wav");
    EXPECT_EQ(def("hello"), "game/content/streams/voice/hello.wav");
    EXPECT_EQ(def("snow"), "-");

    Callbacks::Branch_Set("winter");
    // winter's bell replaces the default one under the same name, while door, which winter does
    // not mention, keeps its default path.
    EXPECT_EQ(def("bell"), "game/content/sounds/winterBell.wav");
    EXPECT_EQ(def("snow"), "game/content/streams/snow.wav");
    EXPECT_EQ(def("brr"), "game/content/streams/voice/brr.wav");
    EXPECT_EQ(def("door"), "game/content/sounds/door.wav");
    Callbacks::Branch_Set("default");
    EXPECT_EQ(def("snow"), "game/content/streams/snow.wav") << "registrations stay";
}

}  // namespace
