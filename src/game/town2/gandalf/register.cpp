/*
 * Pairs the layout paths of the gate and of the cardboard figure behind it with factories, each of
 * which builds a new script when called.
 */
#include "adventure/sceneScript.h"
#include "game/sceneScripts.h"
#include "game/town2/gandalf/cardboard.h"
#include "game/town2/gandalf/gate.h"

namespace game {

void registerWizardGateScripts(adventure::SceneScriptRegistry& registry) {
    const std::string base = "game/content/layouts/game/town2/gandalf";
    registry.add(base + "/scene", [] { return std::make_unique<WizardGateScript>(); });
    registry.add(base + "/cardboardBrodwick/scene", [] { return std::make_unique<CardboardFigureScript>(); });
}

}  // namespace game
