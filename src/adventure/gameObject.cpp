/*
 * Turns a data record into fields that can be looked up by name, and builds objects through the
 * factory registered under their name.
 */
#include "adventure/gameObject.h"

#include "adventure/safeLookup.h"

namespace adventure {

GameObject::GameObject(const json& params) {
    if (!params.is_object()) return;
    for (auto it = params.begin(); it != params.end(); ++it) fields_["_" + it.key()] = *it;
}

const nlohmann::json& GameObject::field(const std::string& name) const {
    // One shared null outlives the call, so a missing name can still return a reference.
    static const json absent;
    auto it = fields_.find(name);
    return it == fields_.end() ? absent : *it;
}

std::unique_ptr<GameObject> GameObjectClasses::create(const std::string& name,
                                                      const nlohmann::json& params) const {
    auto it = factories_.find(name);
    // An empty factory counts as a missing class, since calling it would throw.
    if (it == factories_.end() || !it->second) return nullptr;
    return safeLookup<std::unique_ptr<GameObject>>(reported_, "game object", name,
                                                   [&] { return it->second(params); });
}

}  // namespace adventure
