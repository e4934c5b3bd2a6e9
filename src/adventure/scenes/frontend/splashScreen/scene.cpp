/*
 * Chooses between resuming a running game and the normal start, then sends the player to the next
 * screen. On the normal start the waiting time depends on the layout and the configuration, but
 * each branch ends in route(). That method checks the notices first, then the saves, then the
 * first-run settings, and takes the first one that applies.
 */
#include "adventure/scenes/frontend/splashScreen/scene.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/saveSlot.h"
#include "adventure/scene.h"
#include "adventure/scenes/frontend/common/bootChain.h"
#include "adventure/utils.h"

namespace adventure {

using namespace frontend;

void SplashScreenScript::onActivate() {
    const std::optional<int> resume =
        SaveSlot::parsePlayerIndex(Utils::text(Callbacks::Game_GetLastSaveSlot()));
    if (resume) {
        // Play was left running: straight back into it, without the logo or any routing.
        const double time = transitionTime();
        if (scene) scene->fadeOut(time);
        // The slot is copied into the timer's callback, which loads it before clearing the record
        // and showing the scene.
        const int slot = *resume;
        // The timer belongs to this screen: when it goes first, play does not start from it.
        Callbacks::Scene_NewTimer(time, [slot] {
            Callbacks::Game_Load(slot);
            Callbacks::Game_ClearLastSaveSlot();
            Callbacks::Game_ShowFirstGameScene();
        });
        return;
    }
    // The animated logo takes precedence over the watermark fade, which in turn replaces the plain
    // wait.
    if (scene && scene->getElement("eye")) {
        animateLogo();
    } else if (frontEndSwitch("hasWatermark", false)) {
        Callbacks::Scene_NewTimer(kPlainTime, [this] {
            // With nothing to fade there is no completion to wait for, so routing happens at once.
            // Otherwise it comes after 2000 + 250 = 2250.
            if (!scene || !scene->getVisual()) return route();
            platform::TransitionParams fade;
            fade.values["alpha"] = 0;
            fade.time = kWatermarkFadeTime;
            fade.onComplete = [this] { route(); };
            scene->newTransition(scene->getVisual(), std::move(fade));
        });
    } else {
        Callbacks::Scene_NewTimer(kPlainTime, [this] { route(); });
    }
}

// The caller has already checked that the scene and its "eye" exist. The timers below start
// together with the slide and do not depend on it: the slide ends at 3000, the second element
// appears at 3500 and routing follows at 4500.
void SplashScreenScript::animateLogo() {
    auto eye = scene->getElement("eye");
    auto eyeVisual = eye ? eye->getVisual() : nullptr;
    if (eyeVisual) {
        // The layout's own x is the slide's destination, so it must be read before the visual is
        // moved to -800.
        const double x = eyeVisual->x();
        eyeVisual->setX(-800);
        eyeVisual->setRotation(0);
        platform::TransitionParams slide;
        slide.values["x"] = x;
        // Six full turns of 360, so the visual ends at the angle it started from.
        slide.values["rotation"] = 2160;
        slide.time = kLogoSlideTime;
        scene->newTransition(eyeVisual, std::move(slide));
    }
    Callbacks::Scene_NewTimer(kLogoSlideTime + kLogoDelay, [this] {
        if (auto quarrow = scene ? scene->getElement("quarrow") : nullptr) {
            if (auto visual = quarrow->getVisual()) visual->setAlpha(1);
        }
    });
    Callbacks::Scene_NewTimer(kLogoSlideTime + kLogoDelay + kLogoHold, [this] { route(); });
}

// Runs at most once, because routed_ is set before any scene is loaded. The watermark is tested
// before the warning since the watermark screen checks for the warning itself, so both notices can
// still appear.
void SplashScreenScript::route() {
    if (routed_) return;
    routed_ = true;
    const double time = transitionTime();
    const bool tapToContinue = frontEndSwitch("hasTapToContinueScreen", true);
    if (frontEndSwitch("hasWatermark", false))
        return Callbacks::Game_LoadFrontEndScene("watermarkScreen", time);
    if (frontEndSwitch("hasWarning", false)) return Callbacks::Game_LoadFrontEndScene("warningScreen", time);
    if (Callbacks::Game_AtleastOneSaveExists()) {
        if (tapToContinue) return Callbacks::Game_LoadFrontEndScene("tapToContinue", time);
        return enterMenus();
    }
    // A first run.
    Callbacks::Game_Load(1);
    const nlohmann::json first = Utils::member(Callbacks::Config_GetValue("game"), "initialFrontEndScene");
    if (first.is_string() && !first.get<std::string>().empty())
        return Callbacks::Game_LoadFrontEndScene(first.get<std::string>());
    if (Utils::truthy(Callbacks::Config_GetValue("showPlayedBeforePopup")) &&
        Callbacks::Game_DoesFrontEndSceneExist("playedBeforePopup"))
        return Callbacks::Game_LoadFrontEndScene("playedBeforePopup");
    // Reached only when neither the configured initial scene nor the popup was loaded.
    Callbacks::Game_SetPlayedAQuarrowGameBefore(true);
    if (tapToContinue) return Callbacks::Game_LoadFrontEndScene("tapToContinue", time);
    enterMenus();
}

}  // namespace adventure
