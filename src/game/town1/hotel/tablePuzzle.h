#pragma once
// The box on the comedian's table, close up: tiles that turn a quarter at a press; with every tile
// upright the box opens.
#include <array>

#include "adventure/sceneScript.h"

namespace game {

class HotelTablePuzzleScript : public adventure::SceneScript {
  public:
    HotelTablePuzzleScript();
    void onLoad() override;
    adventure::PressResult onElementPress(adventure::Element& element) override;

  private:
    bool allUpright() const;
    const std::array<int, 4> rotations_ = {0, 90, 180, 270};
};

}  // namespace game
