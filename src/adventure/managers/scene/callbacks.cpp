// The facade's scene operations: Game's scene loading and navigation, the layers above scenes,
// scene aliases, and the services of the current (primary) scene. Without their target they do
// nothing and answer null.
#include "adventure/callbacks.h"

#include "adventure/game.h"
#include "adventure/gameLayers.h"
#include "adventure/hud.h"
#include "adventure/managers/scene/core.h"
#include "adventure/scene.h"
#include "adventure/utils.h"

namespace adventure {

using json = nlohmann::json;

namespace {

// Can be null, so the callers here test the pointer before they use it.
Game* runningGame() { return Game::instance(); }

// Finds the manager by its registered name on each call instead of keeping a pointer, so the
// answer always belongs to the game running now. Callers must test for null, which is also the
// answer without a game.
SceneManager* sceneManager() {
    Game* g = runningGame();
    return g ? g->getManager<SceneManager>(SceneManager::kName) : nullptr;
}

// Returns a shared owner. A callback that keeps it in a local variable keeps the scene alive until
// the callback returns, even if the call it makes leads the game to another scene.
std::shared_ptr<Scene> current() {
    Game* g = runningGame();
    return g ? g->getCurrentScene() : nullptr;
}

// The parentheses matter: json(*value) gives a JSON string, while braces could wrap the text in a
// one-element array. An empty text stays a string; only an absent one becomes null.
json orNull(const std::optional<std::string>& value) { return value ? json(*value) : json(); }

// Turns an optional timer or transition id into a number a caller can keep, so id 7 becomes 7 and
// no id becomes null. The cast to uint64_t makes the number unsigned, which is the form
// Scene_CancelTimer and Scene_CancelTransition look for when they are given an id.
template <class Id>
json idOrNull(const std::optional<Id>& id) {
    return id ? json(static_cast<uint64_t>(*id)) : json();
}

// A branch that is not a string becomes empty text, which sceneFlagKey treats the same as
// "default".
std::string branchName() {
    json branch = Callbacks::Branch_Get();
    return branch.is_string() ? branch.get<std::string>() : std::string();
}

// The scene flag key for the given alias, else the current scene's; absent without either.
std::optional<std::string> sceneFlag(const std::string& flag, const std::optional<std::string>& alias) {
    // A given alias is used as it is, without checking that it exists in the alias table.
    json name = alias ? json(*alias) : Callbacks::Scene_GetCurrentSceneAlias();
    if (!name.is_string()) return std::nullopt;
    // The branch is read at the moment of the call. With alias "attic" and flag "lit" the key is
    // "attic-lit" on the default branch and "attic-night-lit" on a branch called "night", so a
    // flag set on one of them is not the flag read on the other.
    return sceneFlagKey(name.get<std::string>(), flag, branchName());
}

}  // namespace

// Game: scenes, overlays and navigation -----------------------------------------------------------

void Callbacks::Game_ChangeScene(const std::string& name, Time transitionTime) {
    if (Game* g = runningGame()) g->changeScene(name, transitionTime);
}

void Callbacks::Game_CloseAllOverlayScenes(Time fadeTime, const std::vector<std::string>& exceptNames) {
    if (Game* g = runningGame()) g->closeAllOverlayScenes(fadeTime, exceptNames);
}

// Without a game the list is empty rather than null, so callers can loop over the result directly.
std::vector<std::pair<std::string, std::shared_ptr<Scene>>> Callbacks::Game_GetAllOverlayScenes() {
    Game* g = runningGame();
    return g ? g->getAllOverlayScenes() : std::vector<std::pair<std::string, std::shared_ptr<Scene>>>{};
}

std::vector<platform::GroupPtr> Callbacks::Game_GetAllOverlaySceneVisuals() {
    Game* g = runningGame();
    return g ? g->getAllOverlaySceneVisuals() : std::vector<platform::GroupPtr>{};
}

std::shared_ptr<Scene> Callbacks::Game_GetOverlayScene(const std::string& name) {
    Game* g = runningGame();
    return g ? g->getOverlayScene(name) : nullptr;
}

void Callbacks::Game_GoToLeftScene(Time transitionTime) {
    if (Game* g = runningGame()) g->goToLeftScene(transitionTime);
}

void Callbacks::Game_GoToRightScene(Time transitionTime) {
    if (Game* g = runningGame()) g->goToRightScene(transitionTime);
}

// The JSON value goes to Game as given, with no type check here. The setters for the left scene,
// the right scene and the scene to load on resume do the same.
void Callbacks::Game_SetPreviousSceneName(const json& name) {
    if (Game* g = runningGame()) g->setPreviousSceneName(name);
}

json Callbacks::Game_GetPreviousSceneName() {
    Game* g = runningGame();
    return g ? g->getPreviousSceneName() : json();
}

void Callbacks::Game_SetLeftSceneName(const json& name) {
    if (Game* g = runningGame()) g->setLeftSceneName(name);
}

json Callbacks::Game_GetLeftSceneName() {
    Game* g = runningGame();
    return g ? g->getLeftSceneName() : json();
}

void Callbacks::Game_SetRightSceneName(const json& name) {
    if (Game* g = runningGame()) g->setRightSceneName(name);
}

json Callbacks::Game_GetRightSceneName() {
    Game* g = runningGame();
    return g ? g->getRightSceneName() : json();
}

void Callbacks::Game_SetSceneToLoadOnResume(const json& name) {
    if (Game* g = runningGame()) g->setSceneToLoadOnResume(name);
}

json Callbacks::Game_GetSceneToLoadOnResume() {
    Game* g = runningGame();
    return g ? g->getSceneToLoadOnResume() : json();
}

// Answers true or null, never false: a scene not yet visited looks the same as having no game.
json Callbacks::Game_HasSceneBeenVisited(const std::string& alias) {
    Game* g = runningGame();
    return g && g->hasSceneBeenVisited(alias) ? json(true) : json();
}

// Null means either that there is no current scene or that the scene has no alias.
json Callbacks::Game_GetCurrentSceneAlias() {
    auto scene = current();
    return scene ? orNull(scene->getAlias()) : json();
}

// Game: flashes, blocker, floating display objects, tracked transitions ---------------------------

void Callbacks::Game_FlashCurrentScene(Time delay, Time time, platform::ObjectPtr displayObject,
                                       std::optional<double> alpha) {
    // The layers get a raw pointer on loan. The temporary from current() lives until the whole
    // call expression ends, so the pointer holds for the call but must not be kept on the strength
    // of it. Without a current scene the request still goes through, with a null scene.
    if (Game* g = runningGame())
        g->layers().flashCurrentScene(current().get(), delay, time, std::move(displayObject), alpha);
}

void Callbacks::Game_CreateSceneBlocker() {
    if (Game* g = runningGame()) {
        // A missing scene does not stop the blocker; the layers are then called with a null group.
        auto scene = current();
        g->layers().createSceneBlocker(scene ? scene->getVisual() : nullptr);
    }
}

void Callbacks::Game_RemoveSceneBlocker() {
    if (Game* g = runningGame()) g->layers().removeSceneBlocker();
}

void Callbacks::Game_AddFloatingDisplayObject(const platform::ObjectPtr& object) {
    if (Game* g = runningGame()) g->layers().addFloatingDisplayObject(object);
}

void Callbacks::Game_RemoveFloatingDisplayObject(const platform::ObjectPtr& object) {
    if (Game* g = runningGame()) g->layers().removeFloatingDisplayObject(object);
}

void Callbacks::Game_RemoveAllFloatingDisplayObjects(bool immediately) {
    if (Game* g = runningGame()) g->layers().removeAllFloatingDisplayObjects(immediately);
}

void Callbacks::Game_SetPrimaryFloatingDisplayObject(const platform::ObjectPtr& object) {
    if (Game* g = runningGame()) g->layers().setPrimaryFloatingDisplayObject(object);
}

std::vector<platform::ObjectPtr> Callbacks::Game_GetFloatingDisplayObjects() {
    Game* g = runningGame();
    return g ? g->layers().getFloatingDisplayObjects() : std::vector<platform::ObjectPtr>{};
}

void Callbacks::Game_HideFloatingDisplayObjects() {
    if (Game* g = runningGame()) g->layers().hideFloatingDisplayObjects();
}

void Callbacks::Game_ShowFloatingDisplayObjects() {
    if (Game* g = runningGame()) g->layers().showFloatingDisplayObjects();
}

void Callbacks::Game_MoveFloatingDisplayObjectsToFront() {
    // The HUD step is handed over as a function, so the layers decide when it runs in relation to
    // their own objects. It holds the raw game pointer and therefore must not outlive the game.
    // The HUD is looked up only when the function runs and may be null.
    if (Game* g = runningGame())
        g->layers().moveFloatingDisplayObjectsToFront([g] {
            if (auto* hud = g->getHud()) hud->toFront();
        });
}

json Callbacks::Game_NewTransition(const platform::ObjectPtr& target, platform::TransitionParams params,
                                   const std::string& kind, const json& key) {
    Game* g = runningGame();
    if (!g) return {};
    // A key that is not a string counts as no key: the transition is still requested, just without
    // a name to find it by later.
    std::optional<std::string> text = key.is_string() ? std::optional(key.get<std::string>()) : std::nullopt;
    return idOrNull(g->layers().newTransition(target, std::move(params), kind, text));
}

// Searches by text key only; a number, such as the id from Game_NewTransition, answers null.
json Callbacks::Game_GetTransition(const json& key) {
    Game* g = runningGame();
    if (!g || !key.is_string()) return {};
    return idOrNull(g->layers().getTransition(key.get<std::string>()));
}

// Takes text keys only, unlike Scene_CancelTransition, which also accepts an id. Any other kind of
// key is ignored.
void Callbacks::Game_CancelTransition(const json& key) {
    Game* g = runningGame();
    if (g && key.is_string()) g->layers().cancelTransition(key.get<std::string>());
}

void Callbacks::Game_CancelTransitions() {
    if (Game* g = runningGame()) g->layers().cancelTransitions();
}

// Scene aliases -----------------------------------------------------------------------------------

json Callbacks::Scene_GetAlias(const std::string& sceneName) {
    auto* m = sceneManager();
    return m ? orNull(m->getAlias(sceneName)) : json();
}

json Callbacks::Scene_GetSceneFromAlias(const std::string& alias) {
    auto* m = sceneManager();
    return m ? orNull(m->getSceneFromAlias(alias)) : json();
}

// Null covers several cases: no manager, no entry for the alias, or an entry whose text key has no
// translation.
json Callbacks::Scene_GetSceneVerboseName(const std::string& alias) {
    auto* m = sceneManager();
    return m ? orNull(m->getVerboseName(alias)) : json();
}

// Gives the same answer as Game_GetCurrentSceneAlias. The flag functions below depend on it when
// they get no alias.
json Callbacks::Scene_GetCurrentSceneAlias() {
    auto scene = current();
    return scene ? orNull(scene->getAlias()) : json();
}

// The current scene's timers and transitions ------------------------------------------------------

json Callbacks::Scene_NewTimer(double delay, std::function<void()> listener, int iterations,
                               const json& key) {
    // The timer is created on the scene that is current now. Later calls by key or id go to
    // whichever scene is current then, so after a scene change they no longer address this one.
    auto scene = current();
    if (!scene) return {};
    std::optional<std::string> text = key.is_string() ? std::optional(key.get<std::string>()) : std::nullopt;
    // The wrapper drops the timer event, which facade listeners do not take. It tests the listener
    // at each firing because calling an empty std::function throws, so a timer without a listener
    // still runs but does nothing.
    auto id = scene->newTimer(
        delay,
        [fn = std::move(listener)](const platform::TimerEvent&) {
            if (fn) fn();
        },
        iterations, text);
    return idOrNull(id);
}

json Callbacks::Scene_GetTimer(const json& key) {
    auto scene = current();
    if (!scene || !key.is_string()) return {};
    return idOrNull(scene->getTimer(key.get<std::string>()));
}

void Callbacks::Scene_CancelTimer(const json& key) {
    auto scene = current();
    if (!scene) return;
    // Text is taken as the key given at creation and an unsigned number as the id that
    // Scene_NewTimer returned. A JSON value has one type, so at most one of the two branches runs,
    // and null or any other type cancels nothing.
    if (key.is_string()) scene->cancelTimer(key.get<std::string>());
    if (key.is_number_unsigned()) scene->cancelTimer(static_cast<platform::TimerId>(key.get<uint64_t>()));
}

json Callbacks::Scene_PauseTimer(const json& key) {
    auto scene = current();
    if (!scene || !key.is_string()) return {};
    // The test is for presence, not for the value: a result of zero is passed on as 0, while null
    // means that there was nothing to report. Scene_ResumeTimer follows the same rule.
    auto left = scene->pauseTimer(key.get<std::string>());
    return left ? json(*left) : json();
}

json Callbacks::Scene_ResumeTimer(const json& key) {
    auto scene = current();
    if (!scene || !key.is_string()) return {};
    auto resumed = scene->resumeTimer(key.get<std::string>());
    return resumed ? json(*resumed) : json();
}

void Callbacks::Scene_CancelTimers() {
    if (auto scene = current()) scene->cancelTimers();
}

// Works like Game_NewTransition, but the transition goes to the current scene instead of the
// game's layers, so the two sets of keys are looked up in different places.
json Callbacks::Scene_NewTransition(const platform::ObjectPtr& target, platform::TransitionParams params,
                                    const std::string& kind, const json& key) {
    auto scene = current();
    if (!scene) return {};
    std::optional<std::string> text = key.is_string() ? std::optional(key.get<std::string>()) : std::nullopt;
    return idOrNull(scene->newTransition(target, std::move(params), kind, text));
}

json Callbacks::Scene_GetTransition(const json& key) {
    auto scene = current();
    if (!scene || !key.is_string()) return {};
    return idOrNull(scene->getTransition(key.get<std::string>()));
}

void Callbacks::Scene_CancelTransition(const json& key) {
    auto scene = current();
    if (!scene) return;
    // The same choice as in Scene_CancelTimer: text is a key, an unsigned number is an id.
    if (key.is_string()) scene->cancelTransition(key.get<std::string>());
    if (key.is_number_unsigned())
        scene->cancelTransition(static_cast<platform::TransitionId>(key.get<uint64_t>()));
}

void Callbacks::Scene_CancelTransitions() {
    if (auto scene = current()) scene->cancelTransitions();
}

// The current scene's other services --------------------------------------------------------------

void Callbacks::Scene_MoveElementToScreenEdge(const std::string& elementName, const std::string& edge,
                                              double offset) {
    if (auto scene = current()) scene->moveElementToScreenEdge(elementName, edge, offset);
}

void Callbacks::Scene_MoveElementToScreenEdge(const std::shared_ptr<Element>& element,
                                              const std::string& edge, double offset) {
    // The element is dereferenced for the scene's function, so a null pointer has to be stopped
    // here.
    auto scene = current();
    if (scene && element) scene->moveElementToScreenEdge(*element, edge, offset);
}

json Callbacks::Scene_GetLayoutDirectory(const std::optional<std::string>& alias) {
    // Without an alias the current scene names its own directory; with one, the path is put
    // together below from the alias table, and no scene needs to be loaded.
    if (!alias) {
        auto scene = current();
        return scene ? json(scene->getLayoutDirectory()) : json();
    }
    auto* m = sceneManager();
    auto name = m ? m->getSceneFromAlias(*alias) : std::nullopt;
    if (!name) return {};
    Game* g = runningGame();
    // The "frontEnd/" part depends on where the game is now, not on the scene the alias stands
    // for. If the layouts directory were "layouts/", an alias for scene "attic" would give
    // "layouts/attic/" in play and "layouts/frontEnd/attic/" in the front end. No slash is added
    // after the base directory, so it has to bring its own.
    bool frontEnd = g && g->isInFrontEnd();
    return Game_GetLayoutsDirectory() + (frontEnd ? "frontEnd/" : "") + *name + "/";
}

platform::GroupPtr Callbacks::Scene_GetVisual() {
    auto scene = current();
    return scene ? scene->getVisual() : nullptr;
}

void Callbacks::Scene_SetFlag(const std::string& flag, const json& value,
                              const std::optional<std::string>& alias, bool silent) {
    // With neither an alias nor a current scene that has one, there is no key and the value is
    // dropped without notice.
    if (auto key = sceneFlag(flag, alias)) Game_SetFlag(*key, value, silent);
}

// Builds the key exactly as Scene_SetFlag does, so a value is found again as long as alias and
// branch are the same.
json Callbacks::Scene_GetFlag(const std::string& flag, const std::optional<std::string>& alias) {
    auto key = sceneFlag(flag, alias);
    return key ? Game_GetFlag(*key) : json();
}

std::shared_ptr<Element> Callbacks::Scene_GetElement(const std::string& name) {
    auto scene = current();
    return scene ? scene->getElement(name) : nullptr;
}

std::vector<std::shared_ptr<Element>> Callbacks::Scene_GetElementsWithProperty(const std::string& key,
                                                                               const json& value) {
    auto scene = current();
    return scene ? scene->getElementsWithProperty(key, value) : std::vector<std::shared_ptr<Element>>{};
}

void Callbacks::Scene_ShowElement(const std::string& name) {
    if (auto scene = current()) scene->showElement(name);
}

void Callbacks::Scene_HideElement(const std::string& name) {
    if (auto scene = current()) scene->hideElement(name);
}

json Callbacks::Scene_GetData(const std::optional<std::string>& key) {
    auto scene = current();
    if (!scene) return {};
    // An absent key asks for the scene's whole data; an empty text is still a key and is looked up
    // as one.
    return key ? scene->getData(*key) : scene->getData();
}

void Callbacks::Scene_SkipPuzzle() {
    if (auto scene = current()) scene->skipPuzzle();
}

void Callbacks::Scene_AddPointOfInterest(const std::string& elementName) {
    if (auto scene = current()) scene->addPointOfInterest(elementName);
}

// The pointer is passed on as it is, null included; here only the scene is tested.
void Callbacks::Scene_AddPointOfInterest(const std::shared_ptr<Element>& element) {
    if (auto scene = current()) scene->addPointOfInterest(element);
}

void Callbacks::Scene_RemovePointOfInterest(const std::string& elementName) {
    if (auto scene = current()) scene->removePointOfInterest(elementName);
}

void Callbacks::Scene_RemovePointOfInterest(const std::shared_ptr<Element>& element) {
    if (auto scene = current()) scene->removePointOfInterest(element);
}

void Callbacks::Scene_ClearPointsOfInterest() {
    if (auto scene = current()) scene->clearPointsOfInterest();
}

// The position is passed on unchanged, so its range and its first value are the scene's to decide.
std::shared_ptr<Element> Callbacks::Scene_GetPointOfInterest(size_t position) {
    auto scene = current();
    return scene ? scene->getPointOfInterest(position) : nullptr;
}

std::vector<std::shared_ptr<Element>> Callbacks::Scene_GetPointsOfInterest() {
    auto scene = current();
    return scene ? scene->getPointsOfInterest() : std::vector<std::shared_ptr<Element>>{};
}

// Tells 0, a scene without points of interest, from null, no scene at all.
json Callbacks::Scene_CountPointsOfInterest() {
    auto scene = current();
    return scene ? json(scene->countPointsOfInterest()) : json();
}

}  // namespace adventure
