#pragma once
// The saloon's main room: the drunk man and his confession (which reveals the green poker chip),
// the piano's close-up, and the bar's state seen from across the room.
#include <memory>
#include <optional>
#include <string>

#include "adventure/sceneScript.h"
#include "game/common/room.h"

namespace game {

class SaloonMainRoomScript : public adventure::SceneScript {
  public:
    SaloonMainRoomScript();

    void onLoad() override;
    void onActivate() override;
    adventure::PressResult onElementPress(adventure::Element& element) override;
    std::optional<adventure::ItemUseAnswer> onItemUse(adventure::Element& element,
                                                      const adventure::HeldItem& item) override;
    void onPreDestroy() override;

    void showPokerChip();
    void makeDrunkManBlink();
    void stopDrunkManBlinking();

  private:
    void talk(const std::string& block);
    void reply(const std::string& block, int answer);

    BlinkLoop blink_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace game
