// Game's scene operations: loading scenes as primary or overlay, front-end screens, closing
// overlays, the scene change cross-fade, the previous/left/right moves and the scene-name flags,
// and the per-frame steps that reach into scenes.
#include <algorithm>

#include "adventure/adventureEvent.h"
#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/gameLayers.h"
#include "adventure/managers/scene/core.h"
#include "adventure/scene.h"
#include "adventure/utils.h"

namespace adventure {

using json = nlohmann::json;

namespace {

SceneManager* sceneManager(const Game& game) { return game.getManager<SceneManager>(SceneManager::kName); }

bool isText(const json& value) { return value.is_string() && !value.get<std::string>().empty(); }

}  // namespace

GameLayers& Game::layers() {
    if (!layers_) layers_ = std::make_shared<GameLayers>(runtime_);
    return *layers_;
}

std::string Game::resolveSceneName(const std::string& name) const {
    if (auto* manager = sceneManager(*this)) {
        if (auto scene = manager->getSceneFromAlias(name)) return *scene;
    }
    return name;
}

std::string Game::aliasOrName(const std::string& sceneName) const {
    if (auto* manager = sceneManager(*this)) {
        if (auto alias = manager->getAlias(sceneName)) return *alias;
    }
    return sceneName;
}

bool Game::sceneIsKnown(const std::string& resolvedName, const std::optional<std::string>& layoutPath,
                        const std::optional<std::string>& scriptPath) const {
    // Folders given by the framework's own code are taken as they are; a name that came from data
    // must be a scene folder inside the layouts folder (or have a script of its own).
    if (layoutPath) return true;
    auto folder = layoutFolderFor(resolvedName);
    if (!folder) return false;
    if (files().exists(*folder + "/scene.layout", platform::BaseDir::Resource)) return true;
    auto* manager = sceneManager(*this);
    return manager && manager->scripts().has(SceneScriptRegistry::moduleNameFor(resolvedName, scriptPath));
}

void Game::destroyScene(const std::shared_ptr<Scene>& scene) {
    if (!scene) return;
    auto keep = scene;
    keep->destroy();
    activeScenes_.erase(std::remove(activeScenes_.begin(), activeScenes_.end(), keep), activeScenes_.end());
}

std::shared_ptr<Scene> Game::loadScene(const std::string& name, Time fadeTime, bool isOverlay,
                                       const std::optional<std::string>& layoutPath,
                                       const std::optional<std::string>& scriptPath) {
    trace((isOverlay ? "loadScene overlay " : "loadScene ") + name);
    auto* manager = sceneManager(*this);
    if (!manager) return nullptr;
    const std::string resolved = resolveSceneName(name);
    if (isOverlay && getOverlayScene(name)) return nullptr;
    if (isLoadingScene_) return nullptr;
    if (!sceneIsKnown(resolved, layoutPath, scriptPath)) {
        platform::debugLog("scene: no scene \"" + name + "\"; the current scene stays");
        return nullptr;
    }

    isLoadingScene_ = true;
    loadingOverlay_ = isOverlay;
    layers().removeAllFlashes();
    setInFrontEnd(false);
    Callbacks::Hud_RemoveCurrentDialogueOptions();
    Callbacks::Hud_RemoveCurrentMessage();
    // An overlay keeps the blocker of the overlays open below it; a new primary scene starts clear.
    if (!isOverlay) layers().removeSceneBlocker();
    if (primaryScene_) lastVisitedSceneName_ = aliasOrName(primaryScene_->getName());
    announce(events(), "scene", "loaded", {{"scene", aliasOrName(name)}});

    if (!isOverlay) {
        setLeftSceneName(nullptr);
        setRightSceneName(nullptr);
    }

    auto scene = Scene::create({resolved, layoutPath, scriptPath, isOverlay}, manager->sceneServices());

    if (isOverlay) {
        if (primaryScene_) primaryScene_->onOverlaySceneOpened(resolved);
        announce(events(), "overlayScene", "loaded", {{"scene", aliasOrName(resolved)}});
        overlays_.emplace_back(resolved, scene);
    } else {
        Callbacks::Hud_HideButton("skipPuzzle");
    }

    std::shared_ptr<Scene> outgoing = isOverlay ? nullptr : primaryScene_;
    if (!fadeTime) {
        activateLoadedScene(scene, isOverlay, outgoing);
        return scene;
    }

    auto visual = scene->getVisual();
    if (visual) visual->setAlpha(0);
    if (!visual) {
        activateLoadedScene(scene, isOverlay, outgoing);
        return scene;
    }
    platform::TransitionParams params;
    params.values["alpha"] = 1;
    params.time = *fadeTime;
    std::weak_ptr<Scene> weak = scene;
    params.onComplete = [this, weak, isOverlay, outgoing] {
        if (auto loaded = weak.lock()) activateLoadedScene(loaded, isOverlay, outgoing);
    };
    // A scene destroyed while it fades in never activates; its load must not hold every later one.
    layers();
    std::weak_ptr<GameLayers> alive = layers_;
    params.onCancel = [this, alive] {
        if (!alive.expired()) isLoadingScene_ = false;
    };
    scene->newTransition(visual, std::move(params));
    return scene;
}

void Game::activateLoadedScene(const std::shared_ptr<Scene>& scene, bool isOverlay,
                               const std::shared_ptr<Scene>& outgoing) {
    inActivationStep_ = true;
    const std::string& name = scene->getName();
    announce(events(), "scene", "visited", {{"scene", name}});
    markSceneVisited(aliasOrName(name));
    activeScenes_.push_back(scene);
    if (!isOverlay) {
        primaryScene_ = scene;
        if (!doesFrontEndSceneExist(name) && name != "branchSelection" && name != "packSelection") {
            setSceneToLoadOnResume(name);
        }
        save(true);
    }
    scene->activate();
    announce(events(), "scene", "activated", {{"scene", name}});
    if (!isOverlay && outgoing) destroyScene(outgoing);
    inActivationStep_ = false;
    isLoadingScene_ = false;
}

std::shared_ptr<Scene> Game::loadOverlayScene(const std::string& name, Time fadeTime,
                                              const std::optional<std::string>& layoutPath,
                                              const std::optional<std::string>& scriptPath) {
    return loadScene(name, fadeTime, true, layoutPath, scriptPath);
}

bool Game::frontEndScreenCanBeBuilt(const std::string& key) const {
    auto folder = frontEndLayoutFolder(key);
    if (!folder) return false;
    if (files().exists(*folder + "/scene.layout", platform::BaseDir::Resource)) return true;
    auto* manager = sceneManager(*this);
    return manager && manager->scripts().has(frontEndScriptFor(key));
}

std::string Game::frontEndScriptFor(const std::string& key) {
    return "adventure/scenes/frontend/" + key + "/scene";
}

void Game::loadFrontendScene(const std::string& key, Time fadeTime, bool asOverlay) {
    // A screen in the table that has neither a layout nor a script yet would build an empty scene
    // over the one the player is in: a black screen with no way out.
    if (!frontEndScreenCanBeBuilt(key)) {
        platform::debugLog("front end: no screen \"" + key +
                           "\" (no layout and no script); the current scene stays");
        return;
    }
    // A popup asked for twice stays one popup, and the screen below is not faded for nothing.
    if (asOverlay && getOverlayScene(key)) return;
    auto folder = frontEndLayoutFolder(key);
    std::string script = frontEndScriptFor(key);
    if (fadeTime && primaryScene_) {
        auto capture = primaryScene_->fadeOut(*fadeTime, [] { Callbacks::Hud_Hide(); });
        loadScene(key, std::nullopt, asOverlay, folder, script);
        // The screen just built would otherwise cover the fading picture of the one it replaces.
        if (capture && !capture->removed()) {
            if (auto* parent = capture->parent()) parent->toFront(capture.get());
        }
    } else {
        loadScene(key, std::nullopt, asOverlay, folder, script);
        Callbacks::Hud_Hide();
    }
}

void Game::closeOverlayScene(const std::string& name, Time fadeTime, std::function<void()> onClosed) {
    auto overlay = getOverlayScene(name);
    if (!overlay) return;
    // A close that is already fading is not run a second time (the scene below would hear of it
    // twice); the later caller is told when the overlay is gone all the same.
    auto closing = std::find_if(closingOverlays_.begin(), closingOverlays_.end(),
                                [&](const auto& entry) { return entry.first == overlay; });
    if (closing != closingOverlays_.end()) {
        if (onClosed) closing->second.push_back(std::move(onClosed));
        return;
    }
    closingOverlays_.emplace_back(overlay, std::vector<std::function<void()>>{});
    const std::string resolved = overlay->getName();
    overlay->deactivate();
    auto finish = [this, overlay, resolved, name, onClosed = std::move(onClosed)] {
        std::vector<std::function<void()>> later;
        auto closing = std::find_if(closingOverlays_.begin(), closingOverlays_.end(),
                                    [&](const auto& entry) { return entry.first == overlay; });
        if (closing != closingOverlays_.end()) {
            later = std::move(closing->second);
            closingOverlays_.erase(closing);
        }
        destroyScene(overlay);
        if (primaryScene_) primaryScene_->onOverlaySceneClosed(name);
        auto it = std::find_if(overlays_.begin(), overlays_.end(), [&](const auto& entry) {
            return entry.first == resolved && entry.second == overlay;
        });
        if (it != overlays_.end()) overlays_.erase(it);
        if (onClosed) onClosed();
        for (const auto& callback : later) {
            if (callback) callback();
        }
        announce(events(), "overlayScene", "closed", {{"scene", resolved}});
    };
    if (fadeTime) {
        overlay->fadeOut(*fadeTime);
        // The capture holds the overlay's picture; what it fades to must be the screen without it.
        overlay->hide();
        layers();
        std::weak_ptr<GameLayers> alive = layers_;  // expires with this game
        runtime_.timers().performWithDelay(*fadeTime, [finish, alive](const platform::TimerEvent&) {
            if (!alive.expired()) finish();
        });
    } else {
        overlay->hide();
        finish();
    }
}

void Game::closeAllOverlayScenes(Time fadeTime, const std::vector<std::string>& exceptNames) {
    auto snapshot = overlays_;
    for (const auto& [key, scene] : snapshot) {
        if (std::find(exceptNames.begin(), exceptNames.end(), key) != exceptNames.end()) continue;
        closeOverlayScene(key, fadeTime);
    }
}

std::shared_ptr<Scene> Game::getOverlayScene(const std::string& name) const {
    const std::string resolved = resolveSceneName(name);
    for (const auto& [key, scene] : overlays_) {
        if (key == resolved || key == name) return scene;
    }
    return nullptr;
}

bool Game::isOverlaySceneLoaded(const std::string& name) const { return getOverlayScene(name) != nullptr; }

std::vector<platform::GroupPtr> Game::getAllOverlaySceneVisuals() const {
    std::vector<platform::GroupPtr> out;
    for (const auto& [key, scene] : overlays_) {
        if (auto visual = scene->getVisual()) out.push_back(visual);
    }
    return out;
}

json Game::getCurrentSceneName() const { return primaryScene_ ? json(primaryScene_->getName()) : json(); }

platform::GroupPtr Game::getCurrentSceneVisual() const {
    return primaryScene_ ? primaryScene_->getVisual() : nullptr;
}

json Game::getLastVisitedSceneName() const { return lastVisitedSceneName_; }

std::vector<std::string> Game::openOverlayNames() const {
    std::vector<std::string> names;
    for (const auto& [name, scene] : overlays_) names.push_back(name);
    return names;
}

// The scene change --------------------------------------------------------------------------------

void Game::changeScene(const std::string& name, Time time, const std::optional<std::string>& layoutPath,
                       const std::optional<std::string>& scriptPath) {
    // A name that leads nowhere must not cost the player the scene they are in.
    if (!sceneIsKnown(resolveSceneName(name), layoutPath, scriptPath)) {
        platform::debugLog("scene: no scene \"" + name + "\"; the current scene stays");
        return;
    }
    // Destroying the primary scene now would leave the game without one: the load that runs will
    // not replace it (an overlay), or has just made the new scene primary (its activation step).
    if (isLoadingScene_ && (loadingOverlay_ || inActivationStep_)) {
        pendingSceneChange_ = PendingSceneChange{name, time, layoutPath, scriptPath, primaryScene_};
        return;
    }
    pendingSceneChange_.reset();
    if (!primaryScene_ || sceneChangeCapture_) {
        loadScene(name, std::nullopt, false, layoutPath, scriptPath);
        return;
    }
    auto outgoing = primaryScene_;
    outgoing->cancelTimers();
    if (!outgoing->isActive()) return;
    if (Utils::truthy(Callbacks::Game_AreSceneTransitionsDisabled())) {
        destroyScene(outgoing);
        loadScene(name, std::nullopt, false, layoutPath, scriptPath);
        return;
    }

    Callbacks::Hud_Hide();
    Callbacks::Hud_StopCinematic();
    auto capture = runtime_.display().captureScreen();
    Callbacks::Hud_Show();

    destroyScene(outgoing);
    loadScene(name, std::nullopt, false, layoutPath, scriptPath);

    if (!capture) return;
    capture->name = "sceneChangeCapture";
    capture->setPosition(runtime_.content().centerX(), runtime_.content().centerY());
    if (auto* parent = capture->parent()) parent->toFront(capture.get());
    sceneChangeCapture_ = capture;
    platform::TransitionParams params;
    params.values["alpha"] = 0;
    params.time = time ? *time : config_->sceneTransitionTime();
    std::weak_ptr<platform::DisplayObject> weak = capture;
    layers();
    std::weak_ptr<GameLayers> alive = layers_;  // expires with this game
    auto done = [this, weak, alive] {
        auto shot = weak.lock();
        if (shot) shot->removeSelf();
        if (!alive.expired() && sceneChangeCapture_ == shot) sceneChangeCapture_.reset();
    };
    params.onComplete = done;
    params.onCancel = done;
    runtime_.transitions().to(capture, std::move(params));
}

void Game::runPendingSceneChange() {
    if (!pendingSceneChange_ || isLoadingScene_) return;
    PendingSceneChange change = std::move(*pendingSceneChange_);
    pendingSceneChange_.reset();
    auto askedIn = change.askedIn.lock();
    if (askedIn != primaryScene_ || (askedIn && askedIn->isDestroyed())) return;
    changeScene(change.name, change.time, change.layoutPath, change.scriptPath);
}

void Game::goToNamedScene(const json& target, Time time) {
    if (!primaryScene_ || !primaryScene_->isActive() || sceneChangeCapture_ || isLoadingScene_) return;
    if (!isText(target)) return;
    primaryScene_->updateSoundAreas(target.get<std::string>());
    changeScene(target.get<std::string>(), time);
}

void Game::goToPreviousScene(Time time) { goToNamedScene(getPreviousSceneName(), time); }
void Game::goToLeftScene(Time time) { goToNamedScene(getLeftSceneName(), time); }
void Game::goToRightScene(Time time) { goToNamedScene(getRightSceneName(), time); }

// Scene-name flags --------------------------------------------------------------------------------

void Game::setPreviousSceneName(const json& name) { setFlag("game-previousSceneName", name); }
json Game::getPreviousSceneName() const { return getFlag("game-previousSceneName"); }
void Game::setLeftSceneName(const json& name) { setFlag("game-leftSceneName", name); }
json Game::getLeftSceneName() const { return getFlag("game-leftSceneName"); }
void Game::setRightSceneName(const json& name) { setFlag("game-rightSceneName", name); }
json Game::getRightSceneName() const { return getFlag("game-rightSceneName"); }

void Game::setSceneToLoadOnResume(const json& name) {
    if (name.is_string() && name.get<std::string>() == "hints") return;
    setFlag("game-sceneToLoadOnResume", name);
    json branch = Callbacks::Branch_Get();
    setFlag("game-sceneToLoadOnResume-" +
                (branch.is_string() ? branch.get<std::string>() : std::string("default")),
            name);
}

json Game::getSceneToLoadOnResume() const {
    if (doesFrontEndSceneExist("packSelection")) {
        json branch = Callbacks::Branch_Get();
        return getFlag("game-sceneToLoadOnResume-" +
                       (branch.is_string() ? branch.get<std::string>() : std::string("default")));
    }
    return getFlag("game-sceneToLoadOnResume");
}

// Leaving play for the hub ------------------------------------------------------------------------

namespace {

constexpr const char* kHub = "packSelection";

void leaveMusicForFrontEnd(bool packHub, bool forHub) {
    Callbacks::Audio_StopAllMusicAreas(std::nullopt, {"soundtrack", "frontend"});
    if (packHub) {
        // Each pack has its own soundtrack: it starts afresh when play comes back. Only the hub
        // discards it, since the hub's choice of a pack rebuilds the areas; the hints and options
        // screens lead back to this pack, whose soundtrack must still be there to start again.
        Callbacks::Audio_StopMusicArea("soundtrack");
        if (forHub) Callbacks::Audio_DestroyMusicArea("soundtrack");
        Callbacks::Audio_PlayMusicArea("frontend");
    } else {
        Callbacks::Audio_PauseMusicArea("soundtrack");
        Callbacks::Audio_ResumeMusicArea("frontend");
    }
}

void stopSoundAreas(bool packHub) {
    Callbacks::Audio_StopAllSoundAreas();
    if (packHub) Callbacks::Audio_DestroyAllSoundAreas();
}

}  // namespace

void Game::leavePlay(bool forHub) {
    announce(events(), "game", "paused");
    clearLastSaveSlot();
    leaveMusicForFrontEnd(doesFrontEndSceneExist(kHub), forHub);
}

void Game::finishLeavingPlay() {
    Callbacks::Hud_Hide();
    Callbacks::Environment_Hide();
    closeAllOverlayScenes(std::nullopt, {"hud", "environment"});
    setActive(false);
}

void Game::saveAndCloseRoom() {
    layers().removeAllFloatingDisplayObjects(true);
    // The save image is taken before the room goes: the slot's picture shows where play was left.
    save(false);
    Callbacks::Inventory_Close();
    destroyScene(primaryScene_);
}

void Game::showMainMenu() {
    const bool packHub = doesFrontEndSceneExist(kHub);
    // Without a hub to go to, play goes on: the room is not torn down for a screen that cannot come.
    const std::string hub = packHub ? kHub : "mainMenu";
    if (!frontEndScreenCanBeBuilt(hub)) {
        platform::debugLog("front end: no screen \"" + hub + "\" (no layout and no script); play goes on");
        return;
    }
    leavePlay(true);
    // Before the hub loads: a sound area the hub's own data names starts when the hub activates.
    stopSoundAreas(packHub);
    saveAndCloseRoom();
    loadFrontendScene(hub);
    finishLeavingPlay();
}

void Game::leavePlayForScreen(const std::string& screen, const std::string& flag) {
    if (!frontEndScreenCanBeBuilt(screen)) {
        platform::debugLog("front end: no screen \"" + screen + "\" (no layout and no script); play goes on");
        return;
    }
    leavePlay(false);
    saveAndCloseRoom();
    setFlag(flag, true);
    loadFrontendScene(screen);
    // After the screen loads: the hints and options screens stay without sound areas. They are
    // kept, as the soundtrack is, for the way back to this pack's rooms.
    stopSoundAreas(false);
    finishLeavingPlay();
}

void Game::showHints() { leavePlayForScreen("hints", "HintsLoadedFromGame"); }

void Game::showSettings() { leavePlayForScreen("options", "SettingsLoadedFromGame"); }

void Game::showFirstGameScene() {
    createHud();
    setFlag("dialogue-conversationActive", false);
    // Building the HUD hid the cursor; play is driven by the pointer.
    runtime_.system().showCursor();
    // The screen that asks owns the delay: when it is replaced within the second, play does not start.
    Callbacks::Scene_NewTimer(kFirstSceneDelay, [this] {
        announce(events(), "game", "resumed");
        const json initial = Utils::member(config_->game(), "initialScene");
        json next = getSceneToLoadOnResume();
        if (next.is_string() && !sceneIsKnown(resolveSceneName(next.get<std::string>()), {}, {})) {
            // A renamed room or an imported slot: without this the game would stay on the front end
            // at every launch.
            platform::debugLog("game: the scene to resume \"" + next.get<std::string>() +
                               "\" does not exist; starting in the initial scene");
            next = nullptr;
        }
        if (!next.is_string()) next = initial;
        if (next.is_string()) loadScene(next.get<std::string>());
        giveInitialItems();
        Callbacks::Hud_Show();
        Callbacks::Environment_Show();
        Callbacks::Audio_PlaySoundArea("game");
        if (doesFrontEndSceneExist(kHub)) {
            Callbacks::Audio_StopMusicArea("frontend");
            Callbacks::Audio_PlayMusicArea("soundtrack");
        } else {
            Callbacks::Audio_PauseMusicArea("frontend");
            Callbacks::Audio_ResumeMusicArea("soundtrack");
        }
        setActive(true);
    });
}

void Game::giveInitialItems() {
    const json& items = Utils::member(config_->game(), "initialItems");
    if (!items.is_array()) return;
    for (const auto& id : items) {
        if (!isText(id)) continue;
        // A resumed game gives again only what the player never had; what was used up stays gone.
        if (Utils::truthy(Callbacks::Inventory_HasItemBeenPickedUp(id.get<std::string>()))) continue;
        Callbacks::Inventory_AddItem(id.get<std::string>(), true);
    }
}

// Per-frame and key steps -------------------------------------------------------------------------

void Game::raiseOverlays() {
    // What scenes destroyed during the last frame owned is released here, when nothing of theirs
    // can be running any more.
    if (auto* manager = sceneManager(*this)) manager->sceneServices().releaseRetired();
    runPendingSceneChange();
    for (const auto& [name, scene] : overlays_) {
        auto visual = scene->getVisual();
        if (visual && visual->parent()) visual->parent()->toFront(visual.get());
    }
}

void Game::updateActiveScenes(const platform::Event& event) {
    auto snapshot = activeScenes_;
    for (const auto& scene : snapshot) {
        if (!scene->isDestroyed()) scene->update(event);
    }
    activeScenes_.erase(std::remove_if(activeScenes_.begin(), activeScenes_.end(),
                                       [](const auto& scene) { return scene->isDestroyed(); }),
                        activeScenes_.end());
}

void Game::cleanFloatingDisplayObjects() { layers().cleanFloatingDisplayObjects(); }

void Game::raiseFlashes() { layers().raiseFlashes(); }

bool Game::offerBackKeyToScenes() {
    // The topmost overlay first: a popup opened over an overlay answers before the one below.
    auto snapshot = overlays_;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        if (it->second->onBackButtonPress()) return true;
    }
    if (auto primary = primaryScene_) return primary->onBackButtonPress();
    return false;
}

void Game::callPrimarySceneOnGameSave() {
    if (auto primary = primaryScene_) primary->onGameSave();
}

}  // namespace adventure
