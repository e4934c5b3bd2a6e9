#pragma once
// The bathroom mirror: the reflection in the outfit worn, a wink for a first look, and, in the bear
// suit, the reflection dissolving (blurred and wobbling) into a rabbit whose mirror is a door.
#include "adventure/sceneScript.h"

namespace game {

class HouseMirrorScript : public adventure::SceneScript {
  public:
    HouseMirrorScript();
    void onLoad() override;
    void onActivate() override;
    adventure::PressResult onElementPress(adventure::Element& element) override;
    void wink();

  private:
    void showOpenMirror();
    void dissolve();
    void setFilter(const char* element, bool on);
    bool winked_ = false;
};

}  // namespace game
