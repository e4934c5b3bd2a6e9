#pragma once
// The scripted player's commands that speak of the game: flags, saving, loading, suspending,
// scenes and elements, and the dump of the game's state.
#include <nlohmann/json.hpp>
#include <string>

#include "app/script.h"

namespace adventure {
class Game;
class Element;
}  // namespace adventure

namespace app {

void registerGameCommands(ScriptPlayer& player, adventure::Game& game);
// The HUD's commands (messages, answers) and the waits on a condition; registerGameCommands adds them.
void registerHudCommands(ScriptPlayer& player, adventure::Game& game);
// Whether the element is drawn: its display object and every parent of it visible, on the stage.
bool shown(const adventure::Element& e);
// `expectFrontEnd NAME` and `answerPopup N`; registerGameCommands adds them.
void registerFrontEndCommands(ScriptPlayer& player, adventure::Game& game);
// The inventory's commands (useItem, combine, examine, expectItem, expectNoItem); registerGameCommands
// adds them.
void registerInventoryCommands(ScriptPlayer& player, adventure::Game& game);
// `expectEffect NAME running|hidden|stopped`, about the environment layer's effects;
// registerGameCommands adds it.
void registerEnvironmentCommands(ScriptPlayer& player, adventure::Game& game);
// `screen KEY` (a front-end screen as the primary scene) and `tapIndexed NAME N` (the element of
// that name whose layout `index` is N); registerGameCommands adds them.
void registerScreenCommands(ScriptPlayer& player, adventure::Game& game);
// `photograph` and `expectPhotos N`, about the camera; registerGameCommands adds them.
void registerPhotoCommands(ScriptPlayer& player, adventure::Game& game);
// For `dump`: the current slot's photographs (the listing's full, notes and thumbnails) and what an
// open album shows (page, slot, the shown photo and its notes), null without one.
nlohmann::json dumpPhotos(adventure::Game& game);
// For `dump`: whether the inventory is open, what its overlay shows, and the held items in the
// order the overlay shows them.
nlohmann::json dumpInventory(adventure::Game& game);
// Whether the first element of that name (topmost scene first) is shown.
bool isElementShown(adventure::Game& game, const std::string& name);
// The message bar and the answers panel, for `dump`.
nlohmann::json dumpHud(adventure::Game& game);
// What `dump` writes: the current slot, its flags, the open overlays, the primary scene, the message
// bar and the answers panel, and the audio channels that play.
nlohmann::json dumpGame(adventure::Game& game);

}  // namespace app
