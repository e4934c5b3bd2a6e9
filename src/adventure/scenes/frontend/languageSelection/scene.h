#pragma once
// The choice of language. Reached from the splash screen on a first run it starts play once a
// language is chosen; anywhere else (inside options as a rule) it marks the current language,
// retitles the options screen in the new language and writes the choice to the "language" file.
#include "adventure/scenes/frontend/common/screen.h"

namespace adventure {

class LanguageSelectionScript : public frontend::Screen {
  public:
    LanguageSelectionScript() : Screen("languageSelection") {}
    void onActivate() override;
    PressResult onElementPress(Element& element) override;
    bool onBackButtonPress() override;

    bool firstRun() const { return firstRun_; }

  private:
    void moveHighlight();
    void choose(const std::string& code);
    bool firstRun_ = false;
    bool started_ = false;

  protected:
    bool navigatesByKeys() const override { return true; }
};

}  // namespace adventure
