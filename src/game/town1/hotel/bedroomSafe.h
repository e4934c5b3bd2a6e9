#pragma once
// The wall safe behind the painting: the desk's key goes into its lock and turns it open.
#include "adventure/sceneScript.h"

namespace game {

class HotelBedroomSafeScript : public adventure::SceneScript {
  public:
    HotelBedroomSafeScript();
    void onLoad() override;
    std::optional<adventure::ItemUseAnswer> onItemUse(adventure::Element& element,
                                                      const adventure::HeldItem& item) override;
    adventure::PressResult onElementPress(adventure::Element& element) override;
};

}  // namespace game
