#pragma once
// What the screens between launch and the menus share: the configuration switches they read when
// activated and the step that enters the menus.
#include <string>

namespace adventure::frontend {

// A switch of the `frontEnd` section; `absent` when the key is missing or not a boolean.
bool frontEndSwitch(const std::string& key, bool absent);

// The player slot the documents file "saveslot" names (slot 1 when missing or unreadable).
int savedSlot();

// With a save: the "saveslot" slot and the hub screen; without: slot 1 and "brightness".
void enterMenus();

// Slot 1 and play in it, with no first-run screens.
void playInFirstSlot();

}  // namespace adventure::frontend
