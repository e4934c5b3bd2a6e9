/*
 * Passes the Language operations of the facade on to the running language manager, which is looked
 * up again on each call. While there is none, questions answer null or an empty string and changes
 * are dropped. A language id or folder that is not a string counts as not given, except in
 * SetCurrent, which then does nothing.
 */
#include "adventure/callbacks.h"

#include "adventure/game.h"
#include "adventure/managers/language/core.h"

namespace adventure {

using json = nlohmann::json;

namespace {
Language* language() { return Game::runningManager<Language>("language"); }
}  // namespace

json Callbacks::Language_GetString(const std::string& key, const json& languageId) {
    auto l = language();
    if (!l) return nullptr;
    return l->getString(key,
                        languageId.is_string() ? std::optional(languageId.get<std::string>()) : std::nullopt);
}

void Callbacks::Language_SetCurrent(const json& id) {
    auto l = language();
    if (l && id.is_string()) l->setCurrent(id.get<std::string>());
}

json Callbacks::Language_GetCurrent() {
    auto l = language();
    if (!l) return nullptr;
    // Until a game is loaded, the language comes from the documents file instead of the manager's
    // own choice.
    return Game_IsLoaded() ? l->getCurrent() : l->getGlobal();
}

void Callbacks::Language_Add(const std::string& id, const json& folder) {
    if (auto l = language())
        l->add(id, folder.is_string() ? std::optional(folder.get<std::string>()) : std::nullopt);
}

json Callbacks::Language_GetName() {
    auto l = language();
    return l ? l->getName() : json();
}

std::string Callbacks::Language_GetCode() {
    auto l = language();
    return l ? l->getCode() : "";
}

}  // namespace adventure
