#pragma once
// The churchyard's graves. The third one, dug with the spade card, takes the shrub; the planted
// shrub glows twice and bears the berries the saloon's barman is after. The progress only ever
// goes forward (dug, planted, grown) and lives in flags, so a player who walks off during the glow
// finds the berries on the next visit.
#include "adventure/sceneScript.h"

namespace game {

class Town2GravesScript : public adventure::SceneScript {
  public:
    Town2GravesScript();
    void onLoad() override;
    std::optional<adventure::ItemUseAnswer> onItemUse(adventure::Element& element,
                                                      const adventure::HeldItem& item) override;

  private:
    void startBushGlowing();
    void pulse();
    void growBerries();
    int pulses_ = 0;
};

}  // namespace game
