#pragma once
// The records office: the keeper guards the two record cabinets until he has seen the sheriff's
// badge, talks about his records, and blinks now and then.
#include <optional>

#include "adventure/sceneScript.h"
#include "game/common/room.h"

namespace game {

class RecordsOfficeScript : public adventure::SceneScript {
  public:
    RecordsOfficeScript();
    void onActivate() override;
    void onPreDestroy() override;
    adventure::PressResult onElementPress(adventure::Element& element) override;
    std::optional<adventure::ItemUseAnswer> onItemUse(adventure::Element& element,
                                                      const adventure::HeldItem& item) override;

    void makeBlink();
    void stopBlinking();

  private:
    BlinkLoop blink_{"blink", "blink"};
};

}  // namespace game
