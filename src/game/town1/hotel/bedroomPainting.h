#pragma once
// The painting over the bed, close up: a keypad hidden in its frame; the last five keys pressed
// in the right order swing it open on the wall safe.
#include "adventure/sceneScript.h"
#include "game/common/room.h"

namespace game {

class HotelBedroomPaintingScript : public adventure::SceneScript {
  public:
    HotelBedroomPaintingScript();
    void onLoad() override;
    void onElementTouch(adventure::Element& element, const platform::TouchEvent& event) override;
    adventure::PressResult onElementPress(adventure::Element& element) override;

  private:
    void onKeyPress(int key);
    void open();
    RollingKeypad keys_{{2, 5, 1, 8, 1}};
};

}  // namespace game
