#include "app/game_commands.h"

#include <fstream>

#include "adventure/game.h"

namespace app {

using nlohmann::json;

json dumpGame(adventure::Game& game) {
    json out;
    out["slot"] = game.currentSlotIndex();
    out["flags"] = game.currentSlotFlags();
    out["overlays"] = game.openOverlayNames();
    out["scene"] = game.primarySceneName();
    return out;
}

void registerGameCommands(ScriptPlayer& player, adventure::Game& game) {
    adventure::Game* g = &game;
    player.registerCommand("expectFlag", {{{"NAME", ArgKind::Word}, {"JSON", ArgKind::Json}}},
                           [g](ScriptContext&, const ScriptCommand& c) {
                               json got = g->getFlag(c.text(0));
                               if (got == c.json(1)) return Step::next();
                               return Step::fail("flag " + c.text(0) + " is " + got.dump() + ", expected " +
                                                 c.json(1).dump());
                           });
    player.registerCommand("setFlag", {{{"NAME", ArgKind::Word}, {"JSON", ArgKind::Json}}},
                           [g](ScriptContext&, const ScriptCommand& c) {
                               g->setFlag(c.text(0), c.json(1));
                               return Step::next();
                           });
    player.registerCommand("save", {}, [g](ScriptContext&, const ScriptCommand&) {
        g->save(true);
        return Step::next();
    });
    player.registerCommand(
        "load",
        {{{"N", ArgKind::Integer}},
         [](const ScriptCommand& c) { return c.integer(0) >= 0 && c.integer(0) <= 8 ? "" : "N must be 0 to 8"; }},
        [g](ScriptContext&, const ScriptCommand& c) {
            g->load(static_cast<int>(c.integer(0)));
            return Step::next();
        });
    player.registerCommand("suspend", {}, [g](ScriptContext&, const ScriptCommand&) {
        g->suspend();
        return Step::next();
    });
    player.registerCommand("resume", {}, [g](ScriptContext&, const ScriptCommand&) {
        g->resume();
        return Step::next();
    });
    player.registerCommand("dump", {{{"FILE", ArgKind::Rest}}}, [g](ScriptContext&, const ScriptCommand& c) {
        std::ofstream out(c.text(0));
        out << dumpGame(*g).dump(2) << "\n";
        if (!out) return Step::fail("cannot write " + c.text(0));
        return Step::next();
    });
}

}  // namespace app
