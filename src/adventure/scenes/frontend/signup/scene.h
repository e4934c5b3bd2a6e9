#pragma once
// The newsletter sign-up form: the layout's text fields marked `isSignupField` are sent through the
// sign-up service; a reply without error empties them and confirms with an alert, an error leaves
// them as they are and says nothing. The screen listens to the first field itself (a layout may also
// name its method "signupInput"): ending the input there sends the form.
#include <memory>
#include <vector>

#include "adventure/elements/element.h"
#include "adventure/scenes/frontend/common/screen.h"

namespace adventure {

class SignupScript : public frontend::Screen {
  public:
    SignupScript();
    void onActivate() override;
    PressResult onElementPress(Element& element) override;
    bool onBackButtonPress() override;
    void onDestroy() override;

    // True while the player types in the first field.
    bool typing() const { return focusNote_; }
    void send();

  private:
    std::vector<ElementPtr> fields() const;
    void input(Element& source, const nlohmann::json& event);

    bool focusNote_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);

  protected:
    bool fadesIn() const override { return false; }
    bool navigatesByKeys() const override { return true; }
};

}  // namespace adventure
