/*
 * Runs the photo deck as a scene: the scene's lifecycle calls are passed on to a PhotoDeck, while
 * the blurred picture of the screen behind it is looked after here. Loading hides the HUD and the
 * floating objects and captures that backdrop; activation then attaches the deck to the scene and
 * shows it, and updates drive it. All fades of the backdrop go through one function and one
 * transition tag, so a new fade replaces one still running. Before destruction the backdrop is let
 * go to fade out by itself.
 */
#include "adventure/scenes/photoDeck/scene.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/game.h"
#include "adventure/scene.h"
#include "platform/app/runtime.h"

namespace adventure {

namespace {
constexpr const char* kBackdropTransition = "photoDeckBackdropFade";
}

void registerPhotoDeckScene(SceneScriptRegistry& registry) {
    registry.add(PhotoDeckScene::kScript, [] { return std::make_unique<PhotoDeckScene>(); });
}

PhotoDeckScene::PhotoDeckScene()
    : deck_(std::make_shared<PhotoDeck>(Callbacks::Config_GetValue("photoDeck"))) {}

void PhotoDeckScene::onLoad() {
    Callbacks::Hud_Hide();
    Callbacks::Game_HideFloatingDisplayObjects();
    auto* rt = scene ? scene->services().runtime() : nullptr;
    if (!rt) return;
    backdrop_ = rt->display().captureBlurredScreen(10, 140);
    // Without a capture the deck still works, and fadeBackdrop returns at once.
    if (!backdrop_) return;
    backdrop_->name = "photoDeckBackdrop";
    backdrop_->setAlpha(0.01f);
    // Nothing reaches the room below while the deck is open.
    backdropListeners_ = {backdrop_->addTouchListener([](const platform::TouchEvent&) { return true; }),
                          backdrop_->addTapListener([](const platform::TouchEvent&) { return true; })};
    fadeBackdrop(1, false);
}

void PhotoDeckScene::onActivate() {
    if (!scene) return;
    deck_->activate(*scene);
    deck_->show();
}

PressResult PhotoDeckScene::onElementPress(Element& element) {
    if (element.getName() == "close") {
        Callbacks::Audio_PlaySound("hudPressButton");
        Callbacks::PhotoAlbum_Close();
    }
    return {true, std::nullopt};
}

void PhotoDeckScene::onUpdate(const platform::Event&) { deck_->update(); }

void PhotoDeckScene::onPreDestroy() { fadeBackdrop(0.01, true); }

void PhotoDeckScene::onDestroy() { deck_->destroy(); }

void PhotoDeckScene::hide() {
    visible_ = false;
    if (auto visual = scene ? scene->getVisual() : nullptr) visual->setVisible(false);
    fadeBackdrop(0.01, false);
}

void PhotoDeckScene::show() {
    visible_ = true;
    if (auto visual = scene ? scene->getVisual() : nullptr) visual->setVisible(true);
    fadeBackdrop(1, false);
}

void PhotoDeckScene::fadeBackdrop(double alpha, bool removeAfter) {
    // This copy, and those in the callbacks, keep the object alive after backdrop_ is reset below.
    // With backdrop_ empty, a later hide or show can no longer disturb the final fade.
    auto backdrop = backdrop_;
    if (!backdrop) return;
    if (removeAfter) {
        // The deck is gone: its backdrop fades out over the room and lets the room's touches through.
        for (uint64_t id : backdropListeners_) backdrop->removeListener(id);
        backdropListeners_.clear();
        backdrop_.reset();
    }
    Callbacks::Scene_CancelTransition(kBackdropTransition);
    platform::TransitionParams params;
    params.values["alpha"] = alpha;
    params.time = kBackdropFade;
    if (removeAfter) {
        // A cancelled fade removes the backdrop just as a completed one does; otherwise it would
        // stay over the room with nothing left to take it away.
        params.onComplete = [backdrop] { backdrop->removeSelf(); };
        params.onCancel = [backdrop] { backdrop->removeSelf(); };
    }
    // Without a room to own the fade the backdrop takes its end at once.
    if (Callbacks::Scene_NewTransition(backdrop, std::move(params), "to", kBackdropTransition).is_null()) {
        backdrop->setAlpha(static_cast<float>(alpha));
        if (removeAfter) backdrop->removeSelf();
    }
}

}  // namespace adventure
