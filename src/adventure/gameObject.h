#pragma once
// Game objects: script objects that live across scenes. Each is built once from its record in
// "gameObjects.dat", hears the game's announcements through the hooks it overrides, and is updated
// every frame whichever scene is shown (the "gameObjects" manager drives them). Classes are found
// by the object's name among the classes the game registers; a name without a class, or a class
// that fails while it is built, gives no object.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

namespace adventure {

class GameObject {
  public:
    using json = nlohmann::json;
    // Scene hooks get the alias of the scene the announcement names, or its name when it has no
    // alias; nothing when the announcement names no scene.
    using SceneName = std::optional<std::string>;

    // Every key of the record becomes a field named "_" and the key, holding its value; a record
    // that is not an object gives no fields.
    explicit GameObject(const json& params);
    virtual ~GameObject() = default;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // A field of the record ("_" and the key), null when absent.
    const json& field(const std::string& name) const;
    const json& fields() const { return fields_; }

    virtual void onSceneLoad() {}  // declared for scripts; the manager never calls it
    virtual void onSceneActivate(const SceneName&) {}
    virtual void onSceneDeactivate(const SceneName&) {}
    virtual void onScenePreDestroy(const SceneName&) {}
    virtual void onSceneDestroy(const SceneName&) {}
    // An overlay closed (its alias or name), or the inventory overlay hid (nothing).
    virtual void onOverlaySceneClose(const SceneName&) {}
    virtual void onItemUse(const std::string& /*itemId*/, bool /*success*/) {}
    virtual void onItemPickup(const std::string& /*itemId*/) {}
    // The scene of a photograph is the photo's file name.
    virtual void onPrePhoto(const SceneName&) {}
    virtual void onPostPhoto(const SceneName&) {}
    virtual void onGamePause() {}
    virtual void onGameResume() {}
    virtual void onUpdate() {}
    // Before the objects are built anew for another branch.
    virtual void destroy() {}

  private:
    json fields_ = json::object();
};

using GameObjectFactory = std::function<std::unique_ptr<GameObject>(const nlohmann::json& params)>;

// The game's object classes by object name, registered before the game starts.
class GameObjectClasses {
  public:
    void add(const std::string& name, GameObjectFactory factory) { factories_[name] = std::move(factory); }
    bool has(const std::string& name) const { return factories_.count(name) != 0; }
    // Null for a name without a class, and for an object that fails while it is being built.
    std::unique_ptr<GameObject> create(const std::string& name, const nlohmann::json& params) const;

  private:
    std::map<std::string, GameObjectFactory> factories_;
    mutable std::set<std::string> reported_;
};

}  // namespace adventure
