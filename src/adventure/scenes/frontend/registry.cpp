#include "adventure/scenes/frontend/registry.h"

#include "adventure/scenes/frontend/splashScreen/scene.h"

namespace adventure {

void registerFrontEndScripts(SceneScriptRegistry& registry) {
    registry.add("adventure/scenes/frontend/splashScreen/scene",
                 [] { return std::make_unique<SplashScreenScript>(); });
}

}  // namespace adventure
