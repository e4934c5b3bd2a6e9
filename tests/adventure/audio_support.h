#pragma once
// A headless game whose content folder holds a few tones, registered with the audio manager, and a
// recorder of its "volumeSet" announcements.
#include <string>
#include <vector>

#include "adventure/callbacks.h"
#include "adventure/managers/audio/core.h"
#include "core_support.h"
#include "support/wav.h"

namespace audiotest {

using adventure::Callbacks;
using nlohmann::json;

struct AudioWorld {
    coretest::GameWorld w;
    adventure::Game* game = nullptr;
    std::vector<json> volumeEvents;  // {channelGroup, level} in order
    platform::ListenerId listener = 0;

    // `gameData` is the default branch's part of "game.dat"; `dataFiles` maps other files of the
    // content's "data/" folder to what they hold.
    explicit AudioWorld(const json& gameData = json::object(), const json& dataFiles = json::object())
        : w(json::object(), json{{"default", gameData}}) {
        for (auto it = dataFiles.begin(); it != dataFiles.end(); ++it)
            testsupport::writeText(w.engine.resources / "game/content/data" / it.key(), it.value().dump());
        tone("sounds/fx.wav", 500);
        tone("sounds/short.wav", 200);
        tone("sounds/long.wav", 1000);
        tone("streams/theme.wav", 2000);
        game = &w.start(coretest::withoutScenes());
        Callbacks::Audio_RegisterSound("fx", "fx.wav");
        Callbacks::Audio_RegisterSound("other", "long.wav");
        Callbacks::Audio_RegisterStream("theme", "theme.wav");
        Callbacks::Audio_RegisterStream("song", "theme.wav");
        listener =
            adventure::listenToAdventureEvents(w.rt().events(), [this](const adventure::AdventureEvent& e) {
                if (e.is("audio", "volumeSet")) volumeEvents.push_back(e.payload);
            });
    }
    ~AudioWorld() { w.rt().events().removeListener(listener); }

    void tone(const std::string& underContent, double ms) {
        testsupport::writeWav(w.engine.resources / "game/content" / underContent, ms);
    }
    platform::Audio& engine() { return w.rt().audio(); }
    adventure::Audio& manager() { return *game->getManager<adventure::Audio>("audio"); }
    // The name of what plays (or is paused) on a channel; "" when idle.
    std::string on(int channel) { return engine().name(engine().handleOn(channel)); }
    void frames(int n) { w.frames(n); }
};

}  // namespace audiotest
