#pragma once
// One loaded scene (a room or cutscene, a front-end screen, or an overlay): a scene script joined
// to the layout of its folder, with the services the script uses: element queries, timers and
// transitions that die with the scene, screen-edge placement, points of interest, sound areas, the
// brightness overlay and tab navigation.
//
// Lifetime: a scene is held by shared pointer. Whatever the scene runs (a hook, a timer listener,
// a transition's completion) keeps it alive until it returns, and `destroy` hands the script and
// the layout to its services to be released later, so code that destroys its own scene never runs
// on freed memory.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "adventure/keyedTimers.h"
#include "adventure/layout.h"
#include "adventure/sceneScript.h"
#include "adventure/sceneServices.h"
#include "platform/display/shapes.h"

namespace adventure {

struct SceneOptions {
    std::string name;                       // alias already resolved
    std::optional<std::string> layoutPath;  // folder of the layout; else below the layouts folder
    std::optional<std::string> scriptPath;  // module name of the script; else the scene's own
    bool overlay = false;
};

class Scene : public LayoutOwner, public std::enable_shared_from_this<Scene> {
  public:
    using TimerListener = std::function<void(const platform::TimerEvent&)>;

    // Builds and loads the scene; it is left inactive.
    static std::shared_ptr<Scene> create(SceneOptions options, SceneServices& services);
    ~Scene() override;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Lifecycle.
    void activate();
    void deactivate();
    bool isActive() const override { return active_; }
    void update(const platform::Event& frame);
    // Safe to call again: a second call cancels what was started since and announces again.
    void destroy();
    bool isDestroyed() const { return destroyed_; }

    // Accessors.
    const std::string& getName() const { return options_.name; }
    std::optional<std::string> getAlias() const;
    SceneScript* getScript() const { return script_.get(); }
    SceneScript* ownerScript() const override { return script_.get(); }
    Layout* getLayout() const { return layout_.get(); }
    bool isOverlay() const { return options_.overlay; }
    platform::GroupPtr getVisual() const;
    const std::optional<std::string>& layoutPath() const { return options_.layoutPath; }
    SceneServices& services() const { return *services_; }

    // Forwarders to the script (the layout's owner interface among them).
    PressResult onElementPress(Element& element) override;
    void onElementLongPress(Element& element) override;
    void onElementTouch(Element& element, const platform::TouchEvent& event) override;
    void onElementTap(Element& element, const platform::TouchEvent& event) override;
    // Absent when the scene gives no answer (inactive, or no hook and no generic line).
    std::optional<ItemUseAnswer> onItemUse(Element& element, const HeldItem& item);
    void onItemPickup(const std::string& itemId);
    void onItemCombine();
    void onItemSplit();
    void onGameSave();
    bool onBackButtonPress();
    void onOverlaySceneOpened(const std::string& name);
    void onOverlaySceneClosed(const std::string& name);
    void onInventoryOpened();
    void onInventoryClosed();
    void onPrePhoto(bool saveImage);
    void onPostPhoto(bool saveImage);
    void skipPuzzle();
    std::optional<std::string> getPhotoStatusText();

    // Element queries and commands over the layout; nothing after destroy.
    ElementPtr getElement(const std::string& name) const;
    std::vector<ElementPtr> getElements() const;
    std::vector<ElementPtr> getElements(const std::string& name) const;
    std::vector<ElementPtr> getElementsWithProperty(const std::string& key,
                                                    const nlohmann::json& value = nullptr) const;
    std::vector<ElementPtr> getElementsOfType(const std::string& type) const;
    ElementPtr getElementAtPosition(float x, float y) const;
    std::vector<ElementPtr> getElementsAtPosition(float x, float y) const;
    std::vector<ElementPtr> getElementsIgnoredByCamera() const;
    bool hasElementsOfType(const std::string& type) const;
    void showElement(const std::string& name);
    void hideElement(const std::string& name);
    void showElements(const std::optional<std::string>& name = std::nullopt);
    void hideElements(const std::optional<std::string>& name = std::nullopt);
    std::optional<bool> isElementVisible(const std::string& name) const;
    void moveElementsToFront(const std::string& name);
    // One shader effect, with its parameters, on every image element of the layout.
    void applyEffect(const std::string& effect, const nlohmann::json& parameters = nullptr);
    void fadeElement(const std::string& name, double opacity, std::optional<double> time = std::nullopt,
                     std::function<void()> onComplete = nullptr);
    void fadeInElement(const std::string& name, std::optional<double> time = std::nullopt,
                       std::function<void()> onComplete = nullptr);
    void fadeOutElement(const std::string& name, std::optional<double> time = std::nullopt,
                        std::function<void()> onComplete = nullptr);
    nlohmann::json getData() const;
    nlohmann::json getData(const std::string& key) const;

    // The scene's display group.
    void hide();
    void show();
    // A keyless scene transition of the group's opacity to 1.
    void fadeIn(double time, std::function<void()> onComplete = nullptr);
    // The cross-fade snapshot: a capture of the screen (taken with the HUD hidden) fades away over
    // `time` by an engine transition, so it outlives the scene; then `onComplete` runs. Answers the
    // capture (null when none could be taken), which lies on top of the stage for now.
    platform::ObjectPtr fadeOut(double time, std::function<void()> onComplete = nullptr);
    std::string getLayoutDirectory() const;

    void disableInput() { inputDisabled_ = true; }
    void enableInput() { inputDisabled_ = false; }
    bool inputDisabled() const { return inputDisabled_; }
    bool inputEnabled() const { return !inputDisabled_; }

    // Scene timers: kept under the key, or under their own handle; cancelled with the scene.
    std::optional<platform::TimerId> newTimer(std::optional<double> delayMs, TimerListener listener,
                                              int iterations = 1,
                                              const std::optional<std::string>& key = std::nullopt);
    std::optional<platform::TimerId> getTimer(const std::string& key) const;
    void cancelTimer(const std::string& key);
    void cancelTimer(platform::TimerId id);
    std::optional<double> pauseTimer(const std::string& key);
    std::optional<bool> resumeTimer(const std::string& key);
    void cancelTimers();
    // Scene transitions, kept and cancelled the same way; absent without a target.
    std::optional<platform::TransitionId> newTransition(const platform::ObjectPtr& target,
                                                        platform::TransitionParams params,
                                                        const std::string& kind = "to",
                                                        const std::optional<std::string>& key = std::nullopt);
    std::optional<platform::TransitionId> getTransition(const std::string& key) const;
    void cancelTransition(const std::string& key);
    void cancelTransition(platform::TransitionId id);
    void cancelTransitions();
    size_t trackedTimers() const { return timers_ ? timers_->size() : 0; }
    size_t trackedTransitions() const { return transitions_ ? transitions_->size() : 0; }

    // Screen edges: "left", "right", "top", "bottom"; any other name changes nothing.
    void moveElementToScreenEdge(Element& element, const std::string& edge, double offset) override;
    void moveElementToScreenEdge(const std::string& name, const std::string& edge, double offset = 0);

    // Points of interest, in order of adding; an element may be in the list more than once.
    void addPointOfInterest(const ElementPtr& element);
    void addPointOfInterest(const std::string& name);
    void removePointOfInterest(const ElementPtr& element);
    void removePointOfInterest(const std::string& name);
    void clearPointsOfInterest();
    // Position from 1; null outside the list.
    ElementPtr getPointOfInterest(size_t position) const;
    const std::vector<ElementPtr>& getPointsOfInterest() const { return pointsOfInterest_; }
    size_t countPointsOfInterest() const { return pointsOfInterest_.size(); }

    void updateSoundAreas(const std::optional<std::string>& sceneName = std::nullopt);

    // Tab navigation.
    std::vector<ElementPtr> getTabbedElements() const;
    void setCurrentTabIndex(long index);
    long getCurrentTabIndex();
    void incrementCurrentTabIndex(long step = 1);
    void decrementCurrentTabIndex(long step = 1);
    void highlightCurrentTabIndex();
    bool pressCurrentTabIndex();
    void setCurrentButtonIndex(long index) { currentButtonIndex_ = index; }
    std::optional<long> getCurrentButtonIndex() const { return currentButtonIndex_; }
    const std::vector<ElementPtr>& navigationButtons() const { return buttons_; }

    // The brightness overlay (absent without an engine or after destroy).
    const std::shared_ptr<platform::RectObject>& brightnessOverlay() const { return brightnessOverlay_; }

  private:
    Scene(SceneOptions options, SceneServices& services);
    void load();
    void makeBrightnessOverlay();
    void removeBrightnessOverlay();
    // Runs `fn` with the scene kept alive, however `fn` ends.
    template <class F>
    void guarded(F&& fn);

    SceneOptions options_;
    SceneServices* services_;
    std::unique_ptr<SceneScript> script_;
    std::unique_ptr<Layout> layout_;
    std::unique_ptr<KeyedTimers> timers_;
    std::unique_ptr<KeyedTransitions> transitions_;
    std::vector<ElementPtr> pointsOfInterest_;
    std::shared_ptr<platform::RectObject> brightnessOverlay_;
    std::vector<ElementPtr> buttons_;
    std::optional<long> tabIndex_;
    std::optional<long> currentButtonIndex_;
    bool active_ = false;
    bool destroyed_ = false;
    bool destroying_ = false;
    bool inputDisabled_ = false;
};

using ScenePtr = std::shared_ptr<Scene>;

}  // namespace adventure
