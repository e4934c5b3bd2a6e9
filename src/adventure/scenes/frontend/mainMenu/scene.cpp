#include "adventure/scenes/frontend/mainMenu/scene.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/scene.h"
#include "adventure/scenes/frontend/common/advertCheck.h"
#include "adventure/scenes/frontend/common/ratingChain.h"

namespace adventure {

void MainMenuScript::onActivate() {
    if (!scene) return;
    frontend::rating::countDown(*scene);
    frontend::checkForAdvert(*scene);
}

PressResult MainMenuScript::onElementPress(Element& element) {
    if (element.getName() != "continue") return {};
    if (!continuing_) {
        continuing_ = true;
        Callbacks::Game_ShowFirstGameScene();
    }
    return {true, std::nullopt};
}

}  // namespace adventure
