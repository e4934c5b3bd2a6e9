#include "adventure/scenes/frontend/registry.h"

#include "adventure/scenes/frontend/hints/scene.h"
#include "adventure/scenes/frontend/mainMenu/scene.h"
#include "adventure/scenes/frontend/options/scene.h"
#include "adventure/scenes/frontend/splashScreen/scene.h"
// The rating chain, adverts, other games, sign-up, credits and the pack and branch carousels.
#include "adventure/scenes/frontend/advertPopup/scene.h"
#include "adventure/scenes/frontend/branchSelection/scene.h"
#include "adventure/scenes/frontend/credits/scene.h"
#include "adventure/scenes/frontend/enjoyingGamePopup/scene.h"
#include "adventure/scenes/frontend/otherGames/scene.h"
#include "adventure/scenes/frontend/packSelection/scene.h"
#include "adventure/scenes/frontend/provideFeedbackPopup/scene.h"
#include "adventure/scenes/frontend/rateGamePopup/scene.h"
#include "adventure/scenes/frontend/signup/scene.h"

namespace adventure {

namespace {

template <class Script>
void addScreen(SceneScriptRegistry& registry, const std::string& key) {
    registry.add("adventure/scenes/frontend/" + key + "/scene", [] { return std::make_unique<Script>(); });
}

void addExtras(SceneScriptRegistry& registry) {
    addScreen<EnjoyingGamePopupScript>(registry, "enjoyingGamePopup");
    addScreen<RateGamePopupScript>(registry, "rateGamePopup");
    addScreen<ProvideFeedbackPopupScript>(registry, "provideFeedbackPopup");
    addScreen<AdvertPopupScript>(registry, "advertPopup");
    addScreen<OtherGamesScript>(registry, "otherGames");
    addScreen<SignupScript>(registry, "signup");
    addScreen<CreditsScript>(registry, "credits");
    addScreen<PackSelectionScript>(registry, "packSelection");
    addScreen<BranchSelectionScript>(registry, "branchSelection");
}

}  // namespace

void registerFrontEndScripts(SceneScriptRegistry& registry) {
    registry.add("adventure/scenes/frontend/splashScreen/scene",
                 [] { return std::make_unique<SplashScreenScript>(); });
    registry.add("adventure/scenes/frontend/mainMenu/scene",
                 [] { return std::make_unique<MainMenuScript>(); });
    registry.add("adventure/scenes/frontend/hints/scene", [] { return std::make_unique<HintsScript>(); });
    registry.add("adventure/scenes/frontend/options/scene", [] { return std::make_unique<OptionsScript>(); });
    // The rating chain, adverts, other games, sign-up, credits and the pack and branch carousels.
    addExtras(registry);
}

}  // namespace adventure
