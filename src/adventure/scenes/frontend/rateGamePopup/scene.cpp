/*
 * Records the answer in the rating chain and closes; yes and no both end the questions, and the
 * back key records nothing. The chain hears of the closing from onDestroy.
 */
#include "adventure/scenes/frontend/rateGamePopup/scene.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/scenes/frontend/common/ratingChain.h"

namespace adventure {

PressResult RateGamePopupScript::onElementPress(Element& element) {
    const std::string name = element.getName();
    if (name == "yes" || name == "no") {
        frontend::rating::writeNever();
    } else if (name == "later") {
        frontend::rating::writeFrequency();
    } else {
        return {};
    }
    closeSelf();
    // Comes after closeSelf and tests the copied name, so it does not need the element any more.
    if (name == "yes") Callbacks::System_RequestAppRating();
    return {true, std::nullopt};
}

bool RateGamePopupScript::onBackButtonPress() {
    closeSelf();
    return true;
}

void RateGamePopupScript::onDestroy() { frontend::rating::popupClosed(key()); }

}  // namespace adventure
