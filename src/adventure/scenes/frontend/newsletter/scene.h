#pragma once
// A placeholder sub-screen without settings of its own: it appears at once, and its backdrop puts
// the on-screen keyboard away.
#include "adventure/scenes/frontend/common/settingsScreen.h"

namespace adventure {

class NewsletterScript : public frontend::SettingsScreen {
  public:
    NewsletterScript() : SettingsScreen("newsletter", false) {}
    PressResult onElementPress(Element& element) override;

  protected:
    bool fadesIn() const override { return false; }
};

}  // namespace adventure
