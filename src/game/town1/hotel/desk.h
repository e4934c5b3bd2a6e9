#pragma once
// The hotel desk: the bell that brings the manager up from behind the desk (and, rung on and on,
// gets the player thrown out), the manager's talk, and the bedroom safe's key he hands over to a
// guest who looks like an outlaw.
#include <memory>

#include "adventure/sceneScript.h"
#include "game/common/room.h"

namespace game {

class HotelDeskScript : public adventure::SceneScript {
  public:
    HotelDeskScript();
    void onLoad() override;
    void onActivate() override;
    void onDeactivate() override;
    void onPreDestroy() override;
    adventure::PressResult onElementPress(adventure::Element& element) override;

  private:
    void ringBell();
    void slideManagerUp();
    std::shared_ptr<adventure::Element> manager_;
    float managerY_ = 0;
    int bellPresses_ = 0;  // per visit: the manager forgives on every new visit
    BlinkLoop blink_{"managerBlink", "managerBlink"};
};

}  // namespace game
