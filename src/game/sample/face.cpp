#include "game/sample/face.h"

#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/hud.h"

namespace game {

platform::ObjectPtr face(const std::string& file) {
    auto* game = adventure::Game::instance();
    // Without a HUD no bar would take the picture, and it would stay on the stage.
    if (!game || !game->getHud()) return nullptr;
    constexpr float kSize = 55;
    return game->runtime().display().newImageRect(
        nullptr, adventure::Callbacks::Game_GetContentDirectory() + "images/faces/" + file, kSize, kSize,
        platform::BaseDir::Resource);
}

}  // namespace game
