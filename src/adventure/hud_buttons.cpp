// Which HUD buttons show: recomputed every frame from the state of the game by a fixed sequence of
// rules, a later rule overriding an earlier one; only the end of the pass is drawn. Nothing is
// kept between frames.
#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/elements/toggleButton.h"
#include "adventure/game.h"
#include "adventure/hud.h"
#include "adventure/scene.h"
#include "adventure/scenes/hud/scene.h"
#include "adventure/utils.h"

namespace adventure {

using json = nlohmann::json;

namespace {

// The scene name getters return JSON, so a null and an empty string both have to count as no scene
// in that direction.
bool isShownName(const json& value) { return value.is_string() && !value.get<std::string>().empty(); }

constexpr const char* kTooltips[] = {"camera-tooltip", "photoAlbum-tooltip", "inventory-tooltip",
                                     "combine-tooltip"};

}  // namespace

// Looked up at each use instead of being stored, so no pointer outlives the scene. It is null when
// the scene is gone or destroyed, or when its script is of another type; the forwarding methods
// below then do nothing.
HudScript* Hud::script() const {
    auto s = scene();
    return s && !s->isDestroyed() ? dynamic_cast<HudScript*>(s->getScript()) : nullptr;
}

void Hud::hideButton(const std::string& name) {
    if (auto* s = script()) s->hideButton(name);
}
void Hud::showButton(const std::string& name) {
    if (auto* s = script()) s->showButton(name);
}
std::optional<bool> Hud::isButtonVisible(const std::string& name) const {
    auto* s = script();
    // An empty result means there is no script to ask, which callers can tell apart from a button
    // that is hidden.
    return s ? s->isButtonVisible(name) : std::nullopt;
}
void Hud::deactivateButton(const std::string& name) {
    if (auto* s = script()) s->deactivateButton(name);
}
void Hud::activateButton(const std::string& name) {
    if (auto* s = script()) s->activateButton(name);
}
std::optional<bool> Hud::isButtonActive(const std::string& name) const {
    auto* s = script();
    return s ? std::optional<bool>(s->isButtonActive(name)) : std::nullopt;
}

Hud::ButtonInputs Hud::readButtonInputs() const {
    ButtonInputs in;
    const json& hud = game_.getConfig().getValue("hud");
    in.cameraSection = !Utils::member(game_.getConfig().game(), "camera").is_null();
    in.albumOpen = Utils::truthy(Callbacks::PhotoAlbum_IsOpen());
    in.inventoryOpen = Utils::truthy(Callbacks::Inventory_IsOpen());
    in.hasPreviousScene = isShownName(Callbacks::Game_GetPreviousSceneName());
    in.hasLeftScene = isShownName(Callbacks::Game_GetLeftSceneName());
    in.hasRightScene = isShownName(Callbacks::Game_GetRightSceneName());
    in.hintAccessDisabled = Utils::truthy(Callbacks::Game_IsHintAccessDisabled());
    in.easyHintAccess = Utils::truthy(Callbacks::Game_IsEasyHintAccessEnabled());
    in.hideBackOnInventory = Utils::truthy(Utils::member(hud, "hideBackButtonOnInventoryOpen"));
    in.conversationActive = Utils::truthy(game_.getFlag("dialogue-conversationActive"));
    in.frontEnd = Utils::truthy(Callbacks::Game_IsInFrontEnd());
    in.cameraDisabled = Utils::truthy(cameraDisabled());
    json count = Callbacks::PhotoAlbum_GetPhotoCount();
    // A count that is not a number reads as 0, which takes the album button away in the last rules
    // unless the configuration always shows it.
    in.photoCount = count.is_number() ? count.get<long>() : 0;
    in.alwaysShowAlbumButton = Utils::truthy(Utils::member(hud, "alwaysShowPhotoAlbumButton"));
    return in;
}

// Each step may undo an earlier one, so the order is the logic. With a previous scene and an
// active conversation, "back" is shown by rules 1 and 2 and hidden by rule 4, and ends up hidden.
// A new rule has to be placed by what it must override.
void Hud::applyButtonRules(const ButtonInputs& in) {
    auto s = scene();
    if (!s || s->isDestroyed()) return;
    auto show = [this](std::initializer_list<const char*> names) {
        for (const char* n : names) showButton(n);
    };
    auto hide = [this](std::initializer_list<const char*> names) {
        for (const char* n : names) hideButton(n);
    };
    // Null when the layout has no such element or has one of another type, so the result is tested
    // before use.
    auto toggle = [&s](const char* name) {
        return std::dynamic_pointer_cast<ToggleButton>(s->getElement(name));
    };

    // 1. The camera's buttons and the ways out of the room.
    if (in.cameraSection) {
        // With the answers panel up and the album closed neither branch runs, and these buttons
        // are left to the later rules.
        if (in.albumOpen) {
            hide({"camera", "back", "left", "right", "home", "inventory", "hints"});
        } else if (!options_) {
            show({"camera"});
            if (in.hasPreviousScene) show({"back"});
            in.hasLeftScene ? show({"left"}) : hide({"left"});
            in.hasRightScene ? show({"right"}) : hide({"right"});
            show({"home", "inventory", "photoAlbum"});
            if (!in.hintAccessDisabled || in.easyHintAccess) show({"hints"});
        }
        // Sets the toggle from the album's real state on each pass, so it also follows an album
        // that was opened or closed by something other than this button.
        if (auto album = toggle("photoAlbum")) in.albumOpen ? album->check() : album->uncheck();
    }
    // 2. The inventory.
    if (in.inventoryOpen) {
        if (auto inventory = toggle("inventory"))
            inventory->check();
        else
            hide({"inventory"});
        show({"home", "settings"});
        hide({"camera", "photoAlbum", "inventory", "hints"});
        if (in.hideBackOnInventory) hide({"back"});
    } else {
        if (auto inventory = toggle("inventory"))
            inventory->uncheck();
        else
            show({"inventory"});
        // Shows the camera and album buttons without looking at the album, the photo count or the
        // camera switch; rules 3 to 9 take away what does not apply.
        show({"home", "settings", "camera", "photoAlbum", "inventory"});
        if (in.hasPreviousScene) show({"back"});
    }
    // 3. The album.
    if (in.albumOpen) hide({"inventory", "camera", "back", "photoAlbum"});
    // 4. A conversation: only the way to skip its sentence, and not while the answers are up.
    if (in.conversationActive) {
        hide({"camera", "back", "left", "right", "inventory", "photoAlbum", "hints"});
        // A non-null options panel means the player is choosing an answer, so there is no sentence
        // to skip.
        options_ ? hide({"skipDialogue"}) : show({"skipDialogue"});
    } else {
        hide({"skipDialogue"});
    }
    // 5. Over everything, and the message bar over the buttons.
    raise(message_ != nullptr);
    // 6. Nothing of the HUD's own in the front end or while the buttons are put away.
    if (in.frontEnd || hideAllButtons_) {
        hide({"camera", "home", "back", "left", "right", "inventory", "photoAlbum", "hints", "settings",
              "skipDialogue"});
        for (const char* tip : kTooltips) setElementsVisible(tip, false);
        setElementsVisible("buildLabel", false);
    } else {
        setElementsVisible("buildLabel", true);
        // Passes on the states read at the start of the pass, so the tooltips and the buttons are
        // decided from the same values.
        runTooltipChain(in.albumOpen, in.inventoryOpen);
    }
    // 7 to 9. Switches that win over everything above.
    if (in.cameraDisabled) hide({"camera", "photoAlbum"});
    if (in.photoCount == 0 && !in.alwaysShowAlbumButton) hide({"photoAlbum"});
    // The hint button therefore remains only when access is not disabled and easy access is on.
    // With both false, rule 1 shows it and this line hides it.
    if (in.hintAccessDisabled || !in.easyHintAccess) hide({"hints"});
}

void Hud::toFront() { raise(message_ != nullptr); }

void Hud::raise(bool messageShown) {
    auto group = visual();
    if (!group) return;
    // The whole HUD is moved to the front of its parent first; the message bar is then moved to
    // the front within the HUD, which alone would not lift it over other scenes.
    if (auto* parent = group->parent()) parent->toFront(group.get());
    if (!messageShown || !message_) return;
    group->toFront(message_.get());
    for (const char* n : {"hints", "home", "settings"}) hideButton(n);
}

void Hud::updateTooltipVisibility() {
    // Asks for the overlay states afresh, since this runs from an overlay event and not from the
    // frame's pass with its inputs.
    runTooltipChain(Utils::truthy(Callbacks::PhotoAlbum_IsOpen()),
                    Utils::truthy(Callbacks::Inventory_IsOpen()));
}

void Hud::runTooltipChain(bool albumOpen, bool inventoryOpen) {
    // Hiding all four first is what keeps at most one visible, and it also clears the old tooltip
    // when the checks below return early.
    for (const char* tip : kTooltips) setElementsVisible(tip, false);
    auto flag = [this](const char* name) { return Utils::truthy(game_.getFlag(name)); };
    if (!flag("EnableHudTooltips") || albumOpen || inventoryOpen) return;
    // The first step the player has not taken decides; a step without a tooltip shows nothing.
    const std::pair<const char*, const char*> steps[] = {
        {"InventoryFirstOpened", "inventory-tooltip"},   {"InventoryFirstClosed", nullptr},
        {"CameraFirstUsed", "camera-tooltip"},           {"FirstPhotoTaken", nullptr},
        {"PhotoAlbumFirstOpened", "photoAlbum-tooltip"}, {"PhotoAlbumFirstClosed", nullptr},
    };
    for (const auto& [step, tooltip] : steps) {
        // With "InventoryFirstOpened" set and "InventoryFirstClosed" not, the second step decides
        // and nothing shows; the camera tooltip has to wait until the inventory has been closed
        // once.
        if (flag(step)) continue;
        if (tooltip) setElementsVisible(tooltip, true);
        return;
    }
    // Reached only when all six steps are done. The combine tooltip then stays up on each pass
    // until "InventoryOpenedAfterCombineTooltip" is set.
    if (flag("InventoryOpenedAfterCombineTooltip") || !flag("CanNowShowCombineTooltip")) return;
    game_.setFlag("CombineTooltipShown", true);
    setElementsVisible("combine-tooltip", true);
}

}  // namespace adventure
