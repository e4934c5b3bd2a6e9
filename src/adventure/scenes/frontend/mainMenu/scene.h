#pragma once
// The hub screen of games without a pack hub: starts or resumes play, leads to every other screen
// by its key (a key the layout table lacks does nothing), opens the store, social and web links,
// and asks before the program exits.
#include "adventure/scenes/frontend/common/answerEvents.h"
#include "adventure/scenes/frontend/common/screen.h"

namespace adventure {

class MainMenuScript : public frontend::Screen {
  public:
    MainMenuScript();
    void onLoad() override;
    void onActivate() override;
    PressResult onElementPress(Element& element) override;
    void onDestroy() override;

    // The answers of the exit question.
    void exitGameConfirmed();
    void exitGameCancelled();
    bool asking() const { return exitAnswers_.listening(); }

  private:
    void startPlay();
    void askToExit();
    void openOtherGame(const Element& element);
    void showPlayOrResume();
    void showSaveImage();
    // A second press within the second before play starts would load the room twice.
    bool starting_ = false;
    frontend::AnswerListeners exitAnswers_;

  protected:
    bool navigatesByKeys() const override { return true; }
};

}  // namespace adventure
