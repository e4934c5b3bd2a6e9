// The scene services of the running game: each one goes to the facade or to Game, so it reaches
// whatever manager, HUD or scene is current at the moment of the call.
#include "adventure/adventureEvent.h"
#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/gameLayers.h"
#include "adventure/managers/scene/core.h"
#include "adventure/scene.h"
#include "adventure/utils.h"

namespace adventure {
namespace {

// Stands between scenes and the rest of the game, so that scenes need only the SceneServices
// interface. It keeps no state of its own beyond two references, and both the game and the manager
// must outlive it.
class GameSceneServices : public SceneServices {
  public:
    // Runs while SceneManager is still being constructed, before the scripts are registered. It
    // may therefore only store the references and must not call the manager yet.
    GameSceneServices(Game& game, SceneManager& manager) : game_(game), manager_(manager) {}

    platform::Runtime* runtime() override { return &game_.runtime(); }
    std::unique_ptr<SceneScript> createScript(const std::string& moduleName) override {
        return manager_.scripts().create(moduleName);
    }
    void announce(const std::string& type, const std::string& phase, const nlohmann::json& payload) override {
        // The qualified name is needed: inside the class, plain announce would find this member
        // and not the free function.
        adventure::announce(game_.events(), type, phase, payload);
    }

    Scene* currentScene() override { return game_.getCurrentScene().get(); }
    nlohmann::json previousSceneName() override { return game_.getPreviousSceneName(); }
    bool isInFrontEnd() override { return game_.isInFrontEnd(); }
    bool isInputTypeTouch() override { return Callbacks::Game_IsInputTypeTouch(); }
    void createSceneBlocker() override {
        // The blocker is tied to the visual of the primary scene, not to that of the scene asking
        // for it; without a primary scene the group is null.
        auto primary = game_.getCurrentScene();
        game_.layers().createSceneBlocker(primary ? primary->getVisual() : nullptr);
    }
    void removeSceneBlocker() override { game_.layers().removeSceneBlocker(); }
    void holdSceneBlocker(const Scene* overlay) override {
        auto primary = game_.getCurrentScene();
        auto group = primary ? primary->getVisual() : nullptr;
        // The HUD and the ambient layer stay over every scene: they block as they load, like any
        // overlay, but hold nothing, so they never keep the scene below blocked for good.
        const std::string name = overlay ? overlay->getName() : "";
        if (name == "hud" || name == "environment")
            game_.layers().createSceneBlocker(group);
        else
            game_.layers().holdSceneBlocker(overlay, group);
    }
    // There is no check by name here, so a release is passed on even for an overlay that never
    // held the blocker. The pointer must be the one given to holdSceneBlocker if the two are to be
    // matched.
    void releaseSceneBlocker(const Scene* overlay) override { game_.layers().releaseSceneBlocker(overlay); }
    std::optional<std::string> aliasOf(const std::string& sceneName) override {
        return manager_.getAlias(sceneName);
    }

    void showHudButton(const std::string& name) override { Callbacks::Hud_ShowButton(name); }
    void hideHudButton(const std::string& name) override { Callbacks::Hud_HideButton(name); }
    void hideHud() override { Callbacks::Hud_Hide(); }
    void showHud() override { Callbacks::Hud_Show(); }
    void createHudMessage(const std::string& key, double time) override {
        Callbacks::Hud_CreateMessage(key, time);
    }

    void logScreenName(const std::string& name) override { Callbacks::Analytics_LogScreenName(name); }
    // The facade answers JSON, which can be null when its target is missing; truthy turns that
    // into the plain bool scenes expect. The other yes-or-no questions that go through truthy work
    // the same way.
    bool isDesktop() override { return Utils::truthy(Callbacks::System_IsDesktop()); }
    std::optional<double> mappedBrightness() override {
        // Any answer that is not a number becomes an absent value, so a scene can tell an unknown
        // brightness from a brightness of 0.
        nlohmann::json brightness = Callbacks::Display_GetBrightness(true);
        return brightness.is_number() ? std::optional(brightness.get<double>()) : std::nullopt;
    }
    bool isPhotoAlbumOpen() override { return Utils::truthy(Callbacks::PhotoAlbum_IsOpen()); }
    void takePhoto(bool flashHidden, bool animationHidden) override {
        Callbacks::PhotoAlbum_TakePhoto(flashHidden, animationHidden);
    }
    void playSound(const std::string& name) override { Callbacks::Audio_PlaySound(name); }
    std::vector<std::string> soundAreaNames() override { return Callbacks::Audio_GetSoundAreaNames(); }
    bool shouldSoundAreaBePlaying(const std::string& area, const std::optional<std::string>& alias) override {
        return Utils::truthy(Callbacks::Audio_ShouldSoundAreaBePlaying(area, alias));
    }
    void playSoundArea(const std::string& area) override { Callbacks::Audio_PlaySoundArea(area); }
    void stopSoundArea(const std::string& area) override { Callbacks::Audio_StopSoundArea(area); }
    bool hasItemBeenPickedUp(const std::string& id) override {
        return Utils::truthy(Callbacks::Inventory_HasItemBeenPickedUp(id));
    }
    void closeInventory() override { Callbacks::Inventory_Close(); }
    // A text the language has; a key that only answers itself is no line to show.
    std::optional<std::string> getString(const std::string& key) override {
        nlohmann::json text = Callbacks::Language_GetString(key);
        // A key "attic_name" that comes back as "attic_name" is treated as untranslated and gives
        // no text. The same happens to a real translation spelled exactly like its key.
        // SceneManager::getVerboseName relies on this to answer absent instead of showing a raw
        // key.
        if (!text.is_string() || text.get<std::string>() == key) return std::nullopt;
        return text.get<std::string>();
    }

  private:
    Game& game_;
    SceneManager& manager_;
};

}  // namespace

// Keeps the class private to this unit; the caller owns the result and sees only the interface.
std::unique_ptr<SceneServices> makeGameSceneServices(Game& game, SceneManager& manager) {
    return std::make_unique<GameSceneServices>(game, manager);
}

}  // namespace adventure
