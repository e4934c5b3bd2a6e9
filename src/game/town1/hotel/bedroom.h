#pragma once
// The player's room upstairs: the door that knocks once room service has taken an order, and the
// painting that leads to the keypad or, once opened, to the wall safe behind it.
#include <memory>

#include "adventure/sceneScript.h"

namespace game {

class HotelBedroomScript : public adventure::SceneScript {
  public:
    HotelBedroomScript();
    void onLoad() override;
    void onActivate() override;
    void onDestroy() override;
    adventure::PressResult onElementPress(adventure::Element& element) override;

  private:
    void startKnocking();
    void knock();
    void rest();
    void stopKnocking();
    void setKnockAlpha(float alpha);
    platform::ObjectPtr knock_;
    int knocks_ = 0;
};

}  // namespace game
