#pragma once
// Named sprite animations: records of "sprites.dat" ({imageSheet, sequenceData}) that the content
// loader registers and sprite elements read. The registry keeps whatever record it is given; a
// later registration of a name replaces the earlier one.
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "adventure/managers/manager.h"

namespace adventure {

class Sprites : public Manager {
  public:
    Sprites() : Manager("sprites") {}
    void add(const std::string& name, const nlohmann::json& record) { sprites_[name] = record; }
    // Null for a name never registered.
    nlohmann::json get(const std::string& name) const {
        auto it = sprites_.find(name);
        return it == sprites_.end() ? nlohmann::json() : it->second;
    }

  private:
    std::map<std::string, nlohmann::json> sprites_;
};

}  // namespace adventure
