#pragma once
// The door of the reserved plot: six carved blocks to put in order. Pressing a block selects it
// (a grey mark over it), pressing it again lets it go, pressing another swaps the two. Each
// block's `index` names the place it stands on, so a swap moves the numbers with the places; the
// door opens when block k stands on place k of the solution. Every visit starts from the layout's
// arrangement: the player's moves last only as long as the visit.
#include <vector>

#include "adventure/sceneScript.h"
#include "platform/display/object.h"

namespace game {

class Town2ReservedPlotScript : public adventure::SceneScript {
  public:
    Town2ReservedPlotScript();
    void onActivate() override;
    adventure::PressResult onElementPress(adventure::Element& element) override;

  private:
    void highlightElement(adventure::Element& block);
    void unhighlightElement();
    static void swapElements(adventure::Element& a, adventure::Element& b);
    bool checkSequence() const;
    void onCorrectSequence();

    std::vector<int> requiredSequence_;
    adventure::Element* highlightedElement_ = nullptr;
    platform::ObjectPtr highlight_;
};

}  // namespace game
