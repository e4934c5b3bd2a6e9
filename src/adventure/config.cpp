/*
 * Loads two JSON files once at construction and answers later lookups from memory. The constructor
 * stores the config values first, merges the game data over the `game` key, and only then reads
 * the transition time from that merged section. A bus listener repeats the merge when a branch is
 * set, while the transition time stays as first read.
 */
#include "adventure/config.h"

#include "adventure/adventureEvent.h"
#include "adventure/managers/branch/branchData.h"
#include "adventure/utils.h"

namespace adventure {

using json = nlohmann::json;

Config::Config(const platform::Files& files, platform::EventBus& bus, std::function<std::string()> branch)
    : branch_(std::move(branch)), bus_(bus) {
    json config = Utils::readInJson(files, kConfigFile);
    if (config.is_object()) {
        values_ = std::move(config);
    } else if (!config.is_null()) {
        platform::debugLog(std::string(kConfigFile) + " is not a JSON object; ignored");
    }
    json data = Utils::readInJson(files, kGameDataFile);
    if (data.is_object()) gameData_ = std::move(data);
    rebuildGameSection();
    listener_ = listenToAdventureEvents(bus_, [this](const AdventureEvent& e) {
        if (e.is("branch", "set")) rebuildGameSection();
    });
    // The status bar and multitouch switches have nothing to act on on a desktop.
    json t = Utils::member(game(), "sceneTransitionTime");
    sceneTransitionTime_ = t.is_number() ? t.get<double>() : kDefaultSceneTransitionTime;
    // Stored under its own key too, so getValue finds it; a missing or non-numeric time becomes
    // 500 in both places.
    values_["sceneTransitionTime"] = t.is_number() ? t : json(500);
}

// The listener captures `this`, so it must not outlive the object.
Config::~Config() { bus_.removeListener(listener_); }

const json& Config::getValue(const std::string& key) const { return Utils::member(values_, key); }

json& Config::section(const std::string& key) {
    json& s = values_[key];
    if (!s.is_object()) s = json::object();
    return s;
}

json* Config::find(const std::string& key) {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &*it;
}

void Config::rebuildGameSection() {
    values_["game"] = branchData::merged(gameData_, branch_ ? branch_() : std::string(branchData::kDefault));
}

}  // namespace adventure
