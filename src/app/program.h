#pragma once
// The program: parse the command line, bring up the engine, build the game with the scene scripts
// it is given, play (or run a script), and answer the exit code.
#include <functional>

#include "adventure/sceneScript.h"

namespace app {

using RegisterScripts = std::function<void(adventure::SceneScriptRegistry&)>;

int runProgram(int argc, char** argv, const RegisterScripts& registerScripts);

}  // namespace app
