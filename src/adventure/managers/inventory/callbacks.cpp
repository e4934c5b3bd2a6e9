// The inventory's facade operations. The manager holds no items yet: nothing is ever picked up, and
// closing and adding do nothing.
#include "adventure/callbacks.h"

namespace adventure {

void Callbacks::Inventory_Close() {}
Callbacks::json Callbacks::Inventory_HasItemBeenPickedUp(const std::string&) { return {}; }
void Callbacks::Inventory_AddItem(const std::string&, bool) {}

}  // namespace adventure
