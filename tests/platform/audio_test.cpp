// The engine's audio headless: the dummy driver on the virtual clock, where a play's position is
// counted by the engine clock, so every completion arrives in the frame its length says.
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <random>
#include <thread>

#include "platform/audio/mixer/mixer_audio.h"
#include "platform/audio/mixer/voice.h"
#include "platform/core/clock.h"
#include "support/headless.h"
#include "support/wav.h"

namespace {

using platform::Audio;
using platform::AudioCompletion;
using platform::AudioHandle;
using platform::AudioPlayOptions;

using Log = std::vector<std::string>;

// Each test gets a fresh headless engine with its own resource folder, and steps it by hand.
// Nothing arrives between steps, so a test can note the frame right after a play and add whole
// frames to it. At 60 frames a second 50 ms is 3 frames and 100 ms is 6, which is where most of
// the expected numbers below come from.
class AudioTest : public ::testing::Test {
  protected:
    // An assertion failing here keeps the test body from running, so the bodies can use h.rt
    // without checking it.
    void SetUp() override { ASSERT_TRUE(h.rt); }
    Audio& audio() { return h.rt->audio(); }
    // A tone of `ms` at the device's rate, so its length in frames is exact.
    AudioHandle sound(const std::string& name, double ms, bool stream = false) {
        // The file is written on each call, so a second call with the same name replaces the tone,
        // possibly with another length, before it is loaded.
        testsupport::writeWav(h.resources / "sounds" / (name + ".wav"), ms);
        return stream ? audio().loadStream("sounds/" + name + ".wav")
                      : audio().loadSound("sounds/" + name + ".wav");
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) h.rt->step();
    }
    long frame() const { return static_cast<long>(h.rt->clock().frame()); }
    // Options whose completion writes "TAG FRAME end|stop" into the log.
    AudioPlayOptions logged(const std::string& tag, AudioPlayOptions o = {}) {
        // The tag is captured by value because the callback outlives this call. The frame is read
        // when the callback runs, so the log shows the frame of delivery and not the frame of the
        // play. The other options passed in, such as loops or a channel, stay as they were.
        o.onComplete = [this, tag](const AudioCompletion& c) {
            log.push_back(tag + " " + std::to_string(frame()) + " " + (c.completed ? "end" : "stop") + " ch" +
                          std::to_string(c.channel));
        };
        return o;
    }
    testsupport::Headless h{64, 64};
    Log log;
};

// Channels run from 1 to Audio::kChannels (32), and 0 as a result means that none was found or
// nothing was played. The tone lasts 1000 ms, so none of these plays ends by itself within the
// single frame stepped here.
TEST_F(AudioTest, ChannelsAreChosenAboveTheReservedOnesOrAsGiven) {
    AudioHandle beep = sound("beep", 1000);
    ASSERT_TRUE(beep);
    EXPECT_EQ(audio().findFreeChannel(), 1);
    // The first 14 channels are now left out of the automatic choice, so the search begins at 15.
    EXPECT_EQ(audio().reserveChannels(14), 14);
    EXPECT_EQ(audio().findFreeChannel(), 15);
    EXPECT_EQ(audio().play(beep), 15);
    EXPECT_EQ(audio().play(beep), 16);
    // A given channel is used even inside the reserved ones.
    AudioPlayOptions on3;
    on3.channel = 3;
    EXPECT_EQ(audio().play(beep, on3), 3);
    EXPECT_EQ(audio().findFreeChannel(), 17);
    // With 15 and 16 taken above, this fills the rest of the unreserved channels, and each play
    // has to get the lowest free one.
    for (int c = 17; c <= Audio::kChannels; ++c) EXPECT_EQ(audio().play(beep), c);
    EXPECT_EQ(audio().findFreeChannel(), 0);
    EXPECT_EQ(audio().play(beep), 0) << "all busy: nothing plays";
    EXPECT_TRUE(audio().isPlaying(3));
    EXPECT_FALSE(audio().isPlaying(4)) << "the reserved channels are never taken automatically";
    // A paused channel is busy too.
    audio().stop(20);
    audio().pause(21);
    frames(1);
    // Channel 20 was stopped and is free, while 21 is only paused. A search that looked at
    // sounding channels alone could not be told apart here by 20, but the paused play keeps its
    // channel as long as it exists.
    EXPECT_EQ(audio().findFreeChannel(), 20);
    // Out of range.
    for (int bad : {-1, 33}) {
        on3.channel = bad;
        EXPECT_EQ(audio().play(beep, on3), 0) << bad;
    }
    // The count is clamped to the number of channels. With all 32 reserved the automatic choice
    // finds nothing, although 20 and several low channels are idle.
    EXPECT_EQ(audio().reserveChannels(40), 32);
    EXPECT_EQ(audio().findFreeChannel(), 0);
    // A negative count is clamped to 0, which ends the reservation.
    EXPECT_EQ(audio().reserveChannels(-2), 0);
    EXPECT_EQ(audio().reservedChannels(), 0);
}

TEST_F(AudioTest, ASoundEndsInTheFrameItsLengthAndLoopsSay) {
    struct Case {
        double ms;
        int loops;
        long frames;  // after the play until its completion
        double fadeInMs = 0;
        double stopAfterMs = 0;  // a delayed stop due after the end changes nothing
    };
    // 735 samples a frame at 44.1 kHz: 100 ms is exactly 6 frames, 101 ms needs a 7th.
    const Case cases[] = {{100, 0, 6}, {101, 0, 7},     {10, 0, 1},         {100, 2, 18},
                          {50, 1, 6},  {100, 0, 6, 80}, {100, 0, 6, 0, 500}};
    for (const auto& c : cases) {
        AudioHandle s = sound("s", c.ms);
        ASSERT_TRUE(s);
        log.clear();
        long start = frame();
        AudioPlayOptions o;
        o.loops = c.loops;
        o.fadeInMs = c.fadeInMs;
        int ch = audio().play(s, logged("s", o));
        ASSERT_GT(ch, 0);
        if (c.stopAfterMs > 0) audio().stop(ch, c.stopAfterMs);
        // Stops one frame short of the expected end, so a completion that comes early shows in the
        // log. The single frame after it must then bring the completion.
        frames(static_cast<int>(c.frames) - 1);
        EXPECT_TRUE(log.empty()) << c.ms << " ms, loops " << c.loops;
        EXPECT_TRUE(audio().isPlaying(ch));
        frames(1);
        EXPECT_EQ(log, (Log{"s " + std::to_string(start + c.frames) + " end ch" + std::to_string(ch)}))
            << c.ms << " ms, loops " << c.loops;
        EXPECT_FALSE(audio().isPlaying(ch));
        EXPECT_FALSE(audio().isPlaying(s));
        EXPECT_EQ(audio().findFreeChannel(), 1);
        // Thirty more frames carry the last case past its delayed stop: 500 ms is frame 30 after
        // the play, and by now 36 have passed. That stop must not produce a second completion.
        frames(30);
        EXPECT_EQ(log.size(), 1u) << "delivered once";
        // The next case writes the same file with another length, so the old handle is let go
        // before it is loaded again.
        audio().dispose(s);
    }
}

TEST_F(AudioTest, EndlessLoopsAndDurationLimits) {
    AudioHandle s = sound("s", 100);
    AudioPlayOptions forever;
    // A loop count of -1 repeats without end, so only a stop or a duration limit finishes the
    // play.
    forever.loops = -1;
    int a = audio().play(s, logged("forever", forever));
    AudioPlayOptions limited;
    limited.durationMs = 250;  // 15 frames, cut inside the third pass
    limited.loops = -1;
    audio().play(s, logged("limited", limited));
    // No step has been taken since the two plays, so this is the frame in which both began.
    long start = frame();
    frames(600);
    // Reaching the duration limit counts as a natural end and not as a stop. The endless play has
    // gone through 100 passes of 6 frames by now without a completion.
    EXPECT_EQ(log, (Log{"limited " + std::to_string(start + 15) + " end ch2"}));
    EXPECT_TRUE(audio().isPlaying(a));
    audio().stop(a);
    frames(1);
    // The stop came after frame 600, and its completion is delivered by the next step, in frame
    // 601.
    EXPECT_EQ(log.back(), "forever " + std::to_string(start + 601) + " stop ch1");
}

// Five plays are ended in different ways on the same frame. Calls that take effect at once still
// hold their completions back until the next step, and delayed ones complete in the frame in which
// their time is up.
TEST_F(AudioTest, StopsFadesAndDisposalCompleteAsStopped) {
    AudioHandle longOne = sound("long", 5000), other = sound("other", 5000);
    int now = audio().play(longOne, logged("now"));
    int delayed = audio().play(longOne, logged("delayed"));
    int faded = audio().play(longOne, logged("faded"));
    int disposed = audio().play(other, logged("disposed"));
    int disposedToo = audio().play(other, logged("disposedToo"));
    long start = frame();

    // The result is the number of plays the call applied to.
    EXPECT_EQ(audio().stop(now), 1);
    EXPECT_TRUE(log.empty()) << "never from inside the call";
    EXPECT_FALSE(audio().isPlaying(now)) << "but the channel is free at once";
    // 50 ms is 3 frames and the fade of 100 ms is 6. Until then both channels stay busy and count
    // as playing.
    EXPECT_EQ(audio().stop(delayed, 50), 1);
    EXPECT_EQ(audio().fadeOut(faded, 100), 1);
    EXPECT_TRUE(audio().isPlaying(delayed));
    // Disposing of a sound stops the plays made from it, here two of them, and leaves the three
    // plays of the other sound alone.
    audio().dispose(other);
    EXPECT_FALSE(audio().isPlaying(disposed));
    EXPECT_FALSE(audio().isPlaying(disposedToo));
    EXPECT_EQ(audio().name(other), "");
    EXPECT_EQ(audio().play(other), 0) << "a disposed handle plays nothing";

    frames(10);
    auto at = [&](long f) { return std::to_string(start + f); };
    // The three immediate ends share frame 1 and come in the order in which they were caused: the
    // stop first, then the two disposed plays. The delayed stop and the fade follow at frames 3
    // and 6, and all five report a stop.
    EXPECT_EQ(log, (Log{"now " + at(1) + " stop ch" + std::to_string(now),
                        "disposed " + at(1) + " stop ch" + std::to_string(disposed),
                        "disposedToo " + at(1) + " stop ch" + std::to_string(disposedToo),
                        "delayed " + at(3) + " stop ch" + std::to_string(delayed),
                        "faded " + at(6) + " stop ch" + std::to_string(faded)}));
    EXPECT_EQ(audio().stop(now), 0) << "nothing left to stop";
    EXPECT_EQ(audio().stop(0), 0);
}

// A completion belongs to a play and not to a channel number, so ending one play must not touch
// the next one on the same channel.
TEST_F(AudioTest, AReusedChannelKeepsEachPlaysCompletionApart) {
    AudioHandle a = sound("a", 1000), b = sound("b", 100);
    AudioPlayOptions on5;
    on5.channel = 5;
    audio().play(a, logged("a", on5));
    frames(2);
    long start = frame();
    audio().play(b, logged("b", on5));  // replaces a on the same channel
    EXPECT_EQ(audio().handleOn(5), b);
    // 120 frames are 2 s, well past the end that the replaced sound of 1 s would have had. If its
    // old end were still pending, a third line would appear in the log.
    frames(120);
    EXPECT_EQ(log, (Log{"a " + std::to_string(start + 1) + " stop ch5",
                        "b " + std::to_string(start + 6) + " end ch5"}));

    // A completion handler that plays on its own channel again starts a fresh play.
    log.clear();
    int replays = 0;
    // Held in a named std::function so that the lambda can pass itself on by reference. It has to
    // stay alive until the last replay has completed, which the 60 frames below allow for.
    std::function<void(const AudioCompletion&)> again = [&](const AudioCompletion& c) {
        log.push_back("again " + std::to_string(frame()) + (c.completed ? " end" : " stop"));
        // The third completion starts no new play, so the chain ends after three.
        if (++replays < 3) {
            AudioPlayOptions o = on5;
            o.onComplete = again;
            audio().play(b, o);
        }
    };
    on5.onComplete = again;
    start = frame();
    audio().play(b, on5);
    frames(60);
    // A replay started inside a completion counts from that same frame, so the ends lie exactly 6
    // frames apart with no frame lost between them.
    EXPECT_EQ(log, (Log{"again " + std::to_string(start + 6) + " end",
                        "again " + std::to_string(start + 12) + " end",
                        "again " + std::to_string(start + 18) + " end"}));
}

// The play has 12 frames of sound and spends 30 more paused, so its end moves from frame 12 to
// frame 42.
TEST_F(AudioTest, PauseHoldsThePositionAndResumeGoesOn) {
    AudioHandle s = sound("s", 200);  // 12 frames
    int ch = audio().play(s, logged("s"));
    long start = frame();
    frames(3);
    // Positions are in milliseconds, and 3 frames are 50 ms. The result is an optional that is
    // empty when nothing plays on the channel, as the check after the end shows.
    EXPECT_DOUBLE_EQ(*audio().position(ch), 50);
    EXPECT_EQ(audio().pause(ch), 1);
    EXPECT_EQ(audio().pause(ch), 0) << "already paused";
    EXPECT_TRUE(audio().isPaused(ch));
    // A paused play is not playing, whether asked by channel or by handle, although it still
    // occupies its channel.
    EXPECT_FALSE(audio().isPlaying(ch));
    EXPECT_TRUE(audio().isPaused(s));
    EXPECT_FALSE(audio().isPlaying(s));
    frames(30);
    EXPECT_DOUBLE_EQ(*audio().position(ch), 50);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(audio().resume(ch), 1);
    // Like a second pause, a second resume finds nothing to change and counts 0.
    EXPECT_EQ(audio().resume(ch), 0);
    frames(3);
    EXPECT_DOUBLE_EQ(*audio().position(ch), 100);
    frames(6);
    // 3 frames before the pause, 30 in it and 9 after it make 42.
    EXPECT_EQ(log, (Log{"s " + std::to_string(start + 42) + " end ch" + std::to_string(ch)}));
    EXPECT_EQ(audio().position(ch), std::nullopt);

    // All at once.
    int a = audio().play(s), b = audio().play(s);
    EXPECT_EQ(audio().pauseAll(), 2);
    EXPECT_TRUE(audio().isPaused(a) && audio().isPaused(b));
    EXPECT_EQ(audio().resumeAll(), 2);
    EXPECT_TRUE(audio().isPlaying(a) && audio().isPlaying(b));
    EXPECT_EQ(audio().stopAll(), 2);
}

// The end follows from the current position, so each seek or rewind has to move the completion as
// well.
TEST_F(AudioTest, SeekAndRewindMoveThePositionAndTheEnd) {
    AudioHandle s = sound("s", 1000);  // 60 frames
    int ch = audio().play(s, logged("s"));
    long start = frame();
    frames(6);
    // From 900 ms only 100 ms are left, which is 6 frames. After 5 of them the play is one frame
    // from its end when the rewind gives it the full 60 again.
    EXPECT_TRUE(audio().seek(ch, 900));
    EXPECT_DOUBLE_EQ(*audio().position(ch), 900);
    frames(5);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(audio().rewind(ch));
    EXPECT_DOUBLE_EQ(*audio().position(ch), 0);
    // One frame less than the whole length, so the completion is still out.
    frames(59);
    EXPECT_TRUE(log.empty());
    // By handle, and clamped to the length.
    EXPECT_TRUE(audio().seek(s, 5000));
    // The seek to 5000 landed on the end of the sound. The play still exists there, and its
    // completion comes with the next step.
    EXPECT_DOUBLE_EQ(*audio().position(ch), 1000);
    frames(1);
    // 6 frames, then 5, then 59 and the last one make 71.
    EXPECT_EQ(log, (Log{"s " + std::to_string(start + 71) + " end ch" + std::to_string(ch)}));
    EXPECT_FALSE(audio().seek(ch, 10)) << "nothing plays there";
    EXPECT_FALSE(audio().rewind(s));

    // A seek inside a loop keeps the loops left.
    AudioPlayOptions twice;
    twice.loops = 1;
    log.clear();
    ch = audio().play(s, logged("loop", twice));
    start = frame();
    frames(6);
    audio().seek(ch, 500);  // 30 frames left in this pass, then 60 more
    frames(89);
    EXPECT_TRUE(log.empty());
    frames(1);
    // 6 frames before the seek, 30 for the rest of the first pass and 60 for the second make 96.
    // Had the seek used up the loop, the end would have come at frame 36.
    EXPECT_EQ(log, (Log{"loop " + std::to_string(start + 96) + " end ch" + std::to_string(ch)}));
    EXPECT_EQ(audio().seekAll(0), 0);
    EXPECT_EQ(audio().rewindAll(), 0);
}

TEST_F(AudioTest, DurationsOfSoundsAndStreams) {
    EXPECT_DOUBLE_EQ(*audio().duration(sound("quarter", 250)), 250);
    AudioHandle stream = sound("tune", 1500, true);
    ASSERT_TRUE(stream);
    // Streams are compared within 1 ms, while the loaded tone above has to match exactly.
    EXPECT_NEAR(*audio().duration(stream), 1500, 1);
    // Another rate is converted to the device's on loading; the length stays.
    testsupport::writeWav(h.resources / "sounds" / "slow.wav", 400, 22050, 2);
    EXPECT_NEAR(*audio().duration(audio().loadSound("sounds/slow.wav")), 400, 1);
    // An empty handle and an id that was never given out both answer with no value, not with a
    // length of 0.
    EXPECT_EQ(audio().duration(AudioHandle{}), std::nullopt);
    EXPECT_EQ(audio().duration(AudioHandle{9999}), std::nullopt);
}

TEST_F(AudioTest, HandlesKeepTheNameTheyWereLoadedUnder) {
    testsupport::writeWav(h.resources / "sounds" / "door-creak.wav", 20);
    // Without a name of its own a sound takes the file name without folder and extension. The
    // hyphen stays.
    EXPECT_EQ(audio().name(audio().loadSound("sounds/door-creak.wav")), "door-creak");
    // The same file may be loaded under several names, and each handle keeps its own.
    EXPECT_EQ(audio().name(audio().loadSound("sounds/door-creak.wav", "bankSafeLever")), "bankSafeLever");
    EXPECT_EQ(audio().name(audio().loadStream("sounds/door-creak.wav", "theme")), "theme");
    AudioHandle named = audio().loadSound("sounds/door-creak.wav", "hudBack");
    int ch = audio().play(named);
    auto active = audio().activeChannels();
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active[0].channel, ch);
    EXPECT_EQ(active[0].name, "hudBack");
    EXPECT_EQ(active[0].handle, named);
    EXPECT_FALSE(active[0].paused);
}

// One stream handle is played twice at the same time, so each play needs a read position of its
// own. 300 ms are 18 frames and 500 ms are 30.
TEST_F(AudioTest, SeveralStreamsPlayAtOnce) {
    AudioHandle music = sound("music", 300, true), ambience = sound("ambience", 500, true);
    ASSERT_TRUE(music && ambience);
    long start = frame();
    int m1 = audio().play(music, logged("music"));
    int m2 = audio().play(music, logged("musicAgain"));
    int am = audio().play(ambience, logged("ambience"));
    EXPECT_TRUE(audio().isPlaying(m1) && audio().isPlaying(m2) && audio().isPlaying(am));
    frames(10);
    // Sends only the second play back to the start after 10 frames. It ends at 10 + 18 = 28, while
    // the first play of the same handle keeps its end at 18.
    audio().seek(m2, 0);
    frames(40);
    EXPECT_EQ(log, (Log{"music " + std::to_string(start + 18) + " end ch" + std::to_string(m1),
                        "musicAgain " + std::to_string(start + 28) + " end ch" + std::to_string(m2),
                        "ambience " + std::to_string(start + 30) + " end ch" + std::to_string(am)}))
        << "in frame order, each when its own position says";
}

TEST_F(AudioTest, VolumesAreClampedToZeroToOne) {
    const struct {
        // NaN compares false with any bound, so it could slip through a plain minimum and maximum.
        // It has to end up as 0.
        double given, kept;
    } cases[] = {{0.25, 0.25}, {2, 1}, {-1, 0}, {std::numeric_limits<double>::quiet_NaN(), 0}, {1, 1}};
    for (const auto& c : cases) {
        // Nothing plays on channel 7; the volume belongs to the channel and is kept without a
        // play.
        audio().setVolume(7, c.given);
        EXPECT_DOUBLE_EQ(audio().volume(7), c.kept) << c.given;
        audio().setMasterVolume(c.given);
        EXPECT_DOUBLE_EQ(audio().masterVolume(), c.kept) << c.given;
    }
    EXPECT_DOUBLE_EQ(audio().volume(8), 1) << "full until set";
    audio().setVolume(40, 0.5);  // no such channel: nothing happens
    // A channel that does not exist reads 0, while a real one that was not set reads 1.
    EXPECT_DOUBLE_EQ(audio().volume(40), 0);
}

TEST_F(AudioTest, AMissingOrBrokenFileGivesNoHandleAndOneDebugLine) {
    testsupport::writeText(h.resources / "sounds" / "broken.wav", "RIFF....WAVEfmt nonsense");
    testsupport::writeText(h.resources / "sounds" / "brokenToo.wav", "RIFF\x10\0\0\0WAVEdata");
    testsupport::writeText(h.resources / "sounds" / "text.ogg", "not a sound at all");
    // The last field is a text that the line on stderr must contain, so the message names the file
    // or the reason.
    struct Case {
        const char* file;
        bool stream;
        const char* says;
    };
    const Case cases[] = {
        {"sounds/missing.wav", false, "missing"},        {"sounds/broken.wav", false, "broken.wav"},
        {"sounds/text.ogg", false, "text.ogg"},          {"sounds/missing.ogg", true, "missing"},
        {"sounds/brokenToo.wav", true, "brokenToo.wav"}, {"../outside.wav", false, "refused"},
    };
    for (const auto& c : cases) {
        ::testing::internal::CaptureStderr();
        AudioHandle handle = c.stream ? audio().loadStream(c.file) : audio().loadSound(c.file);
        // The second try with the same path must fail too but add no line: the count below covers
        // both loads and allows just one.
        AudioHandle again = c.stream ? audio().loadStream(c.file) : audio().loadSound(c.file);
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(handle) << c.file;
        EXPECT_FALSE(again) << c.file;
        EXPECT_NE(err.find(c.says), std::string::npos) << c.file << ": " << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "once: " << err;
    }
    EXPECT_EQ(audio().play(AudioHandle{}), 0);
    // Stepping on after the failed loads and the empty play must work as usual.
    frames(2);
}

TEST_F(AudioTest, TheMixerDecodesOgg) {
    // SDL_mixer fills its list of decoders when the device is opened, so the questions below mean
    // something only once it is available.
    ASSERT_TRUE(audio().available());
    EXPECT_TRUE(Mix_HasChunkDecoder("OGG"));
    EXPECT_TRUE(Mix_HasChunkDecoder("WAVE"));
}

// SDL_mixer has one device and one set of channels for the whole process, so only one engine can
// own it. The second must not take it over or disturb what the first has loaded.
TEST_F(AudioTest, ASecondEngineInTheProcessRunsSilent) {
    AudioHandle s = sound("s", 100);
    ASSERT_TRUE(s);
    testsupport::Headless second(32, 32);
    ASSERT_TRUE(second.rt);
    ::testing::internal::CaptureStderr();
    // The capture began after the second engine was built, so the one line counted below comes
    // from these calls. The later ones must add nothing to it.
    EXPECT_FALSE(second.rt->audio().available());
    testsupport::writeWav(second.resources / "x.wav", 50);
    EXPECT_FALSE(second.rt->audio().loadSound("x.wav"));
    EXPECT_EQ(second.rt->audio().play(AudioHandle{1}), 0);
    EXPECT_FALSE(second.rt->audio().isPlaying(1));
    second.rt->step();
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_GT(audio().play(s), 0) << "the first engine keeps its sound";
}

// Without any device every call answers quietly after one line.
TEST(AudioWithoutDevice, EveryCallAnswersQuietly) {
    // SDL picks its audio driver by this variable when audio is started, so it is set before the
    // mixer exists. A name that no driver has makes the opening fail.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto dir = testsupport::freshDir("noaudio");
    testsupport::writeWav(dir / "beep.wav", 100);
    platform::Clock clock(true);
    platform::Files files({dir, dir / "docs", dir / "tmp", dir / "cache"});
    ::testing::internal::CaptureStderr();
    {
        // The inner scope ends the mixer before the capture is read, so a line printed while it
        // shuts down would be counted too. The clock and the files it refers to live longer.
        platform::MixerAudio mixer(clock, files);
        Audio& audio = mixer;
        EXPECT_FALSE(audio.available());
        EXPECT_FALSE(audio.loadSound("beep.wav"));
        EXPECT_FALSE(audio.loadStream("beep.wav"));
        EXPECT_EQ(audio.play(AudioHandle{1}), 0);
        EXPECT_EQ(audio.stop(1), 0);
        EXPECT_EQ(audio.pauseAll(), 0);
        EXPECT_FALSE(audio.seek(1, 10));
        // The channel bookkeeping works without a device: channels count as free and volumes are
        // kept.
        EXPECT_EQ(audio.findFreeChannel(), 1);
        audio.setVolume(1, 0.5);
        EXPECT_DOUBLE_EQ(audio.volume(1), 0.5);
        audio.update();
    }
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("no audio device"), std::string::npos) << err;
    // The environment belongs to the whole process, so tests that run later need the dummy driver
    // back.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::filesystem::remove_all(dir);
}

// What reaches the device: the voice's samples through the mixer, silence once stopped.
TEST_F(AudioTest, TheDeviceHearsWhatPlays) {
    AudioHandle s = sound("s", 2000);
    ASSERT_TRUE(audio().available());
    // The hook is a plain function pointer, so its lambda can capture nothing and the counter has
    // to be static. It is atomic because the audio thread adds to it while the test reads it.
    static std::atomic<long> loud{0};
    // A static keeps its value when the test is repeated in one process, so it is cleared first.
    loud = 0;
    Mix_SetPostMix(
        [](void*, Uint8* stream, int len) {
            const auto* samples = reinterpret_cast<const int16_t*>(stream);
            // The length is in bytes, and a 16-bit sample takes two. The threshold below leaves
            // out near-silence.
            for (int i = 0; i < len / 2; ++i)
                if (std::abs(samples[i]) > 1000) ++loud;
        },
        nullptr);
    // The dummy driver mixes on wall time: wait for sound to come (up to 3 s, for a loaded machine),
    // or let what is in flight pass and then listen a while for silence.
    auto heard = [](std::function<void()> what) {
        what();
        long before = loud.load();
        // Ends as soon as one more loud sample is counted. 300 waits of 10 ms give the limit of 3
        // s.
        for (int i = 0; i < 300 && loud.load() == before; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return loud.load() > before;
    };
    auto silent = [](std::function<void()> what) {
        what();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        long before = loud.load();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return loud.load() == before;
    };
    int ch = 0;
    AudioPlayOptions forever;
    // An endless play makes sure that silence comes from the call under test and not from the
    // sound running out. No frame is stepped in this test, so each call has to reach the audio
    // thread by itself.
    forever.loops = -1;
    EXPECT_TRUE(heard([&] { ch = audio().play(s, forever); }));
    EXPECT_TRUE(silent([&] { audio().pause(ch); }));
    EXPECT_TRUE(heard([&] { audio().resume(ch); }));
    EXPECT_TRUE(silent([&] { audio().setMasterVolume(0); }));
    EXPECT_TRUE(heard([&] { audio().setMasterVolume(1); }));
    EXPECT_TRUE(silent([&] { audio().setVolume(ch, 0); }));
    // Full volume again, so that the silence checked next can only be due to the stop.
    audio().setVolume(ch, 1);
    EXPECT_TRUE(silent([&] { audio().stop(ch); }));
    Mix_SetPostMix(nullptr, nullptr);
}

// Plays replaced, stopped, paused, sought, faded and disposed as fast as the main thread can while
// the audio thread mixes them: every voice the mixer calls must still be alive, which a build with
// AddressSanitizer or ThreadSanitizer checks on every buffer.
TEST_F(AudioTest, PlaysComeAndGoWhileTheAudioThreadMixes) {
    std::vector<AudioHandle> sounds = {sound("a", 30), sound("b", 250), sound("c", 90, true)};
    // The third sound is a stream, and the reload below relies on it staying at index 2.
    for (auto s : sounds) ASSERT_TRUE(s);
    static std::atomic<long> buffers{0};
    buffers = 0;
    Mix_SetPostMix([](void*, Uint8*, int) { ++buffers; }, nullptr);
    // The fixed seed repeats the same choices on each run. How they fall between the audio
    // thread's buffers still varies.
    std::mt19937 random(7);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    long completions = 0;
    auto start = std::chrono::steady_clock::now();
    // Enough buffers that the audio thread has run through many plays (a buffer is 23 ms).
    while (buffers.load() < 25 && std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
        for (int i = 0; i < 50; ++i) {
            // Only six channels are used, so calls often meet a play that is already there and
            // replace, stop or seek it.
            int ch = 1 + pick(6);
            switch (pick(8)) {
                case 0:
                case 1: {
                    AudioPlayOptions o;
                    o.channel = ch;
                    // Gives -1, 0 or 1: endless, a single pass or two passes.
                    o.loops = pick(3) - 1;
                    o.fadeInMs = pick(2) * 20;
                    o.onComplete = [&](const AudioCompletion&) { ++completions; };
                    audio().play(sounds[static_cast<size_t>(pick(3))], o);
                    break;
                }
                case 2:
                    audio().stop(ch);
                    break;
                case 3:
                    audio().pause(ch);
                    break;
                case 4:
                    audio().resume(ch);
                    break;
                case 5:
                    // Up to 99 ms, which can lie past the end of the 30 ms sound and so also
                    // exercises the clamping.
                    audio().seek(ch, pick(100));
                    break;
                case 6:
                    audio().fadeOut(ch, 1 + pick(40));
                    break;
                default: {  // a sound let go while it may be playing, and loaded again
                    size_t k = static_cast<size_t>(pick(3));
                    // The name has to be read before the disposal, since a disposed handle has an
                    // empty one. It is also the file's name, which lets the same file be loaded
                    // again.
                    std::string name = audio().name(sounds[k]);
                    audio().dispose(sounds[k]);
                    sounds[k] = k == 2 ? audio().loadStream("sounds/" + name + ".wav")
                                       : audio().loadSound("sounds/" + name + ".wav");
                    ASSERT_TRUE(sounds[k]);
                }
            }
        }
        frames(1);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    audio().stopAll();
    // Delivers the completions of the plays just stopped while the counter they refer to still
    // exists.
    frames(1);
    Mix_SetPostMix(nullptr, nullptr);
    EXPECT_GE(buffers.load(), 25) << "the audio thread mixed while the plays changed";
    EXPECT_GT(completions, 0);
}

// On the wall clock (a window) the end is where the audio thread ran out of samples.
TEST(AudioOnTheWallClock, ASoundEndsWhenItsSamplesRunOut) {
    auto dir = testsupport::freshDir("wallaudio");
    testsupport::writeWav(dir / "beep.wav", 60);
    platform::Clock clock(false);
    platform::Files files({dir, dir / "docs", dir / "tmp", dir / "cache"});
    {
        platform::MixerAudio mixer(clock, files);
        Audio& audio = mixer;
        AudioHandle beep = audio.loadSound("beep.wav");
        ASSERT_TRUE(beep);
        std::vector<AudioCompletion> done;
        AudioPlayOptions o;
        // Two passes of 60 ms, 120 ms in all.
        o.loops = 1;
        o.onComplete = [&](const AudioCompletion& c) { done.push_back(c); };
        double start = clock.now();
        int ch = audio.play(beep, o);
        ASSERT_GT(ch, 0);
        // There is no engine loop here, so the test calls update itself to have the completion
        // delivered. The limit of 3000 ms keeps a missing completion from hanging the test.
        while (done.empty() && clock.now() - start < 3000) {
            audio.update();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_EQ(done.size(), 1u);
        EXPECT_TRUE(done[0].completed);
        EXPECT_EQ(done[0].channel, ch);
        EXPECT_GE(clock.now() - start, 120) << "both passes were heard";
        EXPECT_FALSE(audio.isPlaying(ch));
    }
    std::filesystem::remove_all(dir);
}

// The voice is what the audio thread hears: its samples, loops, seeks and fades.
TEST(AudioVoice, LoopsSeeksAndFadesTheSamples) {
    std::vector<int16_t> samples = {100, 200, 300, 400};  // four mono frames
    const auto* data = reinterpret_cast<const uint8_t*>(samples.data());
    auto read = [](platform::Voice& v, int frames) {
        // Filled with -1 so that a sample the voice did not write stands out. The zeros expected
        // below must therefore have been written as silence.
        std::vector<int16_t> out(static_cast<size_t>(frames), -1);
        v.fill(reinterpret_cast<uint8_t*>(out.data()), frames * 2);
        return out;
    };
    using S = std::vector<int16_t>;
    // The arguments are the data, its length of 8 bytes, 2 bytes a frame, the extra loops and the
    // fade-in in frames.
    platform::Voice once(data, 8, 2, 0, 0);
    EXPECT_EQ(read(once, 3), (S{100, 200, 300}));
    EXPECT_FALSE(once.finished());
    // One frame was left. The rest of the buffer is silence, and only now is the voice finished.
    EXPECT_EQ(read(once, 3), (S{400, 0, 0}));
    EXPECT_TRUE(once.finished());

    platform::Voice twice(data, 8, 2, 1, 0);
    EXPECT_EQ(read(twice, 10), (S{100, 200, 300, 400, 100, 200, 300, 400, 0, 0}));

    platform::Voice seeking(data, 8, 2, -1, 0);
    seeking.seek(2);
    EXPECT_EQ(read(seeking, 6), (S{300, 400, 100, 200, 300, 400}));
    EXPECT_FALSE(seeking.finished()) << "forever";
    seeking.seek(99);  // clamped to the end, then the loop goes on
    EXPECT_EQ(read(seeking, 2), (S{100, 200}));

    platform::Voice fading(data, 8, 2, -1, 4);
    // The gain rises by a quarter a frame from 0: 100 x 0, 200 x 1/4, 300 x 2/4 and 400 x 3/4 give
    // 0, 50, 150 and 300.
    EXPECT_EQ(read(fading, 4), (S{0, 50, 150, 300}));
    fading.fadeOut(2);
    // The loop is back at the first frame. The gain falls from 1 to 1/2 and then stays 0: 100 x 1,
    // 200 x 1/2, then silence.
    EXPECT_EQ(read(fading, 4), (S{100, 100, 0, 0}));
}

}  // namespace
