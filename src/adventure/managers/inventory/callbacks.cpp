// The inventory's facade operations. The manager holds no items yet: nothing is ever picked up, and
// closing and adding do nothing.
#include "adventure/callbacks.h"

namespace adventure {

void Callbacks::Inventory_Close() {}
void Callbacks::Inventory_Open() {}
void Callbacks::Inventory_Toggle() {}
Callbacks::json Callbacks::Inventory_IsOpen() { return {}; }
Callbacks::json Callbacks::Inventory_HasItemBeenPickedUp(const std::string&) { return {}; }
void Callbacks::Inventory_AddItem(const std::string&, bool) {}

}  // namespace adventure
