/*
 * Keeps two tables looked up by name: the methods a script offers to its layout, and the factories
 * that make the scripts. A new script comes from the registry under the key that moduleNameFor
 * builds, and callMethod then runs its methods by name.
 */
#include "adventure/sceneScript.h"

#include "adventure/safeLookup.h"

namespace adventure {

void SceneScript::setMethod(const std::string& name, Method method) {
    // An empty function is never stored, so callMethod can invoke whatever it finds.
    if (method)
        methods_[name] = std::move(method);
    else
        methods_.erase(name);
}

bool SceneScript::callMethod(const std::string& name, Element& source, const nlohmann::json& event) {
    auto it = methods_.find(name);
    if (it == methods_.end()) return false;
    // A copy: the method may replace or remove itself while it runs.
    Method method = it->second;
    method(source, event);
    return true;
}

void SceneScriptRegistry::add(const std::string& moduleName, SceneScriptFactory factory) {
    factories_[moduleName] = std::move(factory);
}

bool SceneScriptRegistry::has(const std::string& moduleName) const {
    return factories_.count(moduleName) != 0;
}

std::unique_ptr<SceneScript> SceneScriptRegistry::create(const std::string& moduleName) const {
    auto it = factories_.find(moduleName);
    // An entry with an empty factory still counts for has() but yields null here, as calling an
    // empty std::function throws.
    if (it == factories_.end() || !it->second) return nullptr;
    return safeLookup<std::unique_ptr<SceneScript>>(reported_, "scene script", moduleName, it->second);
}

std::string SceneScriptRegistry::moduleNameFor(const std::string& sceneName,
                                               const std::optional<std::string>& scriptPath) {
    if (scriptPath && !scriptPath->empty()) return *scriptPath;
    return "game/content/layouts/" + sceneName + "/scene";
}

}  // namespace adventure
