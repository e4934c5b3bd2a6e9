#pragma once
// The framework's own front-end screen scripts, registered by the scene manager when it starts.
#include "adventure/sceneScript.h"

namespace adventure {

void registerFrontEndScripts(SceneScriptRegistry& registry);

}  // namespace adventure
