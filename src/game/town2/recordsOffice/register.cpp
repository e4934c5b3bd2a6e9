/*
 * Ties three layout paths to factories that make a new script on each call. Both cabinets use the
 * same class, which tells them apart only by the "file" elements of its own scene.
 */
#include "adventure/sceneScript.h"
#include "game/sceneScripts.h"
#include "game/town2/recordsOffice/cabinet.h"
#include "game/town2/recordsOffice/office.h"

namespace game {

void registerRecordsOfficeScripts(adventure::SceneScriptRegistry& registry) {
    const std::string base = "game/content/layouts/game/town2/recordsOffice";
    registry.add(base + "/scene", [] { return std::make_unique<RecordsOfficeScript>(); });
    registry.add(base + "/recordsAM/scene", [] { return std::make_unique<RecordsCabinetScript>(); });
    registry.add(base + "/recordsNZ/scene", [] { return std::make_unique<RecordsCabinetScript>(); });
}

}  // namespace game
