// The inventory's facade operations.
#include "adventure/callbacks.h"

#include "adventure/game.h"
#include "adventure/managers/inventory/core.h"
#include "adventure/scene.h"

namespace adventure {

using json = nlohmann::json;

namespace {
Inventory* inventory() { return Game::runningManager<Inventory>(Inventory::kName); }
}  // namespace

// The current scene's hook follows every request made while the manager runs, even when the
// inventory was open already.
void Callbacks::Inventory_Open() {
    auto* i = inventory();
    if (!i) return;
    i->open();
    if (auto scene = Game_GetCurrentScene()) scene->onInventoryOpened();
}

// The scene's hook runs straight after the manager's call, so it comes before `onClosed`, which
// waits for the overlay to be let go.
void Callbacks::Inventory_Close(std::function<void()> onClosed) {
    auto* i = inventory();
    if (!i) return;
    i->close(std::move(onClosed));
    if (auto scene = Game_GetCurrentScene()) scene->onInventoryClosed();
}

// Goes through the facade's own operations, not the manager's, so that the scene's hooks run too.
void Callbacks::Inventory_Toggle() {
    auto* i = inventory();
    if (!i) return;
    if (i->isOpen())
        Inventory_Close();
    else
        Inventory_Open();
}

json Callbacks::Inventory_IsOpen() {
    auto* i = inventory();
    return i ? json(i->isOpen()) : json();
}

// The manager takes any id, so the test for a definition stands here; an id the current branch
// does not define is dropped without a log line.
void Callbacks::Inventory_AddItem(const std::string& itemId, bool silent) {
    auto* i = inventory();
    if (i && !i->getItemDefinition(itemId).is_null()) i->addItem(itemId, silent);
}

void Callbacks::Inventory_AddAllItems() {
    if (auto* i = inventory()) i->addAllItems();
}

void Callbacks::Inventory_RemoveItem(const std::string& itemId) {
    if (auto* i = inventory()) i->removeItem(itemId);
}

// Null means that no manager is running, which is distinct from false for an item not held.
json Callbacks::Inventory_HasItem(const std::string& itemId) {
    auto* i = inventory();
    return i ? json(i->hasItem(itemId)) : json();
}

json Callbacks::Inventory_HasItemBeenPickedUp(const std::string& itemId) {
    auto* i = inventory();
    return i ? json(i->hasItemBeenPickedUp(itemId)) : json();
}

// Null stands both for no selection and for no manager; otherwise the answer is the item id as a
// string.
json Callbacks::Inventory_GetCurrentlySelectedItem() {
    auto* i = inventory();
    if (!i || !i->getCurrentlySelectedItem()) return {};
    return *i->getCurrentlySelectedItem();
}

// Null clears the selection, while a value of an unusable kind is logged and leaves the selection
// as it was.
void Callbacks::Inventory_SetCurrentlySelectedItem(const json& item) {
    auto* i = inventory();
    if (!i) return;
    if (item.is_null()) return i->setCurrentlySelectedItem(std::nullopt);
    if (item.is_string()) return i->setCurrentlySelectedItem(item.get<std::string>());
    // A whole definition (the bar's habit) is kept as its id, so every reader finds the same kind.
    if (item.is_object() && item.contains("id") && item["id"].is_string())
        return i->setCurrentlySelectedItem(item["id"].get<std::string>());
    platform::debugLog("inventory: a selection must be an item id, not " + item.dump());
}

// Null covers an id without a definition as well as a missing manager.
json Callbacks::Inventory_GetItemDefinition(const std::string& itemId) {
    auto* i = inventory();
    return i ? i->getItemDefinition(itemId) : json();
}

// Without a manager the list is empty, so a caller cannot tell that from an inventory holding
// nothing; the count below gives null in that case.
std::vector<HeldItem> Callbacks::Inventory_GetItems() {
    auto* i = inventory();
    return i ? i->getItems() : std::vector<HeldItem>{};
}

json Callbacks::Inventory_GetCollectedItemCount() {
    auto* i = inventory();
    return i ? json(i->getCollectedItemCount()) : json();
}

// Counts the items held now, so 0 is an empty inventory and null a missing manager.
json Callbacks::Inventory_GetHeldItemCount() {
    auto* i = inventory();
    return i ? json(i->getItems().size()) : json();
}

platform::GroupPtr Callbacks::Inventory_GetExamineImages() {
    auto* i = inventory();
    return i ? i->view().getExamineImages() : nullptr;
}

// The manager announces the choice and asks the bar to select it; storing the id is left to
// Inventory_SetCurrentlySelectedItem.
void Callbacks::Inventory_SelectItem(const std::string& itemId) {
    if (auto* i = inventory()) i->selectItem(itemId);
}

// The order matters: `applied` is used on `target`. Null means that nothing changed or that no
// manager is running.
json Callbacks::Inventory_CombineItems(const json& applied, const json& target) {
    auto* i = inventory();
    return i ? i->combineItems(applied, target) : json();
}

// Takes the whole definition, not an id; null again means that nothing was split.
json Callbacks::Inventory_SplitItem(const json& definition) {
    auto* i = inventory();
    return i ? i->splitItem(definition) : json();
}

platform::ObjectPtr Callbacks::Inventory_GetItemIcon(const std::string& itemId) {
    auto* i = inventory();
    return i ? i->getItemIcon(itemId) : nullptr;
}

}  // namespace adventure
