#pragma once
// The wizard's gate: the wizard and his talks (opened at him or at the gate), the golden carrots he
// takes one at a time and counts, and the gate that opens at the ninth and leads to what lies behind.
#include <optional>
#include <string>

#include "adventure/sceneScript.h"

namespace game {

class WizardGateScript : public adventure::SceneScript {
  public:
    WizardGateScript();
    void onLoad() override;
    adventure::PressResult onElementPress(adventure::Element& element) override;
    std::optional<adventure::ItemUseAnswer> onItemUse(adventure::Element& element,
                                                      const adventure::HeldItem& item) override;

    // Takes one golden carrot, counts it and answers with how many are still missing; the ninth
    // opens the gate.
    void giveCarrotToWizard(const std::string& carrot);
};

}  // namespace game
