// The scripted player's commands for the front-end screens: opening a screen by its key, and
// tapping one of several elements that share a name by its layout `index` (the save slots).
#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/game.h"
#include "adventure/scene.h"
#include "app/game_commands.h"

namespace app {

void registerScreenCommands(ScriptPlayer& player, adventure::Game& game) {
    adventure::Game* g = &game;
    player.registerCommand("screen", {{{"KEY", ArgKind::Word}}}, [](ScriptContext&, const ScriptCommand& c) {
        if (!adventure::Callbacks::Game_DoesFrontEndSceneExist(c.text(0)))
            return Step::fail("no front-end screen " + quoteToken(c.text(0)));
        adventure::Callbacks::Game_LoadFrontEndScene(c.text(0));
        return Step::next();
    });
    player.registerCommand("tapIndexed", {{{"NAME", ArgKind::Word}, {"N", ArgKind::Integer}}},
                           [g](ScriptContext& ctx, const ScriptCommand& c) {
                               std::vector<std::shared_ptr<adventure::Scene>> scenes;
                               auto overlays = adventure::Callbacks::Game_GetAllOverlayScenes();
                               for (auto it = overlays.rbegin(); it != overlays.rend(); ++it)
                                   scenes.push_back(it->second);
                               scenes.push_back(g->getCurrentScene());
                               for (const auto& scene : scenes) {
                                   if (!scene || scene->isDestroyed()) continue;
                                   for (const auto& e : scene->getElements(c.text(0))) {
                                       auto b = e->getBounds();
                                       if (e->field("index") != c.integer(1) || !shown(*e) || !b) continue;
                                       return ctx.tap((b->xMin + b->xMax) / 2, (b->yMin + b->yMax) / 2);
                                   }
                               }
                               return Step::fail("no visible element " + quoteToken(c.text(0)) +
                                                 " of index " + std::to_string(c.integer(1)));
                           });
}

}  // namespace app
