#include "adventure/scenes/frontend/common/advertCheck.h"

#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/managers/adverts/core.h"
#include "adventure/scene.h"

namespace adventure::frontend {

void checkForAdvert(Scene& menu) {
    auto* adverts = Game::runningManager<Adverts>("adverts");
    if (!adverts || !adverts->configured()) return;
    // A game without the popup has nothing to show an advert in: the feed is not even fetched.
    if (!Callbacks::Game_DoesFrontEndSceneExist("advertPopup")) return;
    std::weak_ptr<Scene> weak = menu.weak_from_this();
    adverts->check([weak](const nlohmann::json& entry) {
        auto scene = weak.lock();
        if (!scene || scene->isDestroyed() || entry.is_null()) return;
        scene->newTimer(500, [](const platform::TimerEvent&) {
            Callbacks::Game_LoadFrontEndScene("advertPopup", std::nullopt, true);
        });
    });
}

}  // namespace adventure::frontend
