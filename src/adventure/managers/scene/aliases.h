#pragma once
// The maps of "scenes.dat" for one branch: alias to scene name and alias to the text key of the
// scene's verbose name, the current branch's entries laid over the default's.
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace adventure {

class SceneAliases {
  public:
    // `data` is the whole file, keyed by branch; anything malformed counts as empty.
    void rebuild(const nlohmann::json& data, const std::string& branch);

    // The first alias (in alias order) that stands for this scene name.
    std::optional<std::string> aliasOf(const std::string& sceneName) const;
    std::optional<std::string> sceneOf(const std::string& alias) const;
    std::optional<std::string> verboseKeyOf(const std::string& alias) const;
    const std::map<std::string, std::string>& aliases() const { return aliases_; }

  private:
    std::map<std::string, std::string> aliases_, names_;
};

// The key of a scene-scoped flag: alias-flag, or alias-branch-flag off the default branch.
std::string sceneFlagKey(const std::string& alias, const std::string& flag, const std::string& branch);

}  // namespace adventure
