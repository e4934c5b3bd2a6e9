#include "adventure/callbacks.h"

#include "adventure/game.h"
#include "adventure/managers/language/core.h"

namespace adventure {

using json = nlohmann::json;

namespace {
Language* language() { return Game::runningManager<Language>("language"); }
}  // namespace

void Callbacks::Language_SetCurrent(const json& code) {
    auto l = language();
    if (l && code.is_string()) l->setCurrent(code.get<std::string>());
}

json Callbacks::Language_GetCurrent() {
    auto l = language();
    return l && !l->getCurrent().empty() ? json(l->getCurrent()) : json();
}

}  // namespace adventure
