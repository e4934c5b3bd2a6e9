#include "adventure/scenes/frontend/splashScreen/scene.h"

#include "adventure/callbacks.h"
#include "adventure/game.h"

namespace adventure {

namespace {
constexpr double kShowTime = 1500;
}

void SplashScreenScript::onActivate() {
    // The timer belongs to this screen: when the screen goes first, play does not start from it.
    Callbacks::Scene_NewTimer(kShowTime, [this] { startPlay(); });
}

PressResult SplashScreenScript::onElementPress(Element&) {
    startPlay();
    return {true, std::nullopt};
}

void SplashScreenScript::startPlay() {
    Game* game = Game::instance();
    if (started_ || !game) return;
    started_ = true;
    Callbacks::Game_Load(game->getSavedSlotFileIndex().value_or(1));
    // A slot this screen opens may never have been started through a reset, which is what turns
    // easy hint access on; without it the HUD would never offer its hints button.
    if (Callbacks::Game_IsEasyHintAccessEnabled().is_null()) Callbacks::Game_EnableEasyHintAccess();
    Callbacks::Game_ShowFirstGameScene();
}

}  // namespace adventure
