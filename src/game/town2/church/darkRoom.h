#pragma once
// The dark side room of the church: a hammer or a crowbar knocks its back wall down; the special
// rum blows it up and throws the player back into the church hall.
#include <string>

#include "adventure/sceneScript.h"

namespace game {

class ChurchDarkRoomScript : public adventure::SceneScript {
  public:
    ChurchDarkRoomScript();
    void onLoad() override;
    void onPreDestroy() override;
    std::optional<adventure::ItemUseAnswer> onItemUse(adventure::Element& element,
                                                      const adventure::HeldItem& item) override;
    adventure::PressResult onElementPress(adventure::Element& element) override;

    void knockDownWall();
    void blowUpWall(const std::string& size);
    // The blast on the element named after its size followed by "Boom"; none there, none at all.
    void hereComesTheBoom(const std::string& size);

  private:
    // From the throw until the wall is blown: leaving in between must not waste the rum.
    bool rumInTheAir_ = false;
};

}  // namespace game
