#pragma once
// The opening cutscene: a new game starts here. A classroom, the hero's answer and wink, the knocks
// at a door, a man shown a note who grows angry, and the note over the flickering town, told in
// panels with voices and captions over 69 seconds. Nothing can be pressed or skipped; at the end
// the player stands in front of the saloon, which shows the note.
#include <memory>

#include "adventure/sceneScript.h"
#include "game/common/timeline.h"

namespace game {

class OpeningCutsceneScript : public adventure::SceneScript {
  public:
    OpeningCutsceneScript();
    void onLoad() override;
    void onActivate() override;
    void onUpdate(const platform::Event& frame) override;
    adventure::PressResult onElementPress(adventure::Element& element) override;

  private:
    void startSequence();
    void knockPattern(double t);
    void endSequence();

    std::unique_ptr<Timeline> timeline_;
    bool sequenceEnded_ = false;
};

}  // namespace game
