/*
 * Sends button presses and the back key of one screen to a store page, the sign-up screen or the
 * main menu. A press on any other element gets an empty result and changes nothing.
 */
#include "adventure/scenes/frontend/otherGames/scene.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/scene.h"
#include "adventure/scenes/frontend/common/links.h"

namespace adventure {

// The press handler does not repeat this check.
void OtherGamesScript::onLoad() {
    // A button that could open nothing is not offered.
    if (scene && !frontend::links::otherGamesConfigured()) scene->hideElement("currentGames");
}

PressResult OtherGamesScript::onElementPress(Element& element) {
    const std::string name = element.getName();
    if (name == "currentGames") {
        Callbacks::System_ShowOtherGames();
    } else if (name == "futureGames") {
        go("signup");
    } else if (name == "previous") {
        go("mainMenu");
    } else {
        return {};
    }
    return {true, std::nullopt};
}

bool OtherGamesScript::onBackButtonPress() {
    go("mainMenu");
    return false;
}

}  // namespace adventure
