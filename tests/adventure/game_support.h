#pragma once
// The game itself in the test's own process: a headless engine on the game's built resources
// (ADVENTURE_GAME_RESOURCES), the game's scene scripts, and slot 1 loaded, for tests that follow a
// room frame by frame or send it touches directly.
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "adventure/game.h"
#include "adventure/managers/scene/core.h"
#include "game/sceneScripts.h"
#include "support/headless.h"

namespace testsupport {

struct GameInProcess {
    std::unique_ptr<Headless> engine;
    std::unique_ptr<adventure::Game> game;

    // Without the variable there is no game: callers check `game` first.
    GameInProcess() {
        const char* res = std::getenv("ADVENTURE_GAME_RESOURCES");
        if (!res || !*res) return;
        engine = std::make_unique<Headless>(480, 320, std::filesystem::path(res));
        game = std::make_unique<adventure::Game>(*engine->rt);
        game::registerSceneScripts(game->getManager<adventure::SceneManager>("scene")->scripts());
        game->load(1);
    }
    // The resource folder is the build's: the engine removes only the test's own documents.
    ~GameInProcess() { game.reset(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->rt->step();
    }
};

}  // namespace testsupport
