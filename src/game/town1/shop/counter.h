#pragma once
// The shop counter: the keeper and his talk, the goods he puts out once asked, and his trades
// (gold for the screwdriver, sixteen candles for the potato, the potato for the wig).
#include <optional>

#include "adventure/sceneScript.h"

namespace game {

class ShopCounterScript : public adventure::SceneScript {
  public:
    ShopCounterScript();
    void onLoad() override;
    adventure::PressResult onElementPress(adventure::Element& element) override;
    std::optional<adventure::ItemUseAnswer> onItemUse(adventure::Element& element,
                                                      const adventure::HeldItem& item) override;
    // After `delayMs` the goods not yet obtained (and the box) fade in.
    void showItems(double delayMs);

  private:
    void onKeeperReply(const std::string& block, int answer);
    void completeTrade(const char* good);
};

}  // namespace game
