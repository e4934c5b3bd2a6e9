#pragma once
// Font names and the files behind them. The content loader fills the registry from "fonts.dat" at
// start-up and after every branch change; entries are added or replaced, never removed.
#include <map>
#include <optional>
#include <string>

#include "adventure/managers/manager.h"

namespace adventure {

class Fonts : public Manager {
  public:
    Fonts() : Manager("fonts") {}
    void add(const std::string& name, const std::string& path) { fonts_[name] = path; }
    // The file of a font name; nothing for an unregistered name (the caller's own fallback applies).
    std::optional<std::string> get(const std::string& name) const {
        auto it = fonts_.find(name);
        return it == fonts_.end() ? std::nullopt : std::optional(it->second);
    }

  private:
    std::map<std::string, std::string> fonts_;
};

}  // namespace adventure
