#pragma once
// The hint steps popup, an overlay over the hints screen for the puzzle it hands over: one step at
// a time with its number, its hint, a tick once done, and a button that reveals the step's further
// hint. Steps change by buttons, arrow keys and swipes, sliding in, without wrap-around.
#include <memory>
#include <optional>
#include <string>

#include "adventure/scenes/frontend/common/screen.h"
#include "platform/core/events.h"

namespace adventure {

class Puzzle;

class HintsPopupScript : public frontend::Screen {
  public:
    HintsPopupScript() : Screen("hintsPopup") {}
    ~HintsPopupScript() override;

    void onLoad() override;
    void onActivate() override;
    PressResult onElementPress(Element& element) override;
    void onElementTouch(Element& element, const platform::TouchEvent& event) override;
    bool onBackButtonPress() override;
    void onDestroy() override;

    void displayStep(int step, const std::optional<std::string>& direction = std::nullopt);
    void nextStep();
    void previousStep();
    void updateButtonVisibility();
    void revealSubstep(int step);
    void hideSubstep();

    int currentStep() const { return currentStep_; }
    int totalSteps() const;
    std::string keyFocus() const { return keys().current(); }

  private:
    bool sliding() const;
    void press(const std::string& name);
    void close();
    void stopListeningToKeys();

    std::shared_ptr<Puzzle> puzzle_;
    int currentStep_ = 1;
    double captureX_ = 0, captureY_ = 0;
    double slideTime_ = 500;
    std::string slideEasing_ = "outExpo";
    platform::ObjectPtr snapshot_;
};

}  // namespace adventure
