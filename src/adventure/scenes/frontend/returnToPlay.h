#pragma once
// The hints and options screens, for now a single button. Opened from play (their flag is true) it
// goes back to play; otherwise it goes to the hub. The flag is cleared when the screen goes, so the
// screen opened later from the hub does not offer play.
#include <string>

#include "adventure/sceneScript.h"

namespace adventure {

class ReturnToPlayScript : public SceneScript {
  public:
    explicit ReturnToPlayScript(std::string flag) : flag_(std::move(flag)) {}
    PressResult onElementPress(Element& element) override;
    // The back key does what the button does.
    bool onBackButtonPress() override;
    void onDestroy() override;

  protected:
    // Answers false when play could not be reached; the screen then stays and can be left again.
    virtual bool returnToPlay() = 0;

  private:
    void leave();
    std::string flag_;
    bool leaving_ = false;
};

}  // namespace adventure
