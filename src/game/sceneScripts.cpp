#include "game/sceneScripts.h"

#include "game/sample/attic.h"
#include "game/sample/cellar.h"
#include "game/sample/note.h"
#include "game/sample/shop.h"
#include "game/sample/street.h"

namespace game {

void registerSceneScripts(adventure::SceneScriptRegistry& registry) {
    registry.add("game/content/layouts/game/sample/cellar/scene",
                 [] { return std::make_unique<CellarScript>(); });
    registry.add("game/content/layouts/game/sample/note/scene",
                 [] { return std::make_unique<NoteScript>(); });
    registry.add("game/content/layouts/game/sample/street/scene",
                 [] { return std::make_unique<StreetScript>(); });
    registry.add("game/content/layouts/game/sample/shop/scene",
                 [] { return std::make_unique<ShopScript>(); });
    registry.add("game/content/layouts/game/sample/attic/scene",
                 [] { return std::make_unique<AtticScript>(); });
}

}  // namespace game
