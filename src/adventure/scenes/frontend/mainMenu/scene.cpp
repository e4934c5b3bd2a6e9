#include "adventure/scenes/frontend/mainMenu/scene.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"

namespace adventure {

PressResult MainMenuScript::onElementPress(Element& element) {
    if (element.getName() != "continue") return {};
    if (!continuing_) {
        continuing_ = true;
        Callbacks::Game_ShowFirstGameScene();
    }
    return {true, std::nullopt};
}

}  // namespace adventure
