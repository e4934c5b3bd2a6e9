/*
 * Fills a script registry with one factory for each front-end screen, keyed by a path of the form
 * adventure/scenes/frontend/<name>/scene. No script is built here: a factory makes a new one
 * whenever it is called, so state such as an answered or leaving flag starts afresh with each
 * instance. registerFrontEndScripts is the entry point; it adds most screens directly, the
 * confirmation popups in a loop, and the rest through addExtras and addScreen.
 */
#include "adventure/scenes/frontend/registry.h"

#include "adventure/scenes/frontend/confirmationPopup/scene.h"
#include "adventure/scenes/frontend/hints/scene.h"
#include "adventure/scenes/frontend/hintsPopup/scene.h"
#include "adventure/scenes/frontend/mainMenu/scene.h"
#include "adventure/scenes/frontend/options/scene.h"
#include "adventure/scenes/frontend/saveExportPopup/scene.h"
#include "adventure/scenes/frontend/saveImportPopup/scene.h"
#include "adventure/scenes/frontend/saveSelection/scene.h"
#include "adventure/scenes/frontend/splashScreen/scene.h"
// Settings and first-run screens.
#include "adventure/scenes/frontend/audio/scene.h"
#include "adventure/scenes/frontend/brightness/scene.h"
#include "adventure/scenes/frontend/camera/scene.h"
#include "adventure/scenes/frontend/display/scene.h"
#include "adventure/scenes/frontend/languageSelection/scene.h"
#include "adventure/scenes/frontend/newsletter/scene.h"
#include "adventure/scenes/frontend/playedBeforePopup/scene.h"
#include "adventure/scenes/frontend/puzzles/scene.h"
#include "adventure/scenes/frontend/settings/scene.h"
#include "adventure/scenes/frontend/tapToContinue/scene.h"
#include "adventure/scenes/frontend/text/scene.h"
#include "adventure/scenes/frontend/warningScreen/scene.h"
#include "adventure/scenes/frontend/watermarkScreen/scene.h"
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

// Builds the path from the bare screen name, so "credits" becomes
// adventure/scenes/frontend/credits/scene. Script needs a constructor without arguments; a class
// that takes one, such as the confirmation popup, cannot be added this way.
template <class Script>
void addScreen(SceneScriptRegistry& registry, const std::string& key) {
    // The factory captures nothing, because the class is fixed by the template argument. It
    // therefore does not depend on the key reference, which may be gone by the time the factory
    // runs.
    registry.add("adventure/scenes/frontend/" + key + "/scene", [] { return std::make_unique<Script>(); });
}

// The keys here are bare names; a full path would get the prefix and the ending twice. For the
// screens whose constructor names itself, such as RateGamePopupScript, the key is that same name.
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

// Works only on the registry it is given and keeps no state of its own. Each path is added once; a
// new screen needs its header included above and a path that differs from those already used.
void registerFrontEndScripts(SceneScriptRegistry& registry) {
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
    // Settings and first-run screens.
    registry.add("adventure/scenes/frontend/audio/scene",
                 [] { return std::make_unique<AudioSettingsScript>(); });
    registry.add("adventure/scenes/frontend/text/scene",
                 [] { return std::make_unique<TextSettingsScript>(); });
    registry.add("adventure/scenes/frontend/display/scene",
                 [] { return std::make_unique<DisplaySettingsScript>(); });
    registry.add("adventure/scenes/frontend/newsletter/scene",
                 [] { return std::make_unique<NewsletterScript>(); });
    registry.add("adventure/scenes/frontend/camera/scene",
                 [] { return std::make_unique<CameraSettingsScript>(); });
    // The path uses the screen's name, puzzles, and not the class name. The same string is what
    // PuzzleSettingsScript hands to its base class.
    registry.add("adventure/scenes/frontend/puzzles/scene",
                 [] { return std::make_unique<PuzzleSettingsScript>(); });
    // A separate entry from options: the pack carousel's settings button goes to options and not
    // to this screen.
    registry.add("adventure/scenes/frontend/settings/scene",
                 [] { return std::make_unique<SettingsScript>(); });
    registry.add("adventure/scenes/frontend/brightness/scene",
                 [] { return std::make_unique<BrightnessScript>(); });
    registry.add("adventure/scenes/frontend/languageSelection/scene",
                 [] { return std::make_unique<LanguageSelectionScript>(); });
    registry.add("adventure/scenes/frontend/playedBeforePopup/scene",
                 [] { return std::make_unique<PlayedBeforeScript>(); });

    // The boot chain and the confirmation popups.
    registry.add("adventure/scenes/frontend/splashScreen/scene",
                 [] { return std::make_unique<SplashScreenScript>(); });
    registry.add("adventure/scenes/frontend/watermarkScreen/scene",
                 [] { return std::make_unique<WatermarkScreenScript>(); });
    registry.add("adventure/scenes/frontend/warningScreen/scene",
                 [] { return std::make_unique<WarningScreenScript>(); });
    registry.add("adventure/scenes/frontend/tapToContinue/scene",
                 [] { return std::make_unique<TapToContinueScript>(); });
    // Four popups share one class and differ only in the name given to its constructor. Adding
    // another of the kind takes just one more name in this list.
    for (const char* popup : {"exitGamePopup", "resetGamePopup", "deletePhotoPopup", "photoLockedPopup"}) {
        // The first part must be a std::string, as two plain character pointers cannot be joined
        // with +. For exitGamePopup the result is adventure/scenes/frontend/exitGamePopup/scene.
        registry.add(std::string("adventure/scenes/frontend/") + popup + "/scene",
                     [key = std::string(popup)] { return std::make_unique<ConfirmationPopupScript>(key); });
    }
    // The rating chain, adverts, other games, sign-up, credits and the pack and branch carousels.
    addExtras(registry);
}

}  // namespace adventure
