/*
 * Turns presses on the HUD overlay's buttons into game actions and keeps a debug caption that
 * names the current scene. onLoad subscribes to the game's event bus and onActivate creates the
 * caption's text object; events that arrive before that object exists change nothing. A press must
 * pass two gates, the inactive set and an active room below, before the element's name picks its
 * action. The bus listener captures this, so both onDestroy and the destructor remove it.
 */
#include "adventure/scenes/hud/scene.h"

#include "adventure/adventureEvent.h"
#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/game.h"
#include "adventure/scene.h"
#include "adventure/utils.h"
#include "platform/app/runtime.h"

namespace adventure {

using json = nlohmann::json;

HudScript::~HudScript() { stopListening(); }

// A second call finds listener_ empty and does nothing, so onDestroy followed by the destructor
// removes the listener once.
void HudScript::stopListening() {
    if (listener_ && bus_) bus_->removeListener(*listener_);
    listener_.reset();
}

void HudScript::onLoad() {
    // Done before the early return below, so the button is hidden even without a game or when a
    // listener is already in place.
    hideButton("skipPuzzle");
    Game* game = Game::instance();
    // Subscribing again would overwrite the stored id and leave the first listener on the bus with
    // no way to remove it.
    if (!game || listener_) return;
    bus_ = &game->events();
    listener_ = listenToAdventureEvents(*bus_, [this](const AdventureEvent& e) {
        if (e.is("scene", "loaded")) {
            const json& name = Utils::member(e.payload, "scene");
            updateDebugLabel(name.is_string() ? std::optional<std::string>(name.get<std::string>())
                                              : std::nullopt);
        } else if (e.is("overlayScene", "closed")) {
            // The name is asked of the game, not read from the payload, so the label names the
            // current scene again once an overlay has closed.
            json name = Callbacks::Game_GetCurrentSceneName();
            updateDebugLabel(name.is_string() ? std::optional<std::string>(name.get<std::string>())
                                              : std::nullopt);
        }
    });
}

void HudScript::onDestroy() {
    stopListening();
    sceneText_.reset();
}

void HudScript::onActivate() {
    const bool debug = Callbacks::Game_IsDebugEnabled(), testing = Callbacks::Game_IsTestingEnabled();
    Game* game = Game::instance();
    // A plain build gets no text object, and updateDebugLabel then stops at the empty pointer. The
    // sceneText_ test keeps a second activation from adding another label.
    if (!(debug || testing) || !scene || !game || sceneText_) return;
    platform::TextOptions options;
    json font = Callbacks::Fonts_GetFont("Helvetica-Bold");
    options.font = font.is_string() ? font.get<std::string>() : "";
    // With both flags set the size follows testing, while debugLabelText lets debug decide the
    // words.
    options.fontSize = testing ? 6 : 12;
    options.color = {1, 0, 0, 1};
    sceneText_ = game->runtime().display().newText(scene->getVisual().get(), options);
    if (sceneText_) sceneText_->setY(sceneText_->height() / 2);
}

// Scene "attic" with alias "Loft" gives "Loft ( attic ) " in a debug build, trailing space
// included, and plain "attic" without an alias. Debug is tested first, so the version appears only
// when testing alone is on.
std::optional<std::string> HudScript::debugLabelText(const std::string& sceneName,
                                                     const std::optional<std::string>& alias, bool debug,
                                                     bool testing, const std::string& version) {
    if (debug) return alias ? *alias + " ( " + sceneName + " ) " : sceneName;
    if (testing) return "TEST BUILD " + version;
    return std::nullopt;
}

void HudScript::updateDebugLabel(const std::optional<std::string>& sceneName) {
    Game* game = Game::instance();
    // An absent name leaves the previous text standing.
    if (!sceneName || !sceneText_ || !game) return;
    json alias = Callbacks::Scene_GetAlias(*sceneName);
    json version = Callbacks::Game_GetVersion();
    // A version that is not a string is shown as its JSON text, so the number 3 reads "3".
    auto text = debugLabelText(
        *sceneName, alias.is_string() ? std::optional<std::string>(alias.get<std::string>()) : std::nullopt,
        Callbacks::Game_IsDebugEnabled(), Callbacks::Game_IsTestingEnabled(),
        version.is_string() ? version.get<std::string>() : version.dump());
    if (!text) return;
    // The text goes in before x is worked out, because the width used there must be the new one. A
    // content width of 480 and a text 100 wide give x = 430.
    sceneText_->setText(*text);
    // Its right edge on the content area's right edge.
    sceneText_->setX(game->runtime().display().content().contentWidth() - sceneText_->width() / 2);
}

void HudScript::hideButton(const std::string& name) {
    if (!scene) return;
    if (auto e = scene->getElement(name)) e->hide();
}

void HudScript::showButton(const std::string& name) {
    if (!scene) return;
    if (auto e = scene->getElement(name)) e->show();
}

// Empty is not the same as false: it means no scene, no element of that name, or an element that
// itself reports no visibility.
std::optional<bool> HudScript::isButtonVisible(const std::string& name) const {
    if (!scene) return std::nullopt;
    auto e = scene->getElement(name);
    return e ? e->isVisible() : std::nullopt;
}

PressResult HudScript::onElementPress(Element& element) {
    const std::string name = element.getName();
    auto primary = Callbacks::Game_GetCurrentScene();
    // During a scene change the room below is not active, and a button must not act on it.
    if (!isButtonActive(name) || !primary || !primary->isActive()) return {};
    if (name == "home") {
        Callbacks::Audio_PlaySound("hudPressButton");
        Callbacks::Game_ShowMainMenu();
    } else if (name == "settings") {
        Callbacks::Audio_PlaySound("hudPressButton");
        Callbacks::Game_ShowSettings();
    } else if (name == "back") {
        Callbacks::Audio_PlaySound("hudBack");
        // The button leaves whatever the room answers: its hook may tidy up, but back it goes.
        primary->onBackButtonPress();
        Callbacks::Game_GoToPreviousScene();
    } else if (name == "left") {
        Callbacks::Game_GoToLeftScene();
    } else if (name == "right") {
        Callbacks::Game_GoToRightScene();
    } else if (name == "inventory") {
        Callbacks::Audio_PlaySound("hudPressButton");
        Callbacks::Inventory_Toggle();
    } else if (name == "photoAlbum") {
        Callbacks::Audio_PlaySound("hudPressButton");
        Callbacks::PhotoAlbum_Toggle();
        Callbacks::Inventory_Close();
    } else if (name == "camera") {
        // With the album open the press ends here, before the sound and the photo.
        if (Utils::truthy(Callbacks::PhotoAlbum_IsOpen())) return {};
        Callbacks::Audio_PlaySound("hudTakePhoto");
        // Both settings are passed negated: an enabled flash gives false as the first argument.
        Callbacks::PhotoAlbum_TakePhoto(!Callbacks::PhotoAlbum_IsFlashEnabled(),
                                        !Callbacks::PhotoAlbum_IsPhotoAnimationEnabled());
    } else if (name == "hints") {
        Callbacks::Audio_PlaySound("hudPressButton");
        // The sound has already played, so a press with hint access disabled is heard but opens
        // nothing.
        if (!Utils::truthy(Callbacks::Game_IsHintAccessDisabled())) Callbacks::Game_ShowHints();
    } else if (name == "skipPuzzle") {
        Callbacks::Audio_PlaySound("hudPressButton");
        Callbacks::Scene_SkipPuzzle();
    } else if (name == "skipDialogue") {
        Callbacks::Audio_PlaySound("hudPressButton");
        Callbacks::Dialogue_SkipCurrentSentence();
    }
    return {};
}

void registerHudScript(SceneScriptRegistry& registry) {
    registry.add(HudScript::kModule, [] { return std::make_unique<HudScript>(); });
}

}  // namespace adventure
