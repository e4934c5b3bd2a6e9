#pragma once
// The pack hub: one card per pack in a carousel without wrapping arrows (slides still wrap), a tap
// on a card opening that pack's branches with the branch under the finger shown first; also the
// exit and reset questions, settings, and the social, store and web links.
#include <vector>

#include "adventure/scenes/frontend/common/carousel.h"
#include "adventure/scenes/frontend/common/screen.h"

namespace adventure {

class PackSelectionScript : public frontend::Screen {
  public:
    PackSelectionScript() : Screen("packSelection") {}
    void onActivate() override;
    PressResult onElementPress(Element& element) override;
    void onElementTouch(Element& element, const platform::TouchEvent& event) override;
    void onDestroy() override;

    // The card in the middle (it changes when a slide starts).
    int shownPack() const { return index_; }

  private:
    ElementPtr card(int pack) const;
    bool exists(int pack) const { return pack >= 1 && pack <= int(cards_.size()); }
    void slide(int step);
    void updateArrows();
    // Opens the branches of a pack, the column's branch shown first.
    void openPack(int pack, int column);

    std::vector<ElementPtr> cards_;
    int index_ = 1;
    double time_ = 500;
    std::string easing_ = "outExpo";
};

}  // namespace adventure
