#pragma once
// The jail: the sheriff at his desk (his talk, the coffee voucher, the cups that wake him or put him
// to sleep, his yawning and snoring), his badge, and the prisoner behind the locked cell door (his
// blinking, his two talks and the nail file he trades for a sharp file).
#include <string>

#include "adventure/sceneScript.h"
#include "game/common/room.h"

namespace game {

class JailScript : public adventure::SceneScript {
  public:
    JailScript();
    void onLoad() override;
    void onActivate() override;
    void onPreDestroy() override;
    void onDestroy() override;
    adventure::PressResult onElementPress(adventure::Element& element) override;
    std::optional<adventure::ItemUseAnswer> onItemUse(adventure::Element& element,
                                                      const adventure::HeldItem& item) override;

  private:
    void makeSheriffYawn();
    void stopSheriffYawning();
    void makeSheriffSleep();
    void stopSheriffSleeping();
    void snore();
    void breatheOut();
    void fireOffZed(double delayMs = 0);
    void makePrisonerBlink();
    void stopPrisonerBlinking();
    void giveSheriffCoffee(const std::string& cup);
    void tradeNailFile();
    void setAlpha(const std::string& element, double alpha);

    BlinkLoop blink_{"prisonerBlink", "blink", BlinkTimings{100, 300, 100, 0.01}};
};

}  // namespace game
