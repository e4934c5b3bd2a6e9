// The groups' levels: set on every channel of the group, announced, kept as flags of the slot,
// restored when a slot is loaded and put back to the defaults on a reset.
#include <gtest/gtest.h>

#include <optional>

#include "audio_support.h"

namespace {

using adventure::ChannelGroup;
using audiotest::AudioWorld;
using audiotest::Callbacks;
using nlohmann::json;

// A flag that is missing or not a number gives nullopt, so a test can tell "no level stored" from
// a stored level of 0.
std::optional<double> flagOf(const char* group) {
    json v = Callbacks::Game_GetFlag(std::string("audio-volume-") + group);
    return v.is_number() ? std::optional(v.get<double>()) : std::nullopt;
}

TEST(AudioVolumes, ALevelReachesItsGroupsChannelsThenTheBusThenTheFlag) {
    AudioWorld a;
    a.game->load(2);
    // Loading a slot announces a level for each group, so the list is emptied here and the checks
    // below see only the change under test.
    a.volumeEvents.clear();
    std::vector<std::string> order;
    // The listener reads the voice flag while the volume event is being delivered. That shows
    // whether the flag is written before or after the announcement.
    auto l = adventure::listenToAdventureEvents(a.w.rt().events(), [&](const adventure::AdventureEvent& e) {
        if (e.is("audio", "volumeSet"))
            order.push_back("event, flag " + Callbacks::Game_GetFlag("audio-volume-voice").dump());
        if (e.is("flag", "set")) order.push_back("flag set");
    });
    Callbacks::Audio_SetVoiceVolume(0.25);
    a.w.rt().events().removeListener(l);
    // The slot holds nothing for voice, so loading left it at 0.5. The event still finds that old
    // value, and only then does the flag change to 0.25. A listener that needs the new level must
    // take it from the event.
    EXPECT_EQ(order, (std::vector<std::string>{"event, flag 0.5", "flag set"}));
    EXPECT_EQ(a.volumeEvents, (std::vector<json>{{{"channelGroup", "voice"}, {"level", 0.25}}}));
    EXPECT_EQ(flagOf("voice"), 0.25);
    for (int c : {11, 14}) EXPECT_DOUBLE_EQ(a.engine().volume(c), 0.25) << c;
    // Channels 10 and 15 sit just outside the voice channels checked above and keep 0.5, so the
    // change does not spill into its neighbours.
    EXPECT_DOUBLE_EQ(a.engine().volume(10), 0.5);
    EXPECT_DOUBLE_EQ(a.engine().volume(15), 0.5);
}

// One row of the load test. In the last row music has a default of 0.2 and a flag of 0.7 and plays
// at 0.7, voice has only its flag of 0.1, and sound has neither and gets 0.5.
struct LoadCase {
    const char* what;
    json defaults;  // the configured defaultVolumes, or null
    json stored;    // flags the slot holds, by group
    double sound, music, voice;
};

TEST(AudioVolumes, LoadingASlotAppliesItsFlagsElseTheDefaultsElseOneHalf) {
    const LoadCase cases[] = {
        {"nothing stored or configured", nullptr, json::object(), 0.5, 0.5, 0.5},
        {"configured defaults", {{"sound", 0.8}, {"music", 0.2}}, json::object(), 0.8, 0.2, 0.5},
        {"stored flags win", {{"music", 0.2}}, {{"music", 0.7}, {"voice", 0.1}}, 0.5, 0.7, 0.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        json gameData = json::object();
        // Without defaults the audio section is left out altogether, rather than written with a
        // null in it.
        if (!c.defaults.is_null()) gameData["audio"] = {{"defaultVolumes", c.defaults}};
        AudioWorld a(gameData);
        a.game->load(4);
        for (auto it = c.stored.begin(); it != c.stored.end(); ++it)
            Callbacks::Game_SetFlag("audio-volume-" + it.key(), it.value());
        // The flags have to be saved before the second load, which is the one being tested.
        a.game->save(true);
        a.volumeEvents.clear();

        a.game->load(4);
        ASSERT_EQ(a.volumeEvents.size(), 3u);
        // Gathering the levels by group leaves the order of the announcements open. With exactly
        // three events and three expected keys, no group can be announced twice.
        std::map<std::string, double> announced;
        for (auto& e : a.volumeEvents) announced[e["channelGroup"]] = e["level"];
        EXPECT_EQ(announced, (std::map<std::string, double>{
                                 {"sound", c.sound}, {"music", c.music}, {"voice", c.voice}}));
        EXPECT_EQ(flagOf("sound"), c.sound);
        EXPECT_EQ(flagOf("music"), c.music);
        EXPECT_EQ(flagOf("voice"), c.voice);
        EXPECT_EQ(Callbacks::Audio_GetMusicVolume(), c.music);
        // One channel stands for each group: 1 for music, 12 for voice and 32 for sound.
        EXPECT_DOUBLE_EQ(a.engine().volume(1), c.music);
        EXPECT_DOUBLE_EQ(a.engine().volume(12), c.voice);
        EXPECT_DOUBLE_EQ(a.engine().volume(32), c.sound);
    }
}

TEST(AudioVolumes, AResetPlaysAtTheDefaultsAndLeavesNoFlags) {
    for (bool configured : {false, true}) {
        SCOPED_TRACE(configured ? "music configured at 0.3" : "nothing configured");
        json gameData = json::object();
        if (configured) gameData["audio"] = {{"defaultVolumes", {{"music", 0.3}}}};
        AudioWorld a(gameData);
        a.game->load(1);
        // Both levels are moved well away from any default, so a reset that did nothing would fail
        // the checks below.
        Callbacks::Audio_SetMusicVolume(0.9);
        Callbacks::Audio_SetSoundVolume(0.9);
        a.volumeEvents.clear();
        a.game->reset();
        EXPECT_EQ(a.volumeEvents.size(), 3u);
        EXPECT_DOUBLE_EQ(a.engine().volume(1), configured ? 0.3 : 0.5);
        // Only music is ever configured here, so sound goes back to 0.5 in both rounds.
        EXPECT_DOUBLE_EQ(a.engine().volume(20), 0.5);
        // The slot is cleared after the reset's announcement: the readers fall back to the
        // configuration, or to nothing.
        EXPECT_FALSE(flagOf("music"));
        // With nothing configured the getter has no value to give, although the channels play at
        // 0.5. Callers must be ready for an empty result.
        EXPECT_EQ(Callbacks::Audio_GetMusicVolume(), configured ? std::optional(0.3) : std::nullopt);
        EXPECT_EQ(Callbacks::Audio_GetSoundVolume(), std::nullopt);
    }
}

TEST(AudioVolumes, TheMusicIsLoweredForAMomentAndPutBack) {
    AudioWorld a;
    a.game->load(1);
    Callbacks::Audio_SetMusicVolume(0.8);
    Callbacks::Audio_ReduceMusicVolumeByFactor();  // no factor: the level stays, and is kept
    EXPECT_EQ(Callbacks::Audio_GetMusicVolume(), 0.8);
    EXPECT_EQ(Callbacks::Game_GetFlag("music-originalVolume"), json(0.8));
    // 0.8 * 0.25 gives 0.2. Scaling by a power of two is exact in binary, so the plain comparison
    // below holds.
    Callbacks::Audio_ReduceMusicVolumeByFactor(0.25);
    EXPECT_EQ(Callbacks::Audio_GetMusicVolume(), 0.2);
    EXPECT_DOUBLE_EQ(a.engine().volume(3), 0.2);
    // The level returns to the 0.8 kept under "music-originalVolume", not to a configured default.
    Callbacks::Audio_ResetMusicVolumeToNormal();
    EXPECT_EQ(Callbacks::Audio_GetMusicVolume(), 0.8);

    // With no kept level to go back to, the reset goes to full volume, 1.0, and not to the 0.8
    // that was playing.
    Callbacks::Game_SetFlag("music-originalVolume", nullptr);
    Callbacks::Audio_ResetMusicVolumeToNormal();
    EXPECT_EQ(Callbacks::Audio_GetMusicVolume(), 1.0);
}

}  // namespace
