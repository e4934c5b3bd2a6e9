/*
 * Connects layouts and elements to the running game by passing the overridden ElementServices
 * operations on to Callbacks, Utils or the Game instance. Many of those calls answer with JSON,
 * which is turned here into the interface's plain types, so a missing or ill-typed answer becomes
 * an empty optional, an empty string, false or a fallback number. No result is kept between calls,
 * so a change of game or scene shows at the next call. Layouts that are given no services share
 * the single object from defaultElementServices.
 */
#include "adventure/elements/services.h"

#include "adventure/callbacks.h"
#include "adventure/elements/fieldReader.h"
#include "adventure/game.h"
#include "adventure/scene.h"
#include "adventure/utils.h"

namespace adventure {

namespace {

// Forwards to the facade. The operations that have no facade counterpart yet keep their quiet
// defaults (the app store).
class FacadeElementServices : public ElementServices {
  public:
    // Null while no game instance exists; Label, Shape and Sprite check for this and then build no
    // visual.
    platform::Runtime* runtime() override {
        Game* game = Game::instance();
        return game ? &game->runtime() : nullptr;
    }
    void applyGlobalFilter(const platform::ObjectPtr& object) override { Utils::applyGlobalFilter(object); }
    std::string currentLanguage() override { return fields::asString(Callbacks::Language_GetCurrent()); }
    std::optional<std::string> languageCode() override {
        std::string code = Callbacks::Language_GetCode();
        // An empty code means that no language code is known, so callers get an empty optional and
        // need not test for "".
        return code.empty() ? std::nullopt : std::optional(code);
    }
    std::optional<std::string> getString(const std::string& key) override {
        nlohmann::json text = Callbacks::Language_GetString(key);
        // Only a real string counts as found. For anything else the optional is empty, and
        // Label::setText then shows the key itself.
        return text.is_string() ? std::optional(text.get<std::string>()) : std::nullopt;
    }
    nlohmann::json colourFromName(const std::string& name) override {
        return Callbacks::Colour_GetColourFromName(name, true);
    }
    std::optional<std::string> font(const std::string& name) override {
        nlohmann::json path = Callbacks::Fonts_GetFont(name);
        // An unregistered name gives an empty optional, which Label::create turns into "", the
        // default font.
        return path.is_string() ? std::optional(path.get<std::string>()) : std::nullopt;
    }
    nlohmann::json getFlag(const std::string& name) override { return Callbacks::Game_GetFlag(name); }
    nlohmann::json getSceneFlag(const std::string& flag, const std::string& scene) override {
        return Callbacks::Scene_GetFlag(flag, scene);
    }
    void changeScene(const std::string& name) override { Callbacks::Game_ChangeScene(name); }
    void loadOverlayScene(const std::string& name) override { Callbacks::Game_LoadOverlayScene(name); }
    void setPreviousSceneName(const nlohmann::json& name) override {
        Callbacks::Game_SetPreviousSceneName(name);
    }
    void setInFrontEnd(bool value) override { Callbacks::Game_IsInFrontEnd(value); }
    bool isDebugDragModeEnabled() override { return Callbacks::Game_IsDebugDragModeEnabled(); }
    std::string contentDirectory() override { return Callbacks::Game_GetContentDirectory(); }
    void primarySceneItemPickup(const std::string& id) override {
        // The scene is looked up at the moment of the pick-up; without a current scene the pick-up
        // is dropped.
        if (auto scene = Callbacks::Game_GetCurrentScene()) scene->onItemPickup(id);
    }
    bool newSceneTransition(const platform::ObjectPtr& object,
                            const platform::TransitionParams& params) override {
        // Only null counts as a refusal; any other answer means that a scene has taken the
        // transition.
        return !Callbacks::Scene_NewTransition(object, params).is_null();
    }
    bool isPOIHighlightingEnabled() override {
        return fields::truthy(Callbacks::Game_IsPOIHighlightingEnabled());
    }
    std::vector<std::shared_ptr<Element>> pointsOfInterest() override {
        return Callbacks::Scene_GetPointsOfInterest();
    }
    platform::ObjectPtr newEmitter(const std::string& name) override {
        return Callbacks::Effects_NewEmitter(name);
    }
    nlohmann::json sprite(const std::string& name) override { return Callbacks::Sprites_GetSprite(name); }
    std::string forcedSuffix() override {
        nlohmann::json suffix = Callbacks::Display_GetForcedSuffix();
        // A suffix of another type, null included, counts as no forced suffix.
        return suffix.is_string() ? suffix.get<std::string>() : "";
    }
    // Image code divides measured sizes by this, so a suffix that is no number counts as 1.
    double forcedScale() override {
        nlohmann::json scale = Callbacks::Display_GetForcedScale();
        // Zero and negative scales also become 1, since the result is used as a divisor: 2 stays
        // 2, while 0, -1 and null all give 1.
        return scale.is_number() && scale.get<double>() > 0 ? scale.get<double>() : 1;
    }
    std::optional<platform::Point> cachedSize(const std::string& key) override {
        nlohmann::json size = Callbacks::Assets_GetCachedSize(key);
        // Null means that nothing is cached under the key. An entry that lacks a width or height
        // still counts as cached, with 0 for the lacking side.
        if (size.is_null()) return std::nullopt;
        return platform::Point{static_cast<float>(fields::asNumber(fields::member(size, "width"), 0)),
                               static_cast<float>(fields::asNumber(fields::member(size, "height"), 0))};
    }
    void setCachedSize(const std::string& key, std::optional<platform::Point> size) override {
        // An empty size is ignored and does not clear an entry stored earlier under the key.
        if (size) Callbacks::Assets_SetCachedSize(key, size->x, size->y);
    }
    std::shared_ptr<platform::ImageSheet> imageSheet(const std::string& name) override {
        auto built = Callbacks::Assets_GetImageSheet(name);
        // Only the sheet of the built record is handed out; null tells Sprite::create to try the
        // next source or show nothing.
        return built ? built->sheet : nullptr;
    }
    void openUrl(const std::string& url) override { Callbacks::System_OpenUrl(url); }
    bool isDesktop() override { return fields::truthy(Callbacks::System_IsDesktop()); }
    void playSound(const std::string& name) override { Callbacks::Audio_PlaySound(name); }
    void playSoundFromGroup(const std::string& group, std::optional<int> index) override {
        // The test is for presence and not for value, so an index of 0 still asks for that
        // particular sound; only a missing index picks at random.
        if (index)
            Callbacks::Audio_PlaySoundFromGroup(group, *index);
        else
            Callbacks::Audio_PlayRandomSoundFromGroup(group);
    }
    void addItem(const std::string& id) override { Callbacks::Inventory_AddItem(id); }
    bool hasItemBeenPickedUp(const std::string& id) override {
        return fields::truthy(Callbacks::Inventory_HasItemBeenPickedUp(id));
    }
    nlohmann::json itemDefinition(const std::string& id) override {
        return Callbacks::Inventory_GetItemDefinition(id);
    }
    // Without a HUD its operations answer null; that is how an icon nobody takes is told apart.
    bool createMessage(const HudMessageRecord& message) override {
        // Only null means no HUD. An answer of false comes from a HUD with no active message, so
        // the message is still created and true is returned.
        if (Callbacks::Hud_HasActiveMessage().is_null()) return false;
        Callbacks::Hud_CreateMessage(message.text, message.time, message.icon);
        return true;
    }
    bool showElementDescription(const nlohmann::json& line, const platform::ObjectPtr& icon) override {
        // The test comes before the icon is handed over, so after false the icon still belongs to
        // the caller, who has to release it.
        if (Callbacks::Hud_HasActiveMessage().is_null()) return false;
        Callbacks::Hud_ShowElementDescription(line, icon);
        return true;
    }
};

}  // namespace

ElementServices& defaultElementServices() {
    // Built at the first call and kept until the program ends, so layouts may hold on to the
    // reference.
    static FacadeElementServices facade;  // stateless: every call looks its target up anew
    return facade;
}

}  // namespace adventure
