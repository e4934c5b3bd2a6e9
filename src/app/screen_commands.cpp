// The scripted player's commands for the front-end screens: opening a screen by its key, tapping
// one of several elements that share a name by its layout `index` (the save slots), and what the
// save selection draws below a slot.
#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/game.h"
#include "adventure/scene.h"
#include "adventure/scenes/frontend/saveSelection/scene.h"
#include "app/game_commands.h"
#include "platform/display/image.h"

namespace app {

void registerScreenCommands(ScriptPlayer& player, adventure::Game& game) {
    // Captured by the commands that look at the current scene, so the game has to outlive them.
    adventure::Game* g = &game;
    player.registerCommand("screen", {{{"KEY", ArgKind::Word}}}, [](ScriptContext&, const ScriptCommand& c) {
        // The key is checked first, so that an unknown one fails the script here and no load is
        // asked for. The step is done as soon as the load has been requested.
        if (!adventure::Callbacks::Game_DoesFrontEndSceneExist(c.text(0)))
            return Step::fail("no front-end screen " + quoteToken(c.text(0)));
        adventure::Callbacks::Game_LoadFrontEndScene(c.text(0));
        return Step::next();
    });
    player.registerCommand("tapIndexed", {{{"NAME", ArgKind::Word}, {"N", ArgKind::Integer}}},
                           [g](ScriptContext& ctx, const ScriptCommand& c) {
                               std::vector<std::shared_ptr<adventure::Scene>> scenes;
                               // Overlays are gone through from last to first and the current
                               // scene comes at the end, so when several scenes have a matching
                               // element the one in the topmost overlay gets the tap.
                               auto overlays = adventure::Callbacks::Game_GetAllOverlayScenes();
                               for (auto it = overlays.rbegin(); it != overlays.rend(); ++it)
                                   scenes.push_back(it->second);
                               scenes.push_back(g->getCurrentScene());
                               for (const auto& scene : scenes) {
                                   // The list may hold a null or destroyed scene, the current one
                                   // included.
                                   if (!scene || scene->isDestroyed()) continue;
                                   for (const auto& e : scene->getElements(c.text(0))) {
                                       auto b = e->getBounds();
                                       // An element must match the index, be shown and have
                                       // bounds; the first that does is tapped at its centre, so x
                                       // from 100 to 180 gives 140. The others are passed over
                                       // without an error.
                                       if (e->field("index") != c.integer(1) || !shown(*e) || !b) continue;
                                       return ctx.tap((b->xMin + b->xMax) / 2, (b->yMin + b->yMax) / 2);
                                   }
                               }
                               return Step::fail("no visible element " + quoteToken(c.text(0)) +
                                                 " of index " + std::to_string(c.integer(1)));
                           });
    // The save selection draws a slot's save image when it has one and a black rectangle otherwise.
    player.registerCommand(
        "expectSlotPicture",
        {{{"N", ArgKind::Integer}, {"image|none", ArgKind::Word}},
         [](const ScriptCommand& c) {
             // An empty string means the arguments are good; anything else is the message for the
             // script's author.
             return c.text(1) == "image" || c.text(1) == "none"
                        ? std::string()
                        : quoteToken(c.text(1)) + " is neither image nor none";
         }},
        [g](ScriptContext&, const ScriptCommand& c) {
            const std::string want = c.text(1);
            // Topmost first: inside the options screen the selection is an overlay.
            adventure::SaveSelectionScript* screen = nullptr;
            auto overlays = adventure::Callbacks::Game_GetAllOverlayScenes();
            std::vector<std::shared_ptr<adventure::Scene>> scenes;
            for (auto it = overlays.rbegin(); it != overlays.rend(); ++it) scenes.push_back(it->second);
            scenes.push_back(g->getCurrentScene());
            // Stops at the first scene whose script is the save selection, so one in an overlay
            // wins over one that is the current scene.
            for (const auto& scene : scenes) {
                if (!scene || scene->isDestroyed()) continue;
                screen = dynamic_cast<adventure::SaveSelectionScript*>(scene->getScript());
                if (screen) break;
            }
            if (!screen) return Step::fail("the save selection is not shown");
            // No picture at all means there is no such slot, which is a different failure from a
            // slot without a save image: that one still has an object to show.
            auto picture = screen->slotPicture(static_cast<int>(c.integer(0)));
            if (!picture) return Step::fail("the save selection shows no slot " + c.text(0));
            // The kind of object tells the two cases apart: an image object is the save image, and
            // any other counts as none.
            const bool image = dynamic_cast<platform::ImageObject*>(picture.get()) != nullptr;
            // Compares two yes-or-no answers: a black rectangle gives false, and wanting "none"
            // gives false too, so they agree and the step passes.
            if (image == (want == "image")) return Step::next();
            return Step::fail("slot " + c.text(0) + " shows " + (image ? "its save image" : "no picture") +
                              ", expected " + want);
        });
}

}  // namespace app
