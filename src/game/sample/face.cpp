#include "game/sample/face.h"

#include "adventure/callbacks.h"
#include "adventure/game.h"

namespace game {

platform::ObjectPtr playerFace() {
    auto* game = adventure::Game::instance();
    if (!game) return nullptr;
    constexpr float kSize = 55;
    return game->runtime().display().newImageRect(
        nullptr, adventure::Callbacks::Game_GetContentDirectory() + "images/faces/player.png", kSize, kSize,
        platform::BaseDir::Resource);
}

}  // namespace game
