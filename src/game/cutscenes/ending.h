#pragma once
// The ending: the teacher's note read aloud over the grateful man's picture, the adventure's eight
// moments laid out over a field, the credits rolling up, and the picture shrinking into the old
// machine it was playing on, which switches off like a television. Then a pulsing prompt waits for
// a tap, which wipes the save slot in use and returns to the main menu.
#include <memory>
#include <optional>
#include <vector>

#include "adventure/sceneScript.h"
#include "game/common/timeline.h"
#include "platform/core/transitions.h"
#include "platform/display/object.h"

namespace platform {
class Group;
}

namespace game {

class EndingCutsceneScript : public adventure::SceneScript {
  public:
    EndingCutsceneScript();
    void onLoad() override;
    void onActivate() override;
    void onUpdate(const platform::Event& frame) override;
    void onPreDestroy() override;
    adventure::PressResult onElementPress(adventure::Element& element) override;

  private:
    void startSequence();
    void makeCredits();
    void fadeScreen(double delayMs, double timeMs);
    void showCredits();
    void hideCredits();
    void doFinalTwist();
    void fadeToBlack();
    void fadeTapText();
    void pulseTapText(double alpha);

    std::unique_ptr<Timeline> timeline_;
    std::shared_ptr<platform::Group> creditsGroup_;
    platform::ObjectPtr credits_;
    // The final zoom of the picture and its shadow, which the switch-off takes over.
    std::vector<platform::TransitionId> zoomOfPicture_;
    bool sequenceEnded_ = false;
};

}  // namespace game
