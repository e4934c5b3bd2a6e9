#pragma once
// The street in front of the saloon: the hub of the first town, where the opening ends and where
// the hotel throws the player out. It has no way back. The note left after the opening waits here
// until it is taken, a street light flickers, and the jail door keeps the outlaw disguise out
// while the sheriff is awake.
#include "adventure/sceneScript.h"

namespace game {

class OutsideSaloonScript : public adventure::SceneScript {
  public:
    OutsideSaloonScript();
    void onLoad() override;
    void onActivate() override;
    adventure::PressResult onElementPress(adventure::Element& element) override;

    // One second dark, one second lit, for as long as the visit lasts (the scene's timers end it).
    void startFlickeringLight();

  private:
    void lightOn();
    void lightOff();
    adventure::PressResult takeNote();
    adventure::PressResult jailDoor();

    double lightTime_ = 1000;
    // While the note lies there its paper catches the lamp: the blurred glow shows with each flicker.
    bool noteHidden_ = false;
};

}  // namespace game
