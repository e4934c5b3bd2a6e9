#include "game/sample/street.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "game/sample/roomMusic.h"

namespace game {

using adventure::Callbacks;

// Set as the script is made: every room's load clears the scenes to the sides first.
StreetScript::StreetScript() { Callbacks::Game_SetRightSceneName("shop"); }

void StreetScript::onActivate() { startRoomMusic("streetMusic"); }

void StreetScript::onPreDestroy() { stopRoomMusic("streetMusic"); }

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
