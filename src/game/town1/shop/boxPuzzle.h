#pragma once
// The box on the shop counter: eight triangles that flip up or down; the right pattern opens it.
#include <array>

#include "adventure/sceneScript.h"

namespace game {

class ShopBoxPuzzleScript : public adventure::SceneScript {
  public:
    ShopBoxPuzzleScript();
    void onLoad() override;
    adventure::PressResult onElementPress(adventure::Element& element) override;
    void flipTriangle(adventure::Element& triangle);
    bool checkCurrentSequence() const;
    void onCorrectSequence();

  private:
    // The vertical scale each triangle must show, by its index 1 to 8.
    std::array<int, 8> requiredSequence_{1, -1, -1, -1, -1, 1, 1, -1};
};

}  // namespace game
