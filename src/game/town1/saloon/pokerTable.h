#pragma once
// The poker table seen close, a lock of two halves: five chips to stand on their spots in an order
// of colours (swapped two at a time), six cards to lie face up or down. The green chip is missing
// until the player brings it back. All right, the golden carrot appears on the table.
#include <map>
#include <string>
#include <vector>

#include "adventure/sceneScript.h"
#include "platform/core/types.h"

namespace game {

class SaloonPokerTableScript : public adventure::SceneScript {
  public:
    SaloonPokerTableScript();
    void onLoad() override;
    adventure::PressResult onElementPress(adventure::Element& element) override;
    std::optional<adventure::ItemUseAnswer> onItemUse(adventure::Element& element,
                                                      const adventure::HeldItem& item) override;

    void swapChips(adventure::Element& a, adventure::Element& b);
    void flipCard(adventure::Element& card);
    void checkCurrentSequence();

  private:
    struct Spot {
        float dx, y;  // x from the content centre, y from the top
        std::string colour;
    };
    void onCorrectSequence();
    void placeChip(adventure::Element& chip, int spot);
    void tintChip(adventure::Element& chip, platform::Color colour);
    void showCard(int index, bool flipped);
    static std::string chipFlag(const adventure::Element& chip);
    static std::string cardFlag(int index);

    std::vector<Spot> chipPositions_;
    std::vector<std::string> requiredCardSequence_;
    std::vector<adventure::Element*> chips_;
    std::map<adventure::Element*, int> chipSpots_;
    std::map<int, adventure::Element*> cards_, cardBacks_;
    adventure::Element* selectedChip_ = nullptr;
};

}  // namespace game
