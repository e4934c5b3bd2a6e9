#include "adventure/scenes/frontend/playedBeforePopup/scene.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"

namespace adventure {

PressResult PlayedBeforeScript::onElementPress(Element& element) {
    const std::string name = element.getName();
    if (name != "yes" && name != "no") return {};
    // Play takes a second to replace the screen; a second answer in that time must not start it twice.
    if (!answered_) {
        answered_ = true;
        Callbacks::Game_SetPlayedAQuarrowGameBefore(name == "yes");
        Callbacks::Game_ShowFirstGameScene();
    }
    return {true, std::nullopt};
}

}  // namespace adventure
