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
    nlohmann::json next = Callbacks::Game_GetSceneToLoadOnResume();
    if (!next.is_string()) {
        nlohmann::json game = Callbacks::Config_GetValue("game");
        next = game.is_object() ? game.value("initialScene", nlohmann::json()) : nlohmann::json();
    }
    if (next.is_string()) Callbacks::Game_ChangeScene(next.get<std::string>());
}

}  // namespace adventure
