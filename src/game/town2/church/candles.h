#pragma once
// The candles that stand in the crypt and in the open coffin: they burn whoever touches them until
// they are put out (snuffer or full canteen), can then be taken as a box of four, and can be lit
// again with the lighter. Both rooms share the two flags, so they always look alike.
#include <string>
#include <vector>

#include "adventure/elements/element.h"
#include "adventure/sceneScript.h"

namespace game {

class ChurchCandles {
  public:
    // Collects the room's candles and flames, and shows them as the flags say.
    void load(adventure::Scene& scene);
    // The elements the candles answer on: the holder, the candles and the flames.
    static bool isCandleElement(const adventure::Element& element);
    // An item that does not apply is taken without a word, as nothing happened.
    adventure::ItemUseAnswer useItem(const std::string& item);
    void press();

  private:
    void showFlames(bool shown) const;
    std::vector<adventure::ElementPtr> candles_, litCandles_;
};

// A room in which the candles stand: items and presses on them go to the candles.
class ChurchCandleRoomScript : public adventure::SceneScript {
  public:
    void onLoad() override;
    std::optional<adventure::ItemUseAnswer> onItemUse(adventure::Element& element,
                                                      const adventure::HeldItem& item) override;
    adventure::PressResult onElementPress(adventure::Element& element) override;

  private:
    ChurchCandles candles_;
};

}  // namespace game
