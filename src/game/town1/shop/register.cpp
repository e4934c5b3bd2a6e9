/*
 * Ties each shop layout to the script that runs it. What is registered is a factory, so a script
 * is built when its scene is wanted and its constructor sets the way back at that moment.
 */
#include "adventure/sceneScript.h"
#include "game/sceneScripts.h"
#include "game/town1/shop/bookPoster.h"
#include "game/town1/shop/boxOpen.h"
#include "game/town1/shop/boxPuzzle.h"
#include "game/town1/shop/counter.h"
#include "game/town1/shop/floor.h"

namespace game {

void registerShopScripts(adventure::SceneScriptRegistry& registry) {
    const std::string base = "game/content/layouts/game/town1/shop";
    registry.add(base + "/scene", [] { return std::make_unique<ShopFloorScript>(); });
    registry.add(base + "/counter/scene", [] { return std::make_unique<ShopCounterScript>(); });
    registry.add(base + "/counter/bookPoster/scene", [] { return std::make_unique<ShopBookPosterScript>(); });
    registry.add(base + "/counter/boxPuzzle/scene", [] { return std::make_unique<ShopBoxPuzzleScript>(); });
    // The open box sits in a folder below the puzzle, yet its script leads back to the counter.
    registry.add(base + "/counter/boxPuzzle/open/scene",
                 [] { return std::make_unique<ShopBoxOpenScript>(); });
}

}  // namespace game
