#include "game/sceneScripts.h"

#include "game/sample/cellar.h"
#include "game/sample/note.h"

namespace game {

void registerSceneScripts(adventure::SceneScriptRegistry& registry) {
    registry.add("game/content/layouts/game/sample/cellar/scene",
                 [] { return std::make_unique<CellarScript>(); });
    registry.add("game/content/layouts/game/sample/note/scene",
                 [] { return std::make_unique<NoteScript>(); });
}

}  // namespace game
