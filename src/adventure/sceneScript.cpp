#include "adventure/sceneScript.h"

#include "adventure/safeLookup.h"

namespace adventure {

void SceneScriptRegistry::add(const std::string& moduleName, SceneScriptFactory factory) {
    factories_[moduleName] = std::move(factory);
}

bool SceneScriptRegistry::has(const std::string& moduleName) const {
    return factories_.count(moduleName) != 0;
}

std::unique_ptr<SceneScript> SceneScriptRegistry::create(const std::string& moduleName) const {
    auto it = factories_.find(moduleName);
    if (it == factories_.end() || !it->second) return nullptr;
    return safeLookup<std::unique_ptr<SceneScript>>(reported_, "scene script", moduleName, it->second);
}

std::string SceneScriptRegistry::moduleNameFor(const std::string& sceneName,
                                               const std::optional<std::string>& scriptPath) {
    if (scriptPath && !scriptPath->empty()) return *scriptPath;
    return "game/content/layouts/" + sceneName + "/scene";
}

}  // namespace adventure
