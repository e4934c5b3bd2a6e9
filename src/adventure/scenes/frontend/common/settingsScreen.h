#pragma once
// The shape every settings sub-screen shares: it can stand alone or sit inside the options screen.
// "previous" goes back to the options screen; so does the back key, but only when the screen stands
// alone (inside options the options screen answers the key); the key is never taken. A screen that
// holds settings saves the slot, without a new save image, when it goes. Standing alone it answers
// the keyboard itself (its controls, then "previous"); inside options the options screen does.
#include "adventure/scenes/frontend/common/screen.h"

namespace adventure::frontend {

class SettingsScreen : public Screen {
  public:
    SettingsScreen(std::string key, bool savesWhenDestroyed = true);

    void onActivate() override;
    PressResult onElementPress(Element& element) override;
    bool onBackButtonPress() override;
    void onDestroy() override;

  private:
    bool saves_;
};

}  // namespace adventure::frontend
