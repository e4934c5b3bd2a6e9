/*
 * Stores the player's answer in the rating chain, then closes the popup. The back key closes it
 * without storing an answer. Whichever way it goes, onDestroy reports the closing to the chain.
 */
#include "adventure/scenes/frontend/provideFeedbackPopup/scene.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/scenes/frontend/common/ratingChain.h"

namespace adventure {

PressResult ProvideFeedbackPopupScript::onElementPress(Element& element) {
    const std::string name = element.getName();
    if (name == "yes") {
        // The desktop's mail program, through the link opener; the countdown keeps F.
        if (auto link = frontend::rating::feedbackMailLink()) Callbacks::System_OpenUrl(*link);
    } else if (name == "no") {
        // Doubles the stored frequency, so 10 becomes 20. Zero or a negative value is left as it
        // is.
        const int f = frontend::rating::frequency();
        if (f > 0) frontend::rating::write(std::to_string(f * 2));
    } else if (name == "neverAgain") {
        frontend::rating::writeNever();
    } else {
        return {};
    }
    closeSelf();
    return {true, std::nullopt};
}

bool ProvideFeedbackPopupScript::onBackButtonPress() {
    closeSelf();
    return true;
}

void ProvideFeedbackPopupScript::onDestroy() { frontend::rating::popupClosed(key()); }

}  // namespace adventure
