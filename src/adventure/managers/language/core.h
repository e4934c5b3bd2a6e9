#pragma once
// The languages the game can be read in. Each registered language keeps the strings of the branch
// that was current when it was added and those of the default branch; lookups fall back from the
// one to the other and then to the key itself. A language with no section for its branch answers
// nothing at all, and the callers then show the key.
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "adventure/managers/manager.h"

namespace adventure {

class Language : public Manager {
  public:
    using json = nlohmann::json;
    explicit Language(Game& game) : Manager("language"), game_(game) {}

    // The text of `key` in `id` (default: the current language); null when the language has no
    // strings for its branch.
    json getString(const std::string& key, const std::optional<std::string>& id = {}) const;
    // Reads "text/<id>.language" from `folder` (a prefix ending in "/") in the resources and
    // registers it; a file that cannot be read changes nothing.
    void add(const std::string& id, const std::optional<std::string>& folder);
    // Stores the id and writes it into the flag "game-currentLanguage".
    void setCurrent(const std::string& id);
    // The chosen language, else the configured initial one; null when neither exists.
    json getCurrent() const;
    // What the documents file "language" says, for the time before a slot is loaded.
    json getGlobal() const;
    bool isRegistered(const std::string& id) const { return definitions_.count(id) != 0; }
    json getName() const;         // null when the current language is not registered
    std::string getCode() const;  // "" when unknown or without a code

  private:
    Game& game_;
    std::map<std::string, json> languages_;    // id -> strings of the branch current when added
    std::map<std::string, json> defaults_;     // id -> strings of the default branch
    std::map<std::string, json> definitions_;  // id -> {name, code}
    std::optional<std::string> current_;
};

}  // namespace adventure
