// The scripted player's audio expectations, played on a headless engine on which the test itself
// loads and plays the sounds.
#include <gtest/gtest.h>

#include "app/script.h"
#include "support/headless.h"
#include "support/wav.h"

namespace {

using platform::AudioHandle;

// The outcome of one script, copied out of the player, which lives only as long as play() does.
struct Played {
    int exitCode;
    int line;  // of the failure, 0 without one
    std::string message;
};

class ScriptAudio : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(h.rt);
        testsupport::writeWav(h.resources / "sounds" / "beep.wav", 100);  // 6 frames
        beep = h.rt->audio().loadSound("sounds/beep.wav");
        ASSERT_TRUE(beep);
    }
    // Plays a script on the fixture's engine for at most 200 frames, so one that never ends shows
    // up as a nonzero exit code instead of hanging the test.
    Played play(const std::string& script) {
        app::ScriptPlayer player;
        auto error = player.parse(script, "s.txt");
        EXPECT_FALSE(error) << error->text();
        player.attach(*h.rt);
        // Stepped by hand: the runtime stays asked to quit after the first script ends.
        for (int i = 0; i < 200 && !player.finished() && !player.failure(); ++i) h.rt->step();
        // The player is a local, so the runtime must not keep a hook to it after the return.
        h.rt->setFrameHook(nullptr);
        auto& f = player.failure();
        return {player.exitCode(), f ? f->line : 0, f ? f->message : ""};
    }
    testsupport::Headless h{64, 64};
    AudioHandle beep;
};

TEST_F(ScriptAudio, ExpectationsFollowWhatPlays) {
    h.rt->audio().play(beep);
    Played p = play("expectPlaying beep\nexpectNotPlaying other\nwait 100\nexpectNotPlaying beep\n");
    EXPECT_EQ(p.exitCode, 0) << p.message;
}

TEST_F(ScriptAudio, AWrongExpectationExitsOneNamingItsLine) {
    struct Case {
        std::string script;
        bool paused;
        int line;
        std::string message;
    };
    // In the second case the waits add up to 1 + 6 = 7 frames, one more than the sound lasts. The
    // last case shows that a paused sound counts as not playing, yet gets a message of its own.
    const Case cases[] = {
        {"expectNotPlaying beep", false, 1, "sound beep is playing on channel 1"},
        {"wait 10\nexpectPlaying beep\nwait 100\nexpectPlaying beep", false, 4, "sound beep is not playing"},
        {"expectPlaying other", false, 1, "sound other is not playing"},
        {"expectNotPlaying beep\nexpectPlaying beep", true, 2, "sound beep is paused on channel 1"},
    };
    for (const auto& c : cases) {
        int ch = h.rt->audio().play(beep);
        if (c.paused) h.rt->audio().pause(ch);
        Played p = play(c.script);
        EXPECT_EQ(p.exitCode, 1) << c.script;
        EXPECT_EQ(p.line, c.line) << c.script;
        EXPECT_EQ(p.message, c.message) << c.script;
        // Frees the channel, so that the next case's sound is on channel 1 again, as the messages
        // expect.
        h.rt->audio().stopAll();
    }
}

TEST(ScriptAudioParse, TheSoundIsRequired) {
    app::ScriptPlayer player;
    auto error = player.parse("wait 1\nexpectPlaying\n", "s.txt");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->line, 2);
}

}  // namespace
