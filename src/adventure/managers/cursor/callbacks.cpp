#include "adventure/callbacks.h"

#include "adventure/game.h"
#include "adventure/managers/cursor/core.h"

namespace adventure {

using json = nlohmann::json;

namespace {
Cursor* cursor() { return Game::runningManager<Cursor>("cursor"); }
}  // namespace

void Callbacks::Cursor_SetMode(const std::string& mode) {
    if (auto c = cursor()) c->setMode(mode);
}

json Callbacks::Cursor_GetMode() {
    auto c = cursor();
    return c && !c->getMode().empty() ? json(c->getMode()) : json();
}

void Callbacks::Cursor_Show() {
    if (auto c = cursor()) c->show();
}

void Callbacks::Cursor_Hide() {
    if (auto c = cursor()) c->hide();
}

json Callbacks::Cursor_IsVisible() {
    auto c = cursor();
    return c ? json(c->isVisible()) : json();
}

// The system cursor is the player's: the game neither moves it nor has a sprite of its own to move.
void Callbacks::Cursor_SetPosition(double, double) {}
json Callbacks::Cursor_GetPosition() { return nullptr; }

json Callbacks::Cursor_UsingCustomCursor() {
    auto c = cursor();
    return c ? json(c->usingCustomCursor()) : json();
}

}  // namespace adventure
