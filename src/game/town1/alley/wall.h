#pragma once
// The close-up of the alley wall: too strong for a hammer or a crowbar, but the saloon's special
// rum, thrown at it, blows it open.
#include <string>

#include "adventure/sceneScript.h"

namespace game {

class AlleyWallScript : public adventure::SceneScript {
  public:
    AlleyWallScript();
    void onLoad() override;
    void onPreDestroy() override;
    std::optional<adventure::ItemUseAnswer> onItemUse(adventure::Element& element,
                                                      const adventure::HeldItem& item) override;

  private:
    // The blast on the element named after its size followed by "Boom".
    void hereComesTheBoom(const std::string& size);
    void finishBlast();

    // From the throw until the wall is down; leaving in between must not waste the rum.
    bool blastUnderway_ = false;
};

}  // namespace game
