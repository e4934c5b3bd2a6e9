#include "adventure/callbacks.h"

#include "adventure/game.h"
#include "adventure/managers/audio/core.h"

namespace adventure {

void Callbacks::Audio_PlaySound(const std::string& name) {
    auto game = Game::instance();
    if (auto audio = game ? game->getManager<Audio>("audio") : nullptr) audio->playSound(name);
}

}  // namespace adventure
