#pragma once
// The sample game's cellar: a lamp that must be lit before the stairs can be climbed, and a chest
// that only the key opens. Its music follows the lamp: the music area "cellarDark" while it is off,
// "cellarLit" once it is on.
#include "adventure/sceneScript.h"

namespace game {

class CellarScript : public adventure::SceneScript {
  public:
    CellarScript();
    void onLoad() override;
    void onActivate() override;
    void onPreDestroy() override;
    adventure::PressResult onElementPress(adventure::Element& element) override;
    std::optional<adventure::ItemUseAnswer> onItemUse(adventure::Element& element,
                                                      const adventure::HeldItem& item) override;

  private:
    bool lampOn() const;
    void showLamp(bool on);
    // `force` brings back an area this very room stopped, which a plain start would leave alone.
    void playLampMusic(bool force);
};

}  // namespace game
