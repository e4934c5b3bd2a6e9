#pragma once
// The small question and notice popups over the menus and the photo deck. Each answers the screen
// that opened it with an answer event and closes itself; the opener acts on the answer.
#include <map>
#include <string>

#include "adventure/scenes/frontend/common/screen.h"

namespace adventure {

class ConfirmationPopupScript : public frontend::Screen {
  public:
    struct Answers {
        std::map<std::string, std::string> byElement;  // element name -> answer event
        std::string onBack;                            // the cancelling answer
    };
    // The answers of a popup key ("exitGamePopup", "resetGamePopup", "deletePhotoPopup",
    // "photoLockedPopup"); empty for any other key.
    static Answers answersFor(const std::string& key);

    explicit ConfirmationPopupScript(const std::string& key) : Screen(key), answers_(answersFor(key)) {}
    PressResult onElementPress(Element& element) override;
    bool onBackButtonPress() override;
    void onDestroy() override;

  protected:
    bool navigatesByKeys() const override { return true; }

  private:
    void answer(const std::string& event);
    Answers answers_;
    bool answered_ = false;
};

}  // namespace adventure
