#pragma once
// What layouts and elements need from the rest of the framework, behind one interface so that a
// layout can be built with a recording double in tests. Every operation has a quiet default (the
// rule for absent managers: do nothing, answer nothing); `defaultElementServices()` forwards to
// the facade.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "adventure/elements/hudMessageRecord.h"
#include "platform/core/transitions.h"
#include "platform/core/types.h"
#include "platform/display/image.h"

namespace platform {
class Runtime;
}

namespace adventure {

class Element;

class ElementServices {
  public:
    virtual ~ElementServices() = default;

    // The engine; without one, no element gets a display object.
    virtual platform::Runtime* runtime() { return nullptr; }

    // Languages (Language_GetCurrent, Language_GetCode, Language_GetString).
    virtual std::string currentLanguage() { return ""; }
    virtual std::optional<std::string> languageCode() { return std::nullopt; }
    virtual std::optional<std::string> getString(const std::string&) { return std::nullopt; }

    // Flags (Game_GetFlag, Scene_GetFlag).
    virtual nlohmann::json getFlag(const std::string&) { return nullptr; }
    virtual nlohmann::json getSceneFlag(const std::string&, const std::string&) { return nullptr; }

    // Game (Game_ChangeScene, Game_LoadOverlayScene, Game_SetPreviousSceneName, Game_IsInFrontEnd,
    // Game_IsDebugDragModeEnabled, Game_GetContentDirectory, Scene_NewTransition).
    virtual void changeScene(const std::string&) {}
    virtual void loadOverlayScene(const std::string&) {}
    virtual void setPreviousSceneName(const nlohmann::json&) {}
    virtual void setInFrontEnd(bool) {}
    virtual bool isDebugDragModeEnabled() { return false; }
    // With its final "/".
    virtual std::string contentDirectory() { return "game/content/"; }
    // The pick-up step of the current primary scene (its onItemPickup); nothing without one.
    virtual void primarySceneItemPickup(const std::string&) {}
    // A transition owned by the current scene; answers false when there is none to own it.
    virtual bool newSceneTransition(const platform::ObjectPtr&, const platform::TransitionParams&) {
        return false;
    }
    // Points of interest (Game_IsPOIHighlightingEnabled, Scene_GetPointsOfInterest of the current
    // scene, Effects_NewEmitter). An emitter that cannot be made is null.
    virtual bool isPOIHighlightingEnabled() { return false; }
    virtual std::vector<std::shared_ptr<Element>> pointsOfInterest() { return {}; }
    virtual platform::ObjectPtr newEmitter(const std::string&) { return nullptr; }
    // The game's "global" filter of `game.filters` on a picture (nothing without shaders).
    virtual void applyGlobalFilter(const platform::ObjectPtr&) {}

    // System (System_OpenURL, System_IsDesktop, System_GetAppStore, System_GetPlatform).
    virtual void openUrl(const std::string&) {}
    virtual bool isDesktop() { return true; }
    virtual std::string platformName() { return "linux"; }  // "android", "ios", "macos", "win32", ...
    virtual std::string appStore() { return ""; }

    // Inventory (Inventory_AddItem not silent, Inventory_HasItemBeenPickedUp,
    // Inventory_GetItemDefinition).
    virtual void addItem(const std::string&) {}
    virtual bool hasItemBeenPickedUp(const std::string&) { return false; }
    virtual nlohmann::json itemDefinition(const std::string&) { return nullptr; }

    // HUD (Hud_CreateMessage, Hud_ShowElementDescription). Each answers whether a HUD took the
    // message; the caller releases an icon that no HUD took.
    virtual bool createMessage(const HudMessageRecord&) { return false; }
    virtual bool showElementDescription(const nlohmann::json&, const platform::ObjectPtr&) { return false; }

    // Audio (Audio_PlaySound, Audio_PlaySoundFromGroup, Audio_PlayRandomSoundFromGroup: a random
    // sound of the group without an index).
    virtual void playSound(const std::string&) {}
    virtual void playSoundFromGroup(const std::string&, std::optional<int>) {}

    // Colours, fonts, display settings, assets and sprites (Colour_GetColourFromName as a list,
    // Fonts_GetFont, Display_GetForcedSuffix, Display_GetForcedScale, Assets_GetCachedSize,
    // Assets_SetCachedSize, Assets_GetImageSheet, Sprites_GetSprite).
    virtual nlohmann::json colourFromName(const std::string&) { return nullptr; }
    virtual std::optional<std::string> font(const std::string&) { return std::nullopt; }
    virtual std::string forcedSuffix() { return ""; }
    virtual double forcedScale() { return 1; }
    virtual std::optional<platform::Point> cachedSize(const std::string&) { return std::nullopt; }
    virtual void setCachedSize(const std::string&, std::optional<platform::Point>) {}
    virtual std::shared_ptr<platform::ImageSheet> imageSheet(const std::string&) { return nullptr; }
    virtual nlohmann::json sprite(const std::string&) { return nullptr; }
};

// Quiet services over a given engine, for layouts built outside a running game.
class RuntimeElementServices : public ElementServices {
  public:
    explicit RuntimeElementServices(platform::Runtime& runtime) : runtime_(&runtime) {}
    platform::Runtime* runtime() override { return runtime_; }

  private:
    platform::Runtime* runtime_;
};

// The services a layout uses when it is given none: the facade's operations.
ElementServices& defaultElementServices();

}  // namespace adventure
