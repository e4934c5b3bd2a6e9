/*
 * Takes the first yes or no, writes the rating frequency, opens the follow-up popup as an overlay
 * and closes this one 500 ms later. The back key closes it without writing the frequency.
 */
#include "adventure/scenes/frontend/enjoyingGamePopup/scene.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/game.h"
#include "adventure/scenes/frontend/common/ratingChain.h"

namespace adventure {

PressResult EnjoyingGamePopupScript::onElementPress(Element& element) {
    const std::string name = element.getName();
    if (name != "yes" && name != "no") return {};
    // A second press during the wait is taken but opens nothing more.
    if (answered_) return {true, std::nullopt};
    answered_ = true;
    frontend::rating::writeFrequency();
    Callbacks::Game_LoadFrontEndScene(name == "yes" ? "rateGamePopup" : "provideFeedbackPopup", std::nullopt,
                                      true);
    // A timer of no scene: the popups above and below may come and go before it fires.
    if (Game* game = Game::instance()) {
        // The callback holds a copy of the key and not `this`, which may be gone by then.
        std::string self = key();
        game->runtime().timers().performWithDelay(
            500, [self](const platform::TimerEvent&) { Callbacks::Game_CloseOverlayScene(self); });
    }
    return {true, std::nullopt};
}

bool EnjoyingGamePopupScript::onBackButtonPress() {
    closeSelf();
    return true;
}

void EnjoyingGamePopupScript::onDestroy() { frontend::rating::popupClosed(key()); }

}  // namespace adventure
