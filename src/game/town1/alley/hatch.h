#pragma once
// The floor hatch in the alley: six symbols, each turned through five colours by a press. The
// right row of colours opens the hatch and leads down into the saloon's cellar.
#include <array>
#include <vector>

#include "adventure/sceneScript.h"

namespace game {

class AlleyHatchScript : public adventure::SceneScript {
  public:
    AlleyHatchScript();
    void onLoad() override;
    adventure::PressResult onElementPress(adventure::Element& element) override;

  private:
    void paint(adventure::Element& symbol, int colour) const;
    void checkCurrentSequence();
    void onCorrectSequence();

    // Colour numbers 1 to 5 as red, green and blue of 255: orange, red, green, yellow, light blue.
    std::array<std::array<int, 3>, 5> colours_;
    std::vector<int> requiredSequence_;
};

}  // namespace game
