#pragma once
// What the game keeps above and beside its scenes: tracked value transitions that no scene change
// cancels, full-screen flashes, floating display objects (fly-ins, dragged items, pop-outs) and
// the scene blocker that takes every touch while an overlay or a cinematic is up.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "adventure/keyedTimers.h"
#include "platform/display/group.h"
#include "platform/display/object.h"

namespace platform {
class Runtime;
}

namespace adventure {

class Scene;

class GameLayers {
  public:
    explicit GameLayers(platform::Runtime& runtime);

    // Tracked transitions: kept under the key (or their own handle) until cancelled.
    std::optional<platform::TransitionId> newTransition(const platform::ObjectPtr& target,
                                                        platform::TransitionParams params,
                                                        const std::string& kind = "to",
                                                        const std::optional<std::string>& key = std::nullopt);
    std::optional<platform::TransitionId> getTransition(const std::string& key) const;
    void cancelTransition(const std::string& key);
    void cancelTransitions();

    // A flash over the primary scene: the object (or a rectangle over the whole visible screen)
    // at `alpha`, fading to nothing after `delay` over `time` by a transition of that scene.
    void flashCurrentScene(Scene* primary, std::optional<double> delay, std::optional<double> time,
                           platform::ObjectPtr object, std::optional<double> alpha);
    const std::vector<platform::ObjectPtr>& flashes() const { return flashes_; }
    void removeAllFlashes();
    void raiseFlashes();

    // The scene blocker, inserted into `primaryGroup` above the scene's elements when given.
    void createSceneBlocker(const platform::GroupPtr& primaryGroup);
    // Removes it whoever holds it.
    void removeSceneBlocker();
    // An overlay's blocker: created for `holder` and removed once the last holder lets it go, so
    // closing one of two stacked overlays leaves the screen below blocked. An explicit removal ends
    // every hold.
    void holdSceneBlocker(const void* holder, const platform::GroupPtr& primaryGroup);
    void releaseSceneBlocker(const void* holder);
    const platform::ObjectPtr& blocker() const { return blocker_; }

    // Floating display objects.
    void addFloatingDisplayObject(const platform::ObjectPtr& object);
    void removeFloatingDisplayObject(const platform::ObjectPtr& object);
    void removeAllFloatingDisplayObjects(bool atOnce = false);
    // Leaves the object to the next cleaning pass; false when it is not registered.
    bool markFloatingDisplayObjectForRemoval(const platform::ObjectPtr& object);
    void setPrimaryFloatingDisplayObject(const platform::ObjectPtr& object);
    std::vector<platform::ObjectPtr> getFloatingDisplayObjects() const;
    void hideFloatingDisplayObjects();
    void showFloatingDisplayObjects();
    // Raises every object not marked for removal, in list order; `raiseHud` runs after.
    void moveFloatingDisplayObjectsToFront(const std::function<void()>& raiseHud = {});
    // The per-frame pass: drops removed and marked objects, raises the others (earlier entries end
    // above later ones), then the primary ones again.
    void cleanFloatingDisplayObjects();
    bool isPrimary(const platform::ObjectPtr& object) const;
    bool isMarkedForRemoval(const platform::ObjectPtr& object) const;

  private:
    struct Floating {
        platform::ObjectPtr object;
        bool isPrimary = false;
        bool removeMe = false;
    };
    platform::Runtime& runtime_;
    KeyedTransitions transitions_;
    std::vector<platform::ObjectPtr> flashes_;
    platform::ObjectPtr blocker_;
    std::vector<const void*> blockerHolders_;
    std::vector<Floating> floating_;
};

}  // namespace adventure
