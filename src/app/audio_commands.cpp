/*
 * Lets a script check by name which sounds are heard, and writes the channel list as JSON. Both
 * expect commands come from one handler, which gathers the sound's channels, looks for one that is
 * not paused, and compares that with the expectation. A paused sound counts as not playing.
 */
#include "app/audio_commands.h"

#include "platform/app/runtime.h"

namespace app {

namespace {

// The channels on which the sound of that name plays or is paused.
std::vector<platform::AudioChannelState> channelsOf(const platform::Audio& audio, const std::string& sound) {
    std::vector<platform::AudioChannelState> out;
    // Paused channels are kept on purpose, so that a failed expectPlaying can tell a paused sound
    // from one that is absent.
    for (auto& c : audio.activeChannels())
        if (c.name == sound) out.push_back(c);
    return out;
}

}  // namespace

void registerAudioCommands(ScriptPlayer& player) {
    for (bool wanted : {true, false}) {
        player.registerCommand(wanted ? "expectPlaying" : "expectNotPlaying", {{{"SOUND", ArgKind::Word}}},
                               [wanted](ScriptContext& ctx, const ScriptCommand& c) {
                                   if (!ctx.runtime()) return Step::fail("no engine to listen to");
                                   const std::string& sound = c.text(0);
                                   auto channels = channelsOf(ctx.runtime()->audio(), sound);
                                   auto playing = std::find_if(channels.begin(), channels.end(),
                                                               [](auto& s) { return !s.paused; });
                                   if ((playing != channels.end()) == wanted) return Step::next();
                                   // Reaching this point with wanted false means a playing channel
                                   // was found, so the iterator is valid to read.
                                   if (!wanted)
                                       return Step::fail("sound " + sound + " is playing on channel " +
                                                         std::to_string(playing->channel));
                                   // Here nothing is playing, so whatever channels remain are
                                   // paused ones.
                                   if (!channels.empty())
                                       return Step::fail("sound " + sound + " is paused on channel " +
                                                         std::to_string(channels.front().channel));
                                   return Step::fail("sound " + sound + " is not playing");
                               });
    }
}

nlohmann::json dumpChannels(const platform::Audio& audio) {
    nlohmann::json out = nlohmann::json::array();
    for (auto& c : audio.activeChannels())
        out.push_back({{"channel", c.channel}, {"sound", c.name}, {"paused", c.paused}});
    return out;
}

}  // namespace app
