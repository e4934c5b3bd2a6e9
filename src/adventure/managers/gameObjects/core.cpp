#include "adventure/managers/gameObjects/core.h"

#include "adventure/adventureEvent.h"
#include "adventure/game.h"
#include "adventure/managers/branch/branchData.h"
#include "adventure/utils.h"

namespace adventure {

using json = nlohmann::json;

GameObjects::GameObjects(Game& game, const GameObjectClasses& classes)
    : Manager(kName), game_(game), classes_(classes) {
    data_ = Utils::readInJson(game_.files(), kDataFile);
    if (!data_.is_object()) data_ = json::object();
    loadBranch();
    listener_ =
        listenToAdventureEvents(game_.events(), [this](const AdventureEvent& event) { relay(event); });
}

GameObjects::~GameObjects() {
    if (listener_) game_.events().removeListener(listener_);
}

std::shared_ptr<GameObject> GameObjects::getObject(const std::string& name) const {
    auto it = objects_.find(name);
    return it == objects_.end() ? nullptr : it->second;
}

void GameObjects::loadBranch() {
    // Taken out first: an object's destroy may reach the manager, which must not hand it out.
    auto old = std::move(objects_);
    objects_.clear();
    ++calling_;
    for (auto& [name, object] : old) object->destroy();
    --calling_;
    old.clear();
    // A branch change asked for by a destroy hook is the build that follows.
    rebuildPending_ = false;

    // The branch's records lie over the default's, a record replacing the default's whole.
    json records = branchData::merged(data_, game_.currentBranch());
    for (auto it = records.begin(); it != records.end(); ++it) {
        if (auto object = classes_.create(it.key(), *it)) {
            objects_[it.key()] = std::move(object);
        } else if (!classes_.has(it.key())) {
            platform::debugLog(std::string(kDataFile) + ": no game object class is registered as " +
                               it.key());
        }
    }
}

void GameObjects::update() {
    forEachObject([](GameObject& o) { o.onUpdate(); });
}

template <class F>
void GameObjects::forEachObject(F&& call) {
    // A hook may change the branch; the objects it would destroy are the ones being called, so the
    // rebuild waits until the last of them has returned.
    ++calling_;
    for (auto& [name, object] : objects_) call(*object);
    if (--calling_ == 0 && rebuildPending_) {
        rebuildPending_ = false;
        loadBranch();
    }
}

void GameObjects::relay(const AdventureEvent& event) {
    if (event.is("branch", "set")) {
        if (calling_ > 0)
            rebuildPending_ = true;
        else
            loadBranch();
        return;
    }
    if (objects_.empty()) return;
    const json& scene = Utils::member(event.payload, "scene");
    GameObject::SceneName name;
    if (scene.is_string()) name = game_.aliasOrName(scene.get<std::string>());
    const std::string id = Utils::text(Utils::member(event.payload, "id"));

    if (event.is("scene", "activated")) {
        forEachObject([&](GameObject& o) { o.onSceneActivate(name); });
    } else if (event.is("scene", "deactivated")) {
        forEachObject([&](GameObject& o) { o.onSceneDeactivate(name); });
    } else if (event.is("scene", "preDestroy")) {
        forEachObject([&](GameObject& o) { o.onScenePreDestroy(name); });
    } else if (event.is("scene", "destroy")) {
        forEachObject([&](GameObject& o) { o.onSceneDestroy(name); });
    } else if (event.is("overlayScene", "closed") || event.is("inventory", "hidden")) {
        // The inventory's announcement names no scene: the hook then gets nothing.
        forEachObject([&](GameObject& o) { o.onOverlaySceneClose(name); });
    } else if (event.is("item", "used")) {
        bool success = Utils::truthy(Utils::member(event.payload, "success"));
        forEachObject([&](GameObject& o) { o.onItemUse(id, success); });
    } else if (event.is("item", "pickedUp")) {
        forEachObject([&](GameObject& o) { o.onItemPickup(id); });
    } else if (event.is("photo", "pre")) {
        forEachObject([&](GameObject& o) { o.onPrePhoto(name); });
    } else if (event.is("photo", "taken")) {
        forEachObject([&](GameObject& o) { o.onPostPhoto(name); });
    } else if (event.is("game", "paused")) {
        forEachObject([](GameObject& o) { o.onGamePause(); });
    } else if (event.is("game", "resumed")) {
        forEachObject([](GameObject& o) { o.onGameResume(); });
    }
}

}  // namespace adventure
