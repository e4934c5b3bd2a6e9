#pragma once
// What the content says about music and sound areas: the three tables read from "musicAreas.dat",
// "soundAreas.dat" and "soundAreaScenes.dat", how an area walks its list, and in which scenes a
// sound area belongs.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Random;
}

namespace adventure::areas {

using json = nlohmann::json;

struct Type {
    static constexpr const char* Sequential = "sequential";
    static constexpr const char* Random = "random";
    static constexpr const char* Simultaneous = "simultaneous";
};

inline constexpr const char* kMusicAreasFile = "game/content/data/musicAreas.dat";
inline constexpr const char* kSoundAreasFile = "game/content/data/soundAreas.dat";
inline constexpr const char* kSoundAreaScenesFile = "game/content/data/soundAreaScenes.dat";
// In the documents folder: the name of the front end's music area, when a player's copy names one.
inline constexpr const char* kFrontendMusicAreaFile = "frontendMusicArea.dat";

// The names of a definition's list, in order. A non-text entry keeps its place and plays nothing,
// so positions stay those of the data.
std::vector<std::string> textList(const json& list);

// Lays the default branch's entries and then the branch's over `table`, key by key. Entries that
// neither names stay: an area of an earlier branch is still defined after a change of branch.
void mergeInto(json& table, const json& file, const std::string& branch);

// The position (from 1) to play after `current` in a list of `count`; 0 names nothing. An unknown
// type keeps the position, so it never leaves 0.
int nextIndex(const std::string& type, int count, int current, platform::Random& random);

// What the should-be-playing rule asks of the game.
struct SceneView {
    bool inFrontEnd = false;
    std::optional<std::string> alias;  // of the scene asked about
    // A scene flag: the flag's name and the alias of the scene it belongs to (absent: the current).
    std::function<json(const std::string&, const std::optional<std::string>&)> flag;
};

// Whether the sound area `area` plays in the scene: never in the front end, "global" everywhere
// else, otherwise when the scene's list names it, or failing that when the first condition about
// it holds (the flag equals the condition's value, same type; no value means an unset flag).
bool shouldBePlaying(const std::string& area, const json& soundAreaScenes, const SceneView& scene);

}  // namespace adventure::areas
