// The entry point: the program with the game's own scene scripts.
#include "app/program.h"
#include "game/sceneScripts.h"

int main(int argc, char** argv) { return app::runProgram(argc, argv, game::registerSceneScripts); }
