#pragma once
// A close-up of the bedroom that only leads back, with the sound of its opening (the drawer's
// slide, the rustle of the pressed flower's page), or none.
#include <string>

#include "adventure/sceneScript.h"

namespace game {

class HotelBedroomCloseUpScript : public adventure::SceneScript {
  public:
    HotelBedroomCloseUpScript(const std::string& previousScene, std::string soundAtLoad = "");
    void onLoad() override;

  private:
    std::string sound_;
};

}  // namespace game
