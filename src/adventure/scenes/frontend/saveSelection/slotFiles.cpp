#include "adventure/scenes/frontend/saveSelection/slotFiles.h"

#include <string>

#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/saveSlot.h"

namespace adventure::frontend {

namespace {

bool isPlayerSlot(int index) { return index >= 1 && index <= SaveSlot::kPlayerSlots; }

bool isCurrent(int index) { return Callbacks::Game_GetSaveSlotIndex() == index; }

std::string photoFolder(int index) { return "photos/" + std::to_string(index); }

}  // namespace

void resetPlayerSlot(int index) {
    Game* game = Game::instance();
    if (!game || !isPlayerSlot(index)) return;
    if (isCurrent(index)) {
        // The game's reset also tells the album, which empties this slot's photographs.
        Callbacks::Game_Reset();
        return;
    }
    auto slot = Callbacks::Game_GetSaveSlot(index);
    if (!slot) return;
    slot->load();
    slot->reset();
    // What a reset leaves in the photo folder is what the album's own reset leaves: the records of
    // locked photographs and polaroid places, not the pictures.
    for (const char* folder : {"/full", "/notes", "/thumbnails"})
        game->files().remove(photoFolder(index) + folder, platform::BaseDir::Documents);
}

void deletePlayerSlot(int index) {
    Game* game = Game::instance();
    if (!game || !isPlayerSlot(index)) return;
    game->files().remove("boxes/" + SaveSlot::boxName(index) + ".box", platform::BaseDir::Documents);
    game->files().remove(photoFolder(index), platform::BaseDir::Documents);
    if (auto slot = Callbacks::Game_GetSaveSlot(index)) slot->load();
    // The slot in play would otherwise write its flags back on the next save.
    if (isCurrent(index)) Callbacks::Game_Load(index);
}

}  // namespace adventure::frontend
