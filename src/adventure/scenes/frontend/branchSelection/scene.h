#pragma once
// The branches of the current pack as a wrapping carousel: opening the screen makes the card shown
// first the current branch, a tap on a card starts play in that branch, "hints" opens the hints
// of the branch in the middle, "reset" resets the slot after a question.
#include <vector>

#include "adventure/scenes/frontend/common/carousel.h"
#include "adventure/scenes/frontend/common/screen.h"

namespace adventure {

class BranchSelectionScript : public frontend::Screen {
  public:
    BranchSelectionScript() : Screen("branchSelection") {}
    void onActivate() override;
    PressResult onElementPress(Element& element) override;
    void onElementTouch(Element& element, const platform::TouchEvent& event) override;
    void onDestroy() override;

    int shownBranch() const { return index_; }

  private:
    ElementPtr card(int branch) const;
    int wrapped(int branch) const;
    void slide(int step);
    void select(int branch);
    // Makes the branch current and starts play in it (once).
    void play(int branch);

    std::vector<ElementPtr> cards_;
    int pack_ = 1;
    int index_ = 2;
    double time_ = 500;
    std::string easing_ = "outExpo";
    bool starting_ = false;  // play starts a second after the tap; a second tap must not start it twice
};

}  // namespace adventure
