/*
 * Reads the boot switches and takes the player from launch into the menus or straight into play.
 * Both ways in load a save slot before they ask for a scene, an order to keep because the scene
 * belongs to that slot's game.
 */
#include "adventure/scenes/frontend/common/bootChain.h"

#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/scenes/frontend/common/screen.h"
#include "adventure/utils.h"

namespace adventure::frontend {

bool frontEndSwitch(const std::string& key, bool absent) {
    const nlohmann::json value = Utils::member(Callbacks::Config_GetValue("frontEnd"), key);
    // The text "true" or the number 1 is not a boolean, so either gives `absent`.
    return value.is_boolean() ? value.get<bool>() : absent;
}

int savedSlot() {
    Game* game = Game::instance();
    return game ? game->getSavedSlotFileIndex().value_or(1) : 1;
}

void enterMenus() {
    if (Callbacks::Game_AtleastOneSaveExists()) {
        Callbacks::Game_Load(savedSlot());
        Callbacks::Game_LoadFrontEndScene(hubScreen(), transitionTime());
    } else {
        Callbacks::Game_Load(1);
        Callbacks::Game_LoadFrontEndScene("brightness", transitionTime());
    }
}

void playInFirstSlot() {
    Callbacks::Game_Load(1);
    Callbacks::Game_ShowFirstGameScene();
}

}  // namespace adventure::frontend
