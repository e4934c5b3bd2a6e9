/*
 * Ties the two cutscene folders to factories, each of which builds a new script object per call,
 * so a showing inherits no script state.
 */
#include "game/cutscenes/ending.h"
#include "game/cutscenes/opening.h"
#include "game/sceneScripts.h"

namespace game {

void registerCutsceneScripts(adventure::SceneScriptRegistry& registry) {
    registry.add("game/content/layouts/game/cutscenes/opening/scene",
                 [] { return std::make_unique<OpeningCutsceneScript>(); });
    registry.add("game/content/layouts/game/cutscenes/ending/scene",
                 [] { return std::make_unique<EndingCutsceneScript>(); });
}

}  // namespace game
