/*
 * Builds two lookup tables from the parsed scene data and answers alias questions from them. A
 * rebuild empties both tables, copies the "default" section in and then lays the current branch
 * over it, so the order of the merges decides which entry wins. The lookups read only these
 * tables, so they show the branch of the last rebuild. Flag keys are formed separately, without
 * the tables.
 */
#include "adventure/managers/scene/aliases.h"

namespace adventure {
namespace {

void mergeSection(const nlohmann::json& data, const std::string& branch, const char* key,
                  std::map<std::string, std::string>& into) {
    if (!data.is_object()) return;
    auto section = data.find(branch);
    if (section == data.end() || !section->is_object()) return;
    auto map = section->find(key);
    if (map == section->end() || !map->is_object()) return;
    // Copies entry by entry, so a key the branch leaves out keeps its default value.
    for (auto it = map->begin(); it != map->end(); ++it) {
        if (it.value().is_string()) into[it.key()] = it.value().get<std::string>();
    }
}

}  // namespace

void SceneAliases::rebuild(const nlohmann::json& data, const std::string& branch) {
    aliases_.clear();
    names_.clear();
    mergeSection(data, "default", "aliases", aliases_);
    mergeSection(data, "default", "names", names_);
    if (branch != "default") {
        mergeSection(data, branch, "aliases", aliases_);
        mergeSection(data, branch, "names", names_);
    }
}

// Scans by value because the map is keyed by alias.
std::optional<std::string> SceneAliases::aliasOf(const std::string& sceneName) const {
    for (const auto& [alias, name] : aliases_) {
        if (name == sceneName) return alias;
    }
    return std::nullopt;
}

std::optional<std::string> SceneAliases::sceneOf(const std::string& alias) const {
    auto it = aliases_.find(alias);
    if (it == aliases_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> SceneAliases::verboseKeyOf(const std::string& alias) const {
    auto it = names_.find(alias);
    if (it == names_.end()) return std::nullopt;
    return it->second;
}

std::string sceneFlagKey(const std::string& alias, const std::string& flag, const std::string& branch) {
    if (branch.empty() || branch == "default") return alias + "-" + flag;
    return alias + "-" + branch + "-" + flag;
}

}  // namespace adventure
