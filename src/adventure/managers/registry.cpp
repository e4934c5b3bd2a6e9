/*
 * Builds the table that links each manager's name to a function able to create it. No manager is
 * made here, since there is no Game yet: whoever holds the registry passes one to a factory later.
 * Most factories hand the manager the whole Game, some only the service it works with, such as the
 * files, the runtime or the clipboard, and those made by plain() nothing. The names are lookup
 * keys used elsewhere in the code, so renaming one means changing its users too.
 */
#include "adventure/game.h"
#include "adventure/managers/adverts/core.h"
#include "adventure/managers/analytics/core.h"
#include "adventure/managers/assets/core.h"
#include "adventure/managers/audio/core.h"
#include "adventure/managers/branch/core.h"
#include "adventure/managers/colour/core.h"
#include "adventure/managers/cursor/core.h"
#include "adventure/managers/data/core.h"
#include "adventure/managers/dialogue/core.h"
#include "adventure/managers/display/core.h"
#include "adventure/managers/effects/core.h"
#include "adventure/managers/fonts/core.h"
#include "adventure/managers/gameObjects/core.h"
#include "adventure/managers/inventory/core.h"
#include "adventure/managers/language/core.h"
#include "adventure/managers/manager.h"
#include "adventure/managers/network/core.h"
#include "adventure/managers/pasteboard/core.h"
#include "adventure/managers/photoAlbum/core.h"
#include "adventure/managers/puzzle/core.h"
#include "adventure/managers/scene/core.h"
#include "adventure/managers/shaker/core.h"
#include "adventure/managers/signup/core.h"
#include "adventure/managers/sprites/core.h"
#include "adventure/managers/system/core.h"
#include "adventure/utils.h"

namespace adventure {

namespace {
// For managers with a default constructor: the Game is accepted to fit the common factory
// signature and then ignored.
template <class T>
ManagerFactory plain() {
    return [](Game&) { return std::make_unique<T>(); };
}
}  // namespace

ManagerRegistry coreManagerRegistry() {
    ManagerRegistry r;
    r.add("branch", [](Game& g) { return std::make_unique<Branch>(g); });
    r.add("system", [](Game& g) { return std::make_unique<System>(g); });
    r.add("display", [](Game& g) { return std::make_unique<Display>(g); });
    r.add("scene", [](Game& g) { return std::make_unique<SceneManager>(g); });
    r.add("audio", [](Game& g) { return std::make_unique<Audio>(g); });
    r.add("language", [](Game& g) { return std::make_unique<Language>(g); });
    r.add("analytics", [](Game& g) { return std::make_unique<Analytics>(g); });
    r.add("adverts", [](Game& g) { return std::make_unique<Adverts>(g); });
    r.add("cursor", [](Game& g) { return std::make_unique<Cursor>(g); });
    r.add("fonts", plain<Fonts>());
    r.add("sprites", plain<Sprites>());
    r.add("assets", [](Game& g) { return std::make_unique<Assets>(g); });
    // Data and Colour depend on the file service alone, so they receive it directly and have no
    // access to the rest of the Game.
    r.add("data", [](Game& g) { return std::make_unique<Data>(g.files()); });
    r.add("effects", [](Game& g) { return std::make_unique<Effects>(g.runtime()); });
    r.add("colour", [](Game& g) { return std::make_unique<Colour>(g.files()); });
    r.add("inventory", [](Game& g) { return std::make_unique<Inventory>(g); });
    r.add("dialogue", [](Game& g) { return std::make_unique<Dialogue>(g); });
    // The puzzle callbacks ask for a running PuzzleManager under exactly this name; under another
    // name they would find no manager and treat each puzzle as missing.
    r.add("puzzle", plain<PuzzleManager>());
    r.add("signup", [](Game& g) { return std::make_unique<Signup>(g); });
    r.add("pasteboard", [](Game& g) { return std::make_unique<Pasteboard>(g.runtime().clipboard()); });
    r.add("shaker", [](Game& g) { return std::make_unique<Shaker>(g.runtime()); });
    r.add("network", [](Game& g) {
        // The network section is passed as a function, so it is looked up in the config at each
        // call and not fixed at construction. The function holds the Game by reference, so the
        // Game must outlive any call the manager makes to it.
        return std::make_unique<Network>(g.runtime(),
                                         [&g] { return Utils::member(g.getConfig().game(), "network"); });
    });
    // The class table is fetched from the Game when this factory runs, not when the registry is
    // built.
    r.add("gameObjects", [](Game& g) { return std::make_unique<GameObjects>(g, g.gameObjectClasses()); });
    r.add("photoAlbum", [](Game& g) { return std::make_unique<PhotoAlbum>(g); });
    return r;
}

}  // namespace adventure
