#pragma once
// The single application object. Built on a running engine, it brings the framework up in a fixed
// order (branch, configuration, managers, the front-end slot, the environment overlay, the photo
// album, configuration defaults, the first screen, event subscriptions, the player slots) and from
// then on is driven by the engine's frame, system and key events.
//
// While one exists it is reachable as Game::instance(); the facade (Callbacks) goes through it.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "adventure/config.h"
#include "adventure/gameObject.h"
#include "adventure/gameTimers.h"
#include "adventure/managers/manager.h"
#include "adventure/puzzle.h"
#include "adventure/saveSlot.h"
#include "platform/app/runtime.h"

namespace adventure {

class Scene;
class Hud;
class Environment;
class GameLayers;

struct GameOptions {
    // The manager classes to create by name; the framework's own when not given.
    std::optional<ManagerRegistry> managers;
    // Receives one line per start-up and frame step, for tests and profiling.
    std::function<void(std::string_view)> trace;
    // The game's object classes by object name, for the objects "gameObjects.dat" names.
    GameObjectClasses gameObjects;
};

class Game {
  public:
    using json = nlohmann::json;
    using Time = std::optional<double>;

    // The managers after "branch", in the order they are created.
    static const std::vector<std::string>& serviceManagerNames();
    // Front-end screens that always exist.
    static const std::vector<std::string>& builtInFrontEndScreens();

    explicit Game(platform::Runtime& runtime, GameOptions options = {});
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    static Game* instance();
    // The running game's manager of that name and class; null without a game or such a manager.
    template <class T>
    static T* runningManager(const std::string& name) {
        Game* game = instance();
        return game ? game->getManager<T>(name) : nullptr;
    }
    // The running game's runtime; null without a game.
    static platform::Runtime* runningRuntime() {
        Game* game = instance();
        return game ? &game->runtime() : nullptr;
    }

    platform::Runtime& runtime() { return runtime_; }
    const platform::Files& files() const { return runtime_.files(); }
    platform::EventBus& events() { return runtime_.events(); }

    // Managers.
    Manager* getManager(const std::string& name) const;
    template <class T>
    T* getManager(const std::string& name) const {
        return dynamic_cast<T*>(getManager(name));
    }
    const std::vector<std::string>& managerOrder() const { return managerOrder_; }
    const GameObjectClasses& gameObjectClasses() const { return gameObjectClasses_; }
    std::string currentBranch() const;

    // Configuration.
    Config& getConfig() { return *config_; }
    const Config& getConfig() const { return *config_; }
    // The whole of "game.dat" as read at start-up (all branches), or one top-level entry of it.
    json getData(const std::optional<std::string>& key = {}) const;
    json getName() const;
    json getFPS() const;
    json getVersion() const;
    json getBuild() const;
    json getAppID(const std::string& store) const;
    json getSupportedStores() const;
    json getInputType() const;
    std::string getResourcesDirectory() const { return "game.resources."; }
    bool doesFrontEndSceneExist(const std::string& key) const;
    // The layout folder of a front-end screen, from the front-end layout table.
    std::optional<std::string> frontEndLayoutFolder(const std::string& key) const;
    // The layout folder of a scene named by data: inside the layouts folder, or nothing.
    static std::optional<std::string> layoutFolderFor(const std::string& sceneName);

    // Flags of the current slot (null = absent). Without a current slot nothing happens.
    void setFlag(const std::string& name, const json& value, bool silent = false);
    // With a slot index, the value stored for that slot on disk (not unsaved changes).
    json getFlag(const std::string& name, std::optional<int> slotIndex = {}) const;
    // Answers whether the slot reached storage.
    bool save(bool skipPhoto = false);
    void load(int index);
    void reset();
    bool canLoad(int index) const;
    bool isLoaded() const { return saveSlot_ != nullptr; }
    bool atleastOneSaveExists() const;
    // With an index, that player slot (1 to 8) as loaded at start-up; without, the current slot.
    std::shared_ptr<SaveSlot> getSaveSlot(std::optional<int> index = {}) const;
    // Documents-relative path of a slot's save image.
    std::string getSaveImagePath(std::optional<int> index = {}) const;
    void deleteSaveSlot();
    // "slot.dat": the last player slot, kept while in play.
    void saveLastSaveSlot();
    std::optional<int> getLastSaveSlot() const;
    void clearLastSaveSlot();
    // "saveslot": the player slot loaded last, for the screens that open it again.
    std::optional<int> getSavedSlotFileIndex() const;

    // What the scripted player and tests inspect.
    int currentSlotIndex() const { return currentSaveSlotIndex_; }
    // Every flag of the current slot on the current branch, keyed by bare flag name.
    json currentSlotFlags() const;
    std::vector<std::string> openOverlayNames() const;
    json primarySceneName() const { return getCurrentSceneName(); }
    // Sends the engine's suspend or resume event, as the window would.
    void suspend();
    void resume();

    // Scenes visited in the current slot.
    const std::set<std::string>& visitedScenes() const { return visitedScenes_; }
    void markSceneVisited(const std::string& name) { visitedScenes_.insert(name); }
    bool hasSceneBeenVisited(const std::string& name) const { return visitedScenes_.count(name) != 0; }

    // The pack and branch carousels' choice, kept for the whole run and never saved: the pack shown
    // (1 until one is chosen) and the branch card to show first (none until one is chosen).
    struct CarouselChoice {
        int pack = 1;
        std::optional<int> branch;
    };
    CarouselChoice& carouselChoice() { return carouselChoice_; }

    // Game timers.
    GameTimers& timers() { return timers_; }
    void saveTimers();
    void loadTimers();
    void updateTimers() { timers_.update(); }

    // Play state and switches.
    bool isActive() const { return isActive_; }
    void setActive(bool active) { isActive_ = active; }
    bool haveLeftGameTemporarily() const { return leftGameTemporarily_; }
    void setLeftGameTemporarily(bool left) { leftGameTemporarily_ = left; }
    bool isDebugDragModeEnabled() const { return debugDragModeEnabled_; }
    void enableDebugDragMode() { debugDragModeEnabled_ = true; }
    void disableDebugDragMode() { debugDragModeEnabled_ = false; }
    // Whether the primary scene is a front-end screen; before the first one, the stored mark.
    bool isInFrontEnd() const;
    void setInFrontEnd(bool value) { inFrontEnd_ = value; }
    // The stored mark itself, as the last scene load and its script left it.
    bool frontEndSwitch() const { return inFrontEnd_; }

    // The puzzle list, filled by the content loader for the current branch (game_puzzles.cpp).
    void clearPuzzles() { puzzles_.clear(); }
    // Appends a puzzle built from a "puzzles.dat" record and its position in its list (from 1).
    void addPuzzle(int index, const json& record);
    // The first puzzle whose id equals `id`, or null.
    PuzzlePtr getPuzzle(const json& id) const;
    const std::vector<PuzzlePtr>& getPuzzles() const { return puzzles_; }

    Hud* getHud() const { return hud_.get(); }
    // Hides the custom cursor, then makes the HUD and hides it; nothing when it exists.
    void createHud();
    Environment* getEnvironment() const { return environment_.get(); }

    // Engine event handlers (subscribed at the end of start-up).
    void enterFrame(const platform::Event& event);
    void onSystemEvent(const platform::Event& event);
    // Answers true when it consumed the key.
    bool onKeyEvent(const platform::Event& event);
    // What a release of the back key does (unless the back key is disabled): offered to the open
    // overlays and then the primary scene, and the framework's own handling when none takes it.
    // The front-end screens give Escape this meaning.
    void releaseBackKey();

    // Scenes. These belong to the scene layer and are defined beside it (game_scenes.cpp); until
    // it lands a load builds nothing and answers null.
    std::shared_ptr<Scene> loadScene(const std::string& name, Time fadeTime = {}, bool isOverlay = false,
                                     const std::optional<std::string>& layoutPath = {},
                                     const std::optional<std::string>& scriptPath = {});
    std::shared_ptr<Scene> loadOverlayScene(const std::string& name, Time fadeTime = {},
                                            const std::optional<std::string>& layoutPath = {},
                                            const std::optional<std::string>& scriptPath = {});
    void loadFrontendScene(const std::string& key, Time fadeTime = {}, bool asOverlay = false);
    void closeOverlayScene(const std::string& name, Time fadeTime = {}, std::function<void()> onClosed = {});
    bool isOverlaySceneLoaded(const std::string& name) const;
    std::shared_ptr<Scene> getCurrentScene() const { return primaryScene_; }
    json getCurrentSceneName() const;
    platform::GroupPtr getCurrentSceneVisual() const;
    json getLastVisitedSceneName() const;
    void goToPreviousScene(Time time = {});
    // Leave play for the hub, the hints screen or the options screen: save with a picture of the
    // room, destroy it, load the screen and hide the HUD. The hints and options screens find
    // "HintsLoadedFromGame" or "SettingsLoadedFromGame" true and offer the way back.
    void showMainMenu();
    void showHints();
    void showSettings();
    // Makes the HUD, then after a second owned by the current screen loads the scene to resume (or
    // the initial scene) and makes play active.
    void showFirstGameScene();
    static constexpr double kFirstSceneDelay = 1000;

    // ---- Scene layer, continued (game_scenes.cpp) ----
    void changeScene(const std::string& name, Time time = {},
                     const std::optional<std::string>& layoutPath = {},
                     const std::optional<std::string>& scriptPath = {});
    void closeAllOverlayScenes(Time fadeTime = {}, const std::vector<std::string>& exceptNames = {});
    std::shared_ptr<Scene> getOverlayScene(const std::string& name) const;
    const std::vector<std::pair<std::string, std::shared_ptr<Scene>>>& getAllOverlayScenes() const {
        return overlays_;
    }
    std::vector<platform::GroupPtr> getAllOverlaySceneVisuals() const;
    // The live-scene list: the activated scenes that are not destroyed, in activation order.
    const std::vector<std::shared_ptr<Scene>>& liveScenes() const { return activeScenes_; }
    bool isLoadingScene() const { return isLoadingScene_; }
    bool isSceneChangeRunning() const { return sceneChangeCapture_ != nullptr; }
    void goToLeftScene(Time time = {});
    void goToRightScene(Time time = {});
    void setPreviousSceneName(const json& name);
    json getPreviousSceneName() const;
    void setLeftSceneName(const json& name);
    json getLeftSceneName() const;
    void setRightSceneName(const json& name);
    json getRightSceneName() const;
    void setSceneToLoadOnResume(const json& name);
    json getSceneToLoadOnResume() const;
    // The alias of a scene name, else the name (how announcements and the visited set name it).
    std::string aliasOrName(const std::string& sceneName) const;
    // An alias turned into its scene name; any other name unchanged.
    std::string resolveSceneName(const std::string& name) const;
    // Flashes, the scene blocker, floating display objects and tracked transitions.
    GameLayers& layers();
    // ---- end of the scene layer ----

  private:
    void trace(std::string_view line) const {
        if (trace_) trace_(line);
    }
    void loadManager(const std::string& name);
    void fillConfigurationDefaults();
    // Starts the engine's physics as the game section's `physics` asks; nothing without one.
    void startPhysics();
    void buildFrontEndLayoutTable();
    void subscribe();
    SlotServices slotServices() const;
    void writeDocumentsFile(const std::string& name, const std::string& text) const;
    std::optional<std::string> readDocumentsFile(const std::string& name) const;
    // The documents file "language" when it names a registered language, else null.
    json registeredLanguageInFile() const;

    // Per-frame and key steps that reach into scenes (game_scenes.cpp).
    void raiseOverlays();
    void updateActiveScenes(const platform::Event& event);
    void cleanFloatingDisplayObjects();
    void raiseFlashes();
    // Offers the back key to the open overlays, then the primary scene; answers whether one took it.
    bool offerBackKeyToScenes();
    void callPrimarySceneOnGameSave();

    static Game* instance_;

    platform::Runtime& runtime_;
    std::function<void(std::string_view)> trace_;
    ManagerRegistry registry_;
    GameObjectClasses gameObjectClasses_;
    std::map<std::string, std::unique_ptr<Manager>> managers_;
    std::vector<std::string> managerOrder_;
    std::unique_ptr<Config> config_;
    json data_ = json::object();

    std::vector<std::shared_ptr<SaveSlot>> saveSlots_;  // player slots 1 to 8
    std::shared_ptr<SaveSlot> saveSlot_;                // the current slot
    int currentSaveSlotIndex_ = 0;
    std::set<std::string> visitedScenes_;
    CarouselChoice carouselChoice_;
    GameTimers timers_;

    // Scene state, kept by the scene layer.
    std::shared_ptr<Scene> primaryScene_;
    std::vector<std::pair<std::string, std::shared_ptr<Scene>>> overlays_;  // in opening order
    std::vector<std::shared_ptr<Scene>> activeScenes_;
    bool isLoadingScene_ = false;
    json lastVisitedSceneName_;
    bool inFrontEnd_ = true;
    // Scene layer state (game_scenes.cpp).
    std::shared_ptr<GameLayers> layers_;
    platform::ObjectPtr sceneChangeCapture_;  // the running scene change cross-fade's capture
    void destroyScene(const std::shared_ptr<Scene>& scene);
    void activateLoadedScene(const std::shared_ptr<Scene>& scene, bool isOverlay,
                             const std::shared_ptr<Scene>& outgoing);
    // The back, left and right moves: a change to the scene a flag names, when play allows one.
    void goToNamedScene(const json& target, Time time);
    bool sceneIsKnown(const std::string& resolvedName, const std::optional<std::string>& layoutPath,
                      const std::optional<std::string>& scriptPath) const;
    // A front-end screen in the table that has a layout file or a registered script to build from.
    bool frontEndScreenCanBeBuilt(const std::string& key) const;
    static std::string frontEndScriptFor(const std::string& key);
    // A change asked for while a load runs that will not install a primary scene itself (an
    // overlay's load, or any load in its activation step): run at the next frame once no load runs,
    // as long as the scene that was primary when it was asked still is.
    struct PendingSceneChange {
        std::string name;
        Time time;
        std::optional<std::string> layoutPath, scriptPath;
        std::weak_ptr<Scene> askedIn;
    };
    std::optional<PendingSceneChange> pendingSceneChange_;
    bool loadingOverlay_ = false;
    bool inActivationStep_ = false;
    void runPendingSceneChange();
    // The steps that the ways out of play share, in the order they run.
    // `forHub`: leaving for the hub, which may lead to another pack, rather than for a screen that
    // comes back to this one.
    void leavePlay(bool forHub);
    void saveAndCloseRoom();
    void finishLeavingPlay();
    void leavePlayForScreen(const std::string& screen, const std::string& flag);
    void giveInitialItems();
    // Overlays whose close has begun, with the completion callbacks of later close requests.
    std::vector<std::pair<std::shared_ptr<Scene>, std::vector<std::function<void()>>>> closingOverlays_;

    std::unique_ptr<Hud> hud_;
    std::unique_ptr<Environment> environment_;
    std::vector<PuzzlePtr> puzzles_;
    bool isActive_ = false;
    // The save made on suspend did not reach storage, so what is in memory is newer than the file.
    bool suspendSaveFailed_ = false;
    bool leftGameTemporarily_ = false;
    bool physicsStarted_ = false;  // by this game, which stops it when it goes
    bool debugDragModeEnabled_ = false;
    std::vector<platform::ListenerId> listeners_;
};

}  // namespace adventure
