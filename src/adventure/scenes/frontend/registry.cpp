#include "adventure/scenes/frontend/registry.h"

#include "adventure/scenes/frontend/confirmationPopup/scene.h"
#include "adventure/scenes/frontend/hints/scene.h"
#include "adventure/scenes/frontend/mainMenu/scene.h"
#include "adventure/scenes/frontend/options/scene.h"
#include "adventure/scenes/frontend/splashScreen/scene.h"
#include "adventure/scenes/frontend/tapToContinue/scene.h"
#include "adventure/scenes/frontend/warningScreen/scene.h"
#include "adventure/scenes/frontend/watermarkScreen/scene.h"

namespace adventure {

void registerFrontEndScripts(SceneScriptRegistry& registry) {
    registry.add("adventure/scenes/frontend/mainMenu/scene",
                 [] { return std::make_unique<MainMenuScript>(); });
    registry.add("adventure/scenes/frontend/hints/scene", [] { return std::make_unique<HintsScript>(); });
    registry.add("adventure/scenes/frontend/options/scene", [] { return std::make_unique<OptionsScript>(); });

    // The boot chain and the confirmation popups.
    registry.add("adventure/scenes/frontend/splashScreen/scene",
                 [] { return std::make_unique<SplashScreenScript>(); });
    registry.add("adventure/scenes/frontend/watermarkScreen/scene",
                 [] { return std::make_unique<WatermarkScreenScript>(); });
    registry.add("adventure/scenes/frontend/warningScreen/scene",
                 [] { return std::make_unique<WarningScreenScript>(); });
    registry.add("adventure/scenes/frontend/tapToContinue/scene",
                 [] { return std::make_unique<TapToContinueScript>(); });
    for (const char* popup : {"exitGamePopup", "resetGamePopup", "deletePhotoPopup", "photoLockedPopup"}) {
        registry.add(std::string("adventure/scenes/frontend/") + popup + "/scene",
                     [key = std::string(popup)] { return std::make_unique<ConfirmationPopupScript>(key); });
    }
}

}  // namespace adventure
