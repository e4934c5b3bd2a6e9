#pragma once
// Links to the maker's other games: the store's page of the current ones (shown only when the
// configuration names one for this device's store) and the newsletter for the games to come.
#include "adventure/scenes/frontend/common/screen.h"

namespace adventure {

class OtherGamesScript : public frontend::Screen {
  public:
    OtherGamesScript() : Screen("otherGames") {}
    void onLoad() override;
    PressResult onElementPress(Element& element) override;
    bool onBackButtonPress() override;

  protected:
    bool fadesIn() const override { return false; }
    bool navigatesByKeys() const override { return true; }
};

}  // namespace adventure
