#include "adventure/callbacks.h"

#include "adventure/game.h"
#include "adventure/managers/pasteboard/core.h"

namespace adventure {

using json = nlohmann::json;

namespace {
Pasteboard* pasteboard() { return Game::runningManager<Pasteboard>("pasteboard"); }
}  // namespace

void Callbacks::Pasteboard_Copy(const std::string& type, const json& value, const json&) {
    if (auto p = pasteboard()) p->copy(type, value);
}

void Callbacks::Pasteboard_Paste(Reply listener) {
    if (auto p = pasteboard()) p->paste(listener);
}

// Clearing, the content's type and the allowed types belong to a phone's clipboard; the desktop's
// holds text only.
void Callbacks::Pasteboard_Clear() {}
json Callbacks::Pasteboard_GetType() { return nullptr; }
void Callbacks::Pasteboard_SetAllowedTypes(const json&) {}

}  // namespace adventure
