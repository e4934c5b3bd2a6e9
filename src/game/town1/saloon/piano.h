#pragma once
// The saloon's piano: six keys, each a noise of the body, and the right six in a row open it. The
// music is kept at half its level while the player sits at the keys.
#include <map>
#include <string>

#include "adventure/sceneScript.h"
#include "game/common/room.h"

namespace game {

class SaloonPianoScript : public adventure::SceneScript {
  public:
    SaloonPianoScript();
    void onLoad() override;
    void onDestroy() override;
    void onElementTouch(adventure::Element& element, const platform::TouchEvent& event) override;

    void onKeyPress(int index);

  private:
    void onCorrectSequence();

    RollingKeypad keys_;
    std::map<int, std::string> sounds_;
};

// The piano opened: its lid up, and a sound as it opens.
class SaloonPianoOpenScript : public adventure::SceneScript {
  public:
    SaloonPianoOpenScript();
    void onLoad() override;
};

}  // namespace game
