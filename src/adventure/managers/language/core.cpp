/*
 * Loads language files, keeps their strings by language id and answers lookups for the current or
 * a named language. add() fills three maps that share the id as key, and the lookups read them
 * later. The current language is the one set last or, before that, the configured initial one.
 * add() ends by setting the current language, so the game flag is written even if the player has
 * chosen nothing yet.
 */
#include "adventure/managers/language/core.h"

#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/utils.h"

namespace adventure {

using json = nlohmann::json;

json Language::getString(const std::string& key, const std::optional<std::string>& id) const {
    std::string lang = id ? *id : Utils::text(getCurrent());
    auto it = languages_.find(lang);
    // Only the branch map decides whether a language answers at all; its default strings are not
    // tried without a branch entry.
    if (it == languages_.end()) return nullptr;
    if (const json& text = Utils::member(it->second, key); text.is_string()) return text;
    auto d = defaults_.find(lang);
    if (d != defaults_.end())
        if (const json& text = Utils::member(d->second, key); text.is_string()) return text;
    return key;
}

void Language::add(const std::string& id, const std::optional<std::string>& folder) {
    std::string path = folder.value_or("") + id + ".language";
    json file = Utils::readInJson(game_.files(), path);
    if (!file.is_object()) {
        platform::debugLog("language: no language file '" + path + "'");
        return;
    }
    definitions_[id] = {{"name", Utils::member(file, "name")}, {"code", Utils::member(file, "code")}};
    const json& branchSection = Utils::member(file, game_.currentBranch());
    if (branchSection.is_object())
        languages_[id] = branchSection;
    else
        languages_.erase(id);
    const json& defaults = Utils::member(file, "default");
    defaults_[id] = defaults.is_object() ? defaults : json::object();
    json current = getCurrent();
    // With no current language, the first one added becomes current. Otherwise the same id is set
    // again, which turns a configured initial language into a stored choice.
    setCurrent(current.is_string() ? current.get<std::string>() : id);
}

void Language::setCurrent(const std::string& id) {
    current_ = id;
    Callbacks::Game_SetFlag("game-currentLanguage", id);
}

json Language::getCurrent() const {
    if (current_) return *current_;
    const json& initial = Utils::member(game_.getConfig().game(), "initialLanguage");
    return initial.is_string() ? initial : json();
}

json Language::getGlobal() const {
    auto text = game_.files().readText("language", platform::BaseDir::Documents);
    return text ? json(Utils::trimString(*text)) : json();
}

json Language::getName() const {
    auto it = definitions_.find(Utils::text(getCurrent()));
    return it == definitions_.end() ? json() : Utils::member(it->second, "name");
}

std::string Language::getCode() const {
    auto it = definitions_.find(Utils::text(getCurrent()));
    if (it == definitions_.end()) return "";
    return Utils::text(Utils::member(it->second, "code"));
}

}  // namespace adventure
