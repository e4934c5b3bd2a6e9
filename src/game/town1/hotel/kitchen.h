#pragma once
// The hotel kitchen: two spots on the counter, one for the coffee and one for the decaf, each
// holding one jar or none. Room service fills the guest's cup from the jar on the coffee spot.
#include <string>

#include "adventure/sceneScript.h"

namespace game {

class HotelKitchenScript : public adventure::SceneScript {
  public:
    HotelKitchenScript();
    void onLoad() override;
    adventure::PressResult onElementPress(adventure::Element& element) override;
    std::optional<adventure::ItemUseAnswer> onItemUse(adventure::Element& element,
                                                      const adventure::HeldItem& item) override;

  private:
    void placeJar(const std::string& jar, const std::string& hotspot);
    void takeJar(const std::string& jar);
};

}  // namespace game
