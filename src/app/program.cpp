/*
 * Runs the program from arguments to exit code. The runtime comes first because the demo and the
 * game are both built on a reference to it, and being declared before them it is also destroyed
 * after them. Either a script or the plain loop then plays, and the report and the screenshot are
 * written once that has ended.
 */
#include "app/program.h"

#include <cstdio>
#include <fstream>
#include <memory>

#include "adventure/game.h"
#include "adventure/managers/scene/core.h"
#include "app/demo.h"
#include "app/game_commands.h"
#include "app/options.h"
#include "app/script.h"
#include "platform/app/runtime.h"

namespace app {

int runProgram(int argc, char** argv, const RegisterScripts& registerScripts) {
    Options options;
    if (auto code = parseCommandLine(argc, argv, options)) return *code;
    std::string error;
    auto runtime = platform::Runtime::create(options.runtimeOptions(), &error);
    if (!runtime) {
        std::fprintf(stderr, "adventure: cannot start: %s\n", error.c_str());
        return 1;
    }
    std::unique_ptr<Demo> demo;
    std::unique_ptr<adventure::Game> game;
    if (options.demo) {
        demo = std::make_unique<Demo>(*runtime);
    } else {
        game = std::make_unique<adventure::Game>(*runtime);
        // The scene scripts are registered before anything plays; an empty function is skipped.
        if (auto* scenes = game->getManager<adventure::SceneManager>("scene"); scenes && registerScripts)
            registerScripts(scenes->scripts());
    }
    int code = 0;
    long frames = 0;
    if (options.script) {
        ScriptPlayer player;
        // With `--demo` there is no game, so the player gets no game commands.
        if (game) registerGameCommands(player, *game);
        code = playScript(*runtime, player, *options.script, options.frames.value_or(-1), &frames);
    } else {
        frames = runtime->run(options.frames.value_or(-1));
    }
    if (options.report) {
        std::ofstream out(*options.report, std::ios::binary | std::ios::trunc);
        out << "{\"frames\": " << frames << "}\n";
        if (!out) {
            std::fprintf(stderr, "adventure: cannot write %s\n", options.report->c_str());
            // A failed write turns success into 1 but leaves an earlier failure's code as it was.
            if (code == 0) code = 1;
        }
    }
    if (options.screenshot &&
        !platform::Display::savePixels(runtime->display().capturePixels(nullptr), *options.screenshot)) {
        std::fprintf(stderr, "adventure: cannot write %s\n", options.screenshot->c_str());
        if (code == 0) code = 1;
    }
    return code;
}

}  // namespace app
