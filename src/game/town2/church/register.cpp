/*
 * Ties the layout path of each church scene to a factory for the script that runs it. A factory
 * builds a new script on each call, so plain members start afresh, and progress that must outlast
 * a script has to live in flags.
 */
#include "game/sceneScripts.h"
#include "game/town2/church/coffinOpen.h"
#include "game/town2/church/coffinPuzzle.h"
#include "game/town2/church/crypt.h"
#include "game/town2/church/darkRoom.h"
#include "game/town2/church/hall.h"
#include "game/town2/church/openWall.h"
#include "game/town2/church/scratches.h"

namespace game {

void registerChurchScripts(adventure::SceneScriptRegistry& registry) {
    // The paths follow the nesting of the scenes: puzzle and open lie under the crypt's coffin,
    // and scratches lies under open.
    const std::string base = "game/content/layouts/game/town2/church";
    registry.add(base + "/scene", [] { return std::make_unique<ChurchHallScript>(); });
    registry.add(base + "/darkRoom/scene", [] { return std::make_unique<ChurchDarkRoomScript>(); });
    registry.add(base + "/darkRoom/openWall/scene", [] { return std::make_unique<ChurchOpenWallScript>(); });
    registry.add(base + "/crypt/scene", [] { return std::make_unique<ChurchCryptScript>(); });
    registry.add(base + "/crypt/coffin/puzzle/scene",
                 [] { return std::make_unique<ChurchCoffinPuzzleScript>(); });
    registry.add(base + "/crypt/coffin/open/scene",
                 [] { return std::make_unique<ChurchCoffinOpenScript>(); });
    registry.add(base + "/crypt/coffin/open/scratches/scene",
                 [] { return std::make_unique<ChurchCoffinScratchesScript>(); });
}

}  // namespace game
