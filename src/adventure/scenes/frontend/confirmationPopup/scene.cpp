#include "adventure/scenes/frontend/confirmationPopup/scene.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/scene.h"
#include "adventure/scenes/frontend/common/answerEvents.h"

namespace adventure {

ConfirmationPopupScript::Answers ConfirmationPopupScript::answersFor(const std::string& key) {
    // The delete question's confirming answer is spelt as the polaroid listens for it.
    if (key == "exitGamePopup")
        return {{{"yes", "exitGameConfirmed"}, {"no", "exitGameCancelled"}}, "exitGameCancelled"};
    if (key == "resetGamePopup")
        return {{{"yes", "resetGameConfirmed"}, {"no", "resetGameCancelled"}}, "resetGameCancelled"};
    if (key == "deletePhotoPopup")
        return {{{"yes", "deletePhotoComfirmed"}, {"no", "deletePhotoCancelled"}}, "deletePhotoCancelled"};
    if (key == "photoLockedPopup") return {{{"ok", "lockedPhotoPopupClosed"}}, "lockedPhotoPopupClosed"};
    return {};
}

PressResult ConfirmationPopupScript::onElementPress(Element& element) {
    auto it = answers_.byElement.find(element.getName());
    if (it == answers_.byElement.end()) return {true, std::nullopt};
    answer(it->second);
    return {true, std::nullopt};
}

bool ConfirmationPopupScript::onBackButtonPress() {
    if (!answers_.onBack.empty())
        answer(answers_.onBack);
    else
        closeSelf();
    return true;
}

void ConfirmationPopupScript::answer(const std::string& event) {
    // One answer per popup: the opener closes it in the same step, and a second press that
    // arrives before the close must not be heard as a second answer.
    if (answered_) return;
    answered_ = true;
    screenKeys().stop();
    const std::string key = this->key();
    frontend::sendAnswer(event);
    // Harmless when the opener has closed it already.
    Callbacks::Game_CloseOverlayScene(key);
}

void ConfirmationPopupScript::onDestroy() { Screen::onDestroy(); }

}  // namespace adventure
