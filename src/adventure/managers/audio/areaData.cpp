/*
 * Holds the rules for music and sound areas as plain functions that keep no state of their own.
 * The tables are built by laying branch data over what is already there, the next track comes from
 * the list type and the current position, and a scene's list decides whether a sound area belongs
 * in it.
 */
#include "adventure/managers/audio/areaData.h"

#include "adventure/managers/branch/branchData.h"
#include "adventure/utils.h"
#include "platform/system/random.h"

namespace adventure::areas {

std::vector<std::string> textList(const json& list) {
    std::vector<std::string> out;
    if (!list.is_array()) return out;
    for (const json& entry : list)
        out.push_back(entry.is_string() ? entry.get<std::string>() : std::string());
    return out;
}

void mergeInto(json& table, const json& file, const std::string& branch) {
    if (!table.is_object()) table = json::object();
    json merged = branchData::merged(file, branch);
    if (!merged.is_object()) return;
    // Whole values are replaced, never joined: a definition the file names again loses the fields
    // that only its older version had.
    for (auto it = merged.begin(); it != merged.end(); ++it) table[it.key()] = it.value();
}

int nextIndex(const std::string& type, int count, int current, platform::Random& random) {
    if (count <= 0) return 0;
    // With a count of 3 the positions run 0, 1, 2, 3, 1; a position past the end also returns to
    // 1.
    if (type == Type::Sequential) return current >= count ? 1 : current + 1;
    if (type == Type::Random) {
        // With a single entry the loop below could never draw anything but 1 and, from position 1,
        // would not end.
        if (count == 1) return 1;
        int next = current;
        while (next == current) next = static_cast<int>(random.between(1, count));
        return next;
    }
    return current;
}

namespace {

// Exactly the same value and type: 1 and 1.0 are the same number, "1" is not 1, and a list or a
// record never matches.
bool sameValue(const json& flag, const json& wanted) {
    if (flag.is_structured() || wanted.is_structured()) return false;
    // Compared as doubles because the library gives 1 and 1.0 different types, which the type test
    // below would refuse.
    if (flag.is_number() && wanted.is_number()) return flag.get<double>() == wanted.get<double>();
    return flag.type() == wanted.type() && flag == wanted;
}

}  // namespace

bool shouldBePlaying(const std::string& area, const json& soundAreaScenes, const SceneView& scene) {
    if (scene.inFrontEnd) return false;
    if (area == "global") return true;
    if (!scene.alias) return false;
    const json& list = Utils::member(soundAreaScenes, *scene.alias);
    if (!list.is_array()) return false;
    for (const json& entry : list)
        if (entry.is_string() && entry.get<std::string>() == area) return true;
    // A second pass, so a plain name anywhere in the list wins over a condition that stands before
    // it.
    for (const json& entry : list) {
        if (!entry.is_object()) continue;
        const json& about = Utils::member(entry, "area");
        if (!about.is_string() || about.get<std::string>() != area) continue;
        const json& flag = Utils::member(entry, "flag");
        if (!flag.is_string() || !scene.flag) return false;
        const json& of = Utils::member(entry, "scene");
        std::optional<std::string> sceneOf;
        if (of.is_string()) sceneOf = of.get<std::string>();
        // The first condition about the area decides; later ones about the same area are not
        // looked at.
        return sameValue(scene.flag(flag.get<std::string>(), sceneOf), Utils::member(entry, "value"));
    }
    return false;
}

}  // namespace adventure::areas
