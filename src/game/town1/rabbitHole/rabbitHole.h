#pragma once
// The hidden room behind the bathroom mirror: a painted wall whose text grows a stage with each
// ride on the arcade machine, and a desk behind six switches.
#include <string>

#include "adventure/sceneScript.h"

namespace game {

class RabbitHoleScript : public adventure::SceneScript {
  public:
    RabbitHoleScript();
    void onLoad() override;
    void onActivate() override;
    adventure::PressResult onElementPress(adventure::Element& element) override;
    void onPreDestroy() override;

    void doText();
    int textIndex() const { return textIndex_; }

  private:
    void hideLaterTexts();
    int textIndex_ = 1;
};

// The arcade machine: any press rides it, straight back to the house's bathroom.
class RabbitHoleArcadeScript : public adventure::SceneScript {
  public:
    RabbitHoleArcadeScript();
    adventure::PressResult onElementPress(adventure::Element& element) override;
};

// Six two-state switches on the desk; the right row opens it.
class RabbitHoleDeskCodeScript : public adventure::SceneScript {
  public:
    RabbitHoleDeskCodeScript();
    void onLoad() override;
    adventure::PressResult onElementPress(adventure::Element& element) override;

    void updateSlotVisual(int slot);
    bool checkSequence() const;
    void onCorrectSequence();
};

// The open desk, which only leads back.
class RabbitHoleDeskOpenScript : public adventure::SceneScript {
  public:
    RabbitHoleDeskOpenScript();
};

}  // namespace game
