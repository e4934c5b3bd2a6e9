// The hidden room behind the house's bathroom mirror, with its arcade machine and desk.
#include <memory>

#include "game/sceneScripts.h"
#include "game/town1/rabbitHole/rabbitHole.h"

namespace game {

namespace {

template <class Script>
void addRabbitHoleRoom(adventure::SceneScriptRegistry& registry, const std::string& folder) {
    registry.add("game/content/layouts/game/town1/rabbitHole" + folder + "/scene",
                 [] { return std::make_unique<Script>(); });
}

}  // namespace

void registerRabbitHoleScripts(adventure::SceneScriptRegistry& registry) {
    addRabbitHoleRoom<RabbitHoleScript>(registry, "");
    addRabbitHoleRoom<RabbitHoleArcadeScript>(registry, "/arcadeMachine");
    addRabbitHoleRoom<RabbitHoleDeskCodeScript>(registry, "/desk/code");
    addRabbitHoleRoom<RabbitHoleDeskOpenScript>(registry, "/desk/open");
}

}  // namespace game
