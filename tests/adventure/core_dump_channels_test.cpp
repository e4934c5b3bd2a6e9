// The scripted player's `dump` lists the audio channels that play, with the names the sounds were
// loaded under.
#include <gtest/gtest.h>

#include "adventure/core_support.h"
#include "app/game_commands.h"
#include "support/wav.h"

namespace {

using coretest::json;

TEST(DumpChannels, ListsThePlayingAndPausedChannelsByName) {
    coretest::GameWorld w;
    auto& game = w.start(coretest::withoutScenes());
    auto& audio = w.rt().audio();
    testsupport::writeWav(w.engine.resources / "sounds" / "tone.wav", 1000);
    auto music = audio.loadStream("sounds/tone.wav", "theme");
    // Loaded without a name, so the dump shows the file's name without its extension.
    auto effect = audio.loadSound("sounds/tone.wav");
    ASSERT_TRUE(music && effect);
    // Plays that name no channel now start at 15, while channel 2 stays open to the explicit
    // request. The paused effect keeps 15, so the next play gets 16.
    audio.reserveChannels(14);
    platform::AudioPlayOptions on2;
    on2.channel = 2;
    audio.play(music, on2);
    int fx = audio.play(effect);
    audio.pause(fx);
    audio.play(effect, {});
    audio.stop(audio.play(effect));  // a stopped play is not listed

    std::filesystem::path file = w.engine.resources / "state.json";
    app::ScriptPlayer player;
    app::registerGameCommands(player, game);
    ASSERT_FALSE(player.parse("dump " + file.string(), "s.txt"));
    player.attach(w.rt());
    w.frames(2);
    // The player is destroyed before the world, so the frame hook is taken off once its script has
    // run.
    w.rt().setFrameHook(nullptr);
    ASSERT_TRUE(player.finished()) << (player.failure() ? player.failure()->text() : "");
    json state = json::parse(coretest::readText(file));
    EXPECT_EQ(state["channels"], json::parse(R"([
        {"channel": 2, "sound": "theme", "paused": false},
        {"channel": 15, "sound": "tone", "paused": true},
        {"channel": 16, "sound": "tone", "paused": false}
    ])"));
    audio.stopAll();
    // With nothing playing the key is still there and holds an empty list, so a reader need not
    // handle null.
    EXPECT_EQ(app::dumpGame(game)["channels"], json::array());
}

}  // namespace
