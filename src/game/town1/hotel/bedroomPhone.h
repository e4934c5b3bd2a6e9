#pragma once
// The bedroom's telephone: dialling room service, the talk that takes an order, and the voucher
// code that pays for it. An accepted order brings a knock at the bedroom door.
#include <string>

#include "adventure/sceneScript.h"

namespace game {

class HotelBedroomPhoneScript : public adventure::SceneScript {
  public:
    HotelBedroomPhoneScript();
    void onLoad() override;
    void onDestroy() override;
    void onElementTouch(adventure::Element& element, const platform::TouchEvent& event) override;
    adventure::PressResult onElementPress(adventure::Element& element) override;

  private:
    void onButtonPress(int key);
    void callKey();
    std::string typed_;
    const std::string voucherCode_ = "22174";
    bool dialing_ = false;
    const adventure::Element* pressed_ = nullptr;  // the key a touch began on
};

}  // namespace game
