#pragma once
// The manager registered as "gameObjects": builds the objects that "gameObjects.dat" names for the
// current branch from the game's registered classes, relays the framework's announcements to their
// hooks and updates them once a frame. A branch change destroys them and builds the new branch's.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "adventure/gameObject.h"
#include "adventure/managers/manager.h"
#include "platform/core/events.h"

namespace adventure {

class Game;
struct AdventureEvent;

class GameObjects : public Manager {
  public:
    static constexpr const char* kName = "gameObjects";
    static constexpr const char* kDataFile = "game/content/data/gameObjects.dat";

    GameObjects(Game& game, const GameObjectClasses& classes);
    ~GameObjects() override;

    // The live object of that name, or null. A holder keeps it from being freed under it when the
    // branch changes, but the manager has let it go by then.
    std::shared_ptr<GameObject> getObject(const std::string& name) const;
    size_t size() const { return objects_.size(); }
    void update() override;

  private:
    void loadBranch();
    void relay(const AdventureEvent& event);
    template <class F>
    void forEachObject(F&& call);

    Game& game_;
    const GameObjectClasses& classes_;
    nlohmann::json data_;
    std::map<std::string, std::shared_ptr<GameObject>> objects_;
    platform::ListenerId listener_ = 0;
    int calling_ = 0;
    bool rebuildPending_ = false;
};

}  // namespace adventure
