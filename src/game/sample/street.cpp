#include "game/sample/street.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"

namespace game {

using adventure::Callbacks;

adventure::PressResult StreetScript::onElementPress(adventure::Element& element) {
    const std::string name = element.getName();
    if (name == "hintsButton") {
        Callbacks::Game_ShowHints();
        return {true, std::nullopt};
    }
    if (name == "optionsButton") {
        Callbacks::Game_ShowSettings();
        return {true, std::nullopt};
    }
    return {};
}

}  // namespace game
