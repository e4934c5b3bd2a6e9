#pragma once
// Starting a player slot over and removing it, one slot at a time: nothing of another slot (its
// box, its photographs, its save image) is touched.
namespace adventure::frontend {

// Empties the slot's flags and marks it just reset, and removes its photographs and save image.
// The current slot goes through the game's own reset, so that what is held in memory follows.
void resetPlayerSlot(int index);
// Removes the slot's box and its photo folder; the current slot is read again, empty.
void deletePlayerSlot(int index);

}  // namespace adventure::frontend
