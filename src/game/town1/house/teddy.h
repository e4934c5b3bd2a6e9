#pragma once
// The teddy close-up: the knife, dropped on the teddy or swiped across it far enough, cuts it open
// and shows the gold inside.
#include "adventure/sceneScript.h"

namespace game {

class HouseTeddyScript : public adventure::SceneScript {
  public:
    HouseTeddyScript();
    void onLoad() override;
    std::optional<adventure::ItemUseAnswer> onItemUse(adventure::Element& element,
                                                      const adventure::HeldItem& item) override;
    void onElementTouch(adventure::Element& element, const platform::TouchEvent& event) override;
    adventure::PressResult onElementPress(adventure::Element& element) override;
    void cutBear();

    // How far a knife swipe must travel, in content units.
    float requiredCutDistance = 70;

  private:
    void showCut();
    struct Point {
        float x = 0, y = 0;
    } knifePosition;
    bool swiping_ = false;
    // The swipe just ended on the teddy: the element's own press that follows is not a press.
    bool swipeEnded_ = false;
};

}  // namespace game
