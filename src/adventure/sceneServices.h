#pragma once
// What a scene needs of the rest of the framework, behind one interface so that a scene can be
// built with a recording double in tests. Every operation has the quiet default of an absent
// manager (do nothing, answer nothing); the running game's implementation forwards to the facade.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "adventure/sceneScript.h"

namespace platform {
class Runtime;
}

namespace adventure {

class ElementServices;
class Scene;

class SceneServices {
  public:
    virtual ~SceneServices() = default;

    // The engine; a scene without one builds no display objects and starts no timers.
    virtual platform::Runtime* runtime() { return nullptr; }
    // What the scene's layout uses; null means the facade's.
    virtual ElementServices* elementServices() { return nullptr; }
    // The script registered under a module name; null when none is.
    virtual std::unique_ptr<SceneScript> createScript(const std::string&) { return nullptr; }

    // Announces an "adventure" event.
    virtual void announce(const std::string&, const std::string&, const nlohmann::json&) {}

    // Game.
    virtual Scene* currentScene() { return nullptr; }
    virtual nlohmann::json previousSceneName() { return nullptr; }
    virtual bool isInFrontEnd() { return false; }
    virtual bool isInputTypeTouch() { return true; }
    virtual void createSceneBlocker() {}
    virtual void removeSceneBlocker() {}
    // An overlay's blocker over the primary scene, held from its load to its destruction.
    virtual void holdSceneBlocker(const Scene* /*overlay*/) { createSceneBlocker(); }
    virtual void releaseSceneBlocker(const Scene* /*overlay*/) { removeSceneBlocker(); }
    virtual std::optional<std::string> aliasOf(const std::string&) { return std::nullopt; }

    // HUD.
    virtual void showHudButton(const std::string&) {}
    virtual void hideHudButton(const std::string&) {}
    virtual void hideHud() {}
    virtual void showHud() {}
    virtual void createHudMessage(const std::string&, double) {}

    // Languages, analytics, system, display.
    virtual std::optional<std::string> getString(const std::string&) { return std::nullopt; }
    virtual void logScreenName(const std::string&) {}
    virtual bool isDesktop() { return true; }
    // The display brightness mapped into the configured range; absent without a display manager.
    virtual std::optional<double> mappedBrightness() { return std::nullopt; }

    // Inventory, photographs, audio.
    virtual bool hasItemBeenPickedUp(const std::string&) { return false; }
    virtual void closeInventory() {}
    virtual bool isPhotoAlbumOpen() { return false; }
    virtual bool isPhotoFlashEnabled() { return true; }
    virtual bool isPhotoAnimationEnabled() { return true; }
    virtual void takePhoto(bool /*flashHidden*/, bool /*animationHidden*/) {}
    virtual void playSound(const std::string&) {}
    virtual std::vector<std::string> soundAreaNames() { return {}; }
    virtual bool shouldSoundAreaBePlaying(const std::string&, const std::optional<std::string>&) {
        return false;
    }
    virtual void playSoundArea(const std::string&) {}
    virtual void stopSoundArea(const std::string&) {}

    // What a destroyed scene owned stays here until releaseRetired, which the game calls once a
    // frame: the code that destroyed the scene may still be running inside it.
    void releaseLater(std::shared_ptr<void> object) { retired_.push_back(std::move(object)); }
    void releaseRetired();
    size_t retiredCount() const { return retired_.size(); }

  private:
    std::vector<std::shared_ptr<void>> retired_;
};

// Quiet services over a given engine, for scenes built outside a running game.
class RuntimeSceneServices : public SceneServices {
  public:
    explicit RuntimeSceneServices(platform::Runtime& runtime) : runtime_(&runtime) {}
    platform::Runtime* runtime() override { return runtime_; }

  private:
    platform::Runtime* runtime_;
};

}  // namespace adventure
