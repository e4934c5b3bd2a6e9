#pragma once
// The wagon's door lock: five dials, each turning through its own positions; the right five open
// the door.
#include <array>
#include <memory>
#include <vector>

#include "adventure/sceneScript.h"

namespace game {

class WagonDoorScript : public adventure::SceneScript {
  public:
    WagonDoorScript();
    void onLoad() override;
    adventure::PressResult onElementPress(adventure::Element& element) override;
    bool checkCurrentSequence() const;
    void onCorrectSequence();

  private:
    std::array<int, 5> requiredSequence_{3, 2, 4, 6, 2};
    std::vector<std::shared_ptr<adventure::Element>> dials_;
};

}  // namespace game
