#pragma once
// The current language. Texts and language files arrive with the language issue; for now the
// manager only remembers which language was chosen.
#include <string>

#include "adventure/managers/manager.h"

namespace adventure {

class Language : public Manager {
  public:
    Language() : Manager("language") {}
    void setCurrent(const std::string& code) { current_ = code; }
    const std::string& getCurrent() const { return current_; }  // "" before any choice

  private:
    std::string current_;
};

}  // namespace adventure
