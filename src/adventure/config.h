#pragma once
// The configuration: every top-level section of "game/config", with the `game` section replaced
// by the branch-keyed "game.dat" merged for the current branch and rebuilt when the branch changes.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/events.h"
#include "platform/core/files.h"

namespace adventure {

class Config {
  public:
    using json = nlohmann::json;
    static constexpr const char* kConfigFile = "game/config";
    static constexpr const char* kGameDataFile = "game/content/data/game.dat";
    static constexpr double kDefaultSceneTransitionTime = 500;

    // `branch` answers the current branch at the moment of each rebuild.
    Config(const platform::Files& files, platform::EventBus& bus, std::function<std::string()> branch);
    ~Config();
    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;

    // A top-level section, `game` or `sceneTransitionTime`; null when absent.
    const json& getValue(const std::string& key) const;
    // The section under key, made an empty object first when it is missing or no object.
    json& section(const std::string& key);
    // The value under key for changing in place; null when absent.
    json* find(const std::string& key);
    const json& game() const { return getValue("game"); }
    const json& gameData() const { return gameData_; }
    double sceneTransitionTime() const { return sceneTransitionTime_; }
    const json& values() const { return values_; }

    // Replaces the `game` section by a fresh merge for the current branch; values written into the
    // old section are gone.
    void rebuildGameSection();

  private:
    std::function<std::string()> branch_;
    platform::EventBus& bus_;
    platform::ListenerId listener_ = 0;
    json values_ = json::object();
    json gameData_ = json::object();
    double sceneTransitionTime_ = kDefaultSceneTransitionTime;
};

}  // namespace adventure
