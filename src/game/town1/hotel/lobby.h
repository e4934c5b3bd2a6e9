#pragma once
// The hotel lobby: the comedian at his table (his talk, the pun that earns the second guitar key,
// his blinking), the box on the table with its tile lock, and the desk seen from across the room.
#include "adventure/sceneScript.h"
#include "game/common/room.h"

namespace game {

class HotelLobbyScript : public adventure::SceneScript {
  public:
    HotelLobbyScript();
    void onLoad() override;
    void onActivate() override;
    void onPreDestroy() override;
    void onDestroy() override;
    adventure::PressResult onElementPress(adventure::Element& element) override;
    std::optional<adventure::ItemUseAnswer> onItemUse(adventure::Element& element,
                                                      const adventure::HeldItem& item) override;

  private:
    BlinkLoop blink_{"jokerBlink", "jokerBlink"};
};

}  // namespace game
