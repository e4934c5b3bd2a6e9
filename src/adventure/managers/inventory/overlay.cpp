// Opening and closing the "inventory" overlay, with the HUD buttons and first-use flags around it.
#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/managers/inventory/core.h"
#include "adventure/utils.h"
#include "platform/app/runtime.h"

namespace adventure {

using json = nlohmann::json;

namespace {

constexpr const char* kLayoutsFolder = "game/content/layouts";
constexpr double kCloseDelay = 1;

// The HUD buttons that the overlay covers, with the flags that remember whether they showed.
constexpr const char* kBack = "back";
constexpr const char* kBackFlag = "wasBackButtonVisible";
constexpr const char* kSkipPuzzle = "skipPuzzle";
constexpr const char* kSkipPuzzleFlag = "wasSkipPuzzleButtonVisible";

void setFirstUseFlags(Game& game, const char* always, const char* afterTooltip) {
    game.setFlag(always, true);
    if (Utils::truthy(game.getFlag("CombineTooltipShown"))) game.setFlag(afterTooltip, true);
}

}  // namespace

void Inventory::open() {
    if (game_.isOverlaySceneLoaded(kOverlay)) return;
    setFirstUseFlags(game_, "InventoryFirstOpened", "InventoryOpenedAfterCombineTooltip");
    opened_ = true;
    openedOver_ = game_.getCurrentScene();
    Callbacks::Audio_PlaySound("inventoryOpen");
    for (auto [button, flag] : {std::pair{kBack, kBackFlag}, std::pair{kSkipPuzzle, kSkipPuzzleFlag}}) {
        game_.setFlag(flag, Callbacks::Hud_IsButtonVisible(button));
        Callbacks::Hud_HideButton(button);
    }

    std::string folder = std::string(kLayoutsFolder) + "/" + kOverlay;
    const json& configured = inventoryConfig("layout");
    if (configured.is_string()) {
        // A name from the configuration stays inside the layouts folder.
        if (auto inside = Utils::pathInside(kLayoutsFolder, configured.get<std::string>()))
            folder = *inside;
        else
            platform::debugLog("inventory: the layout \"" + configured.get<std::string>() +
                               "\" names no folder inside the layouts; the default one is used");
    }
    game_.loadOverlayScene(kOverlay, std::nullopt, folder, kScript);
}

void Inventory::close(std::function<void()> onClosed) {
    if (!game_.isOverlaySceneLoaded(kOverlay)) return;
    setFirstUseFlags(game_, "InventoryFirstClosed", "InventoryClosedAfterCombineTooltip");
    opened_ = false;
    if (Utils::truthy(game_.getFlag(kSkipPuzzleFlag))) {
        Callbacks::Hud_ShowButton(kSkipPuzzle);
        game_.setFlag(kSkipPuzzleFlag, nullptr);
    }
    // "back" leads nowhere without a previous scene; the flag keeps the wish for a later close.
    if (Utils::truthy(game_.getFlag(kBackFlag)) && Utils::truthy(game_.getPreviousSceneName())) {
        Callbacks::Hud_ShowButton(kBack);
        game_.setFlag(kBackFlag, nullptr);
    }
    Callbacks::Game_RemoveSceneBlocker();
    // An engine timer, not a scene one: a scene change in between must not keep the overlay open.
    // The touch that asked for the close is handled to its end while the overlay still exists.
    game_.runtime().timers().performWithDelay(
        kCloseDelay, [alive = std::weak_ptr<bool>(alive_), onClosed](const platform::TimerEvent&) {
            Game* game = Game::instance();
            if (alive.expired() || !game) return;
            if (game->isOverlaySceneLoaded(kOverlay))
                game->closeOverlayScene(kOverlay, std::nullopt, onClosed);
            else if (onClosed)
                onClosed();
        });
}

}  // namespace adventure
