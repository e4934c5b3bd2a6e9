#pragma once
// The kitchen's token machine, close up: a token turns it over a second later, and it offers the
// first key of the guitar case.
#include "adventure/sceneScript.h"

namespace game {

class HotelTokenMachineScript : public adventure::SceneScript {
  public:
    HotelTokenMachineScript();
    void onLoad() override;
    void onPreDestroy() override;
    std::optional<adventure::ItemUseAnswer> onItemUse(adventure::Element& element,
                                                      const adventure::HeldItem& item) override;

  private:
    void finishInsertion();
    // Between the token going in and the machine turning over.
    bool tokenPending_ = false;
};

}  // namespace game
