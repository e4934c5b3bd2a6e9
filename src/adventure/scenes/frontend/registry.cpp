#include "adventure/scenes/frontend/registry.h"

#include "adventure/scenes/frontend/hints/scene.h"
#include "adventure/scenes/frontend/hintsPopup/scene.h"
#include "adventure/scenes/frontend/mainMenu/scene.h"
#include "adventure/scenes/frontend/options/scene.h"
#include "adventure/scenes/frontend/saveExportPopup/scene.h"
#include "adventure/scenes/frontend/saveImportPopup/scene.h"
#include "adventure/scenes/frontend/saveSelection/scene.h"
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
    // Save slots: the selection and the two transfer popups.
    registry.add("adventure/scenes/frontend/saveSelection/scene",
                 [] { return std::make_unique<SaveSelectionScript>(); });
    registry.add("adventure/scenes/frontend/saveExportPopup/scene",
                 [] { return std::make_unique<SaveExportPopupScript>(); });
    registry.add("adventure/scenes/frontend/saveImportPopup/scene",
                 [] { return std::make_unique<SaveImportPopupScript>(); });
}

}  // namespace adventure
