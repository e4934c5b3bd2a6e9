#include "adventure/scenes/frontend/registry.h"

#include "adventure/scenes/frontend/hints/scene.h"
#include "adventure/scenes/frontend/hintsPopup/scene.h"
#include "adventure/scenes/frontend/mainMenu/scene.h"
#include "adventure/scenes/frontend/options/scene.h"
#include "adventure/scenes/frontend/splashScreen/scene.h"

namespace adventure {

void registerFrontEndScripts(SceneScriptRegistry& registry) {
    registry.add("adventure/scenes/frontend/splashScreen/scene",
                 [] { return std::make_unique<SplashScreenScript>(); });
    registry.add("adventure/scenes/frontend/mainMenu/scene",
                 [] { return std::make_unique<MainMenuScript>(); });
    registry.add("adventure/scenes/frontend/hints/scene", [] { return std::make_unique<HintsScript>(); });
    registry.add("adventure/scenes/frontend/hintsPopup/scene",
                 [] { return std::make_unique<HintsPopupScript>(); });
    registry.add("adventure/scenes/frontend/options/scene", [] { return std::make_unique<OptionsScript>(); });
}

}  // namespace adventure
