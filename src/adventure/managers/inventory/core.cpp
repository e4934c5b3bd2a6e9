// The inventory's start-up, definitions, persistence and the events it answers.
#include "adventure/managers/inventory/core.h"

#include <cctype>
#include <chrono>

#include "adventure/adventureEvent.h"
#include "adventure/callbacks.h"
#include "adventure/elements/services.h"
#include "adventure/game.h"
#include "adventure/managers/scene/core.h"
#include "adventure/scene.h"
#include "adventure/scenes/inventory/scene.h"
#include "adventure/utils.h"

namespace adventure {

using json = nlohmann::json;

namespace {

long long clockSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

json mapToJson(const std::map<std::string, long long>& map) {
    json out = json::object();
    for (const auto& [id, time] : map) out[id] = time;
    return out;
}

std::map<std::string, long long> mapFromJson(const json& value) {
    std::map<std::string, long long> out;
    if (!value.is_object()) return out;
    for (auto it = value.begin(); it != value.end(); ++it)
        if (it->is_number()) out[it.key()] = static_cast<long long>(it->get<double>());
    return out;
}

}  // namespace

Inventory::Inventory(Game& game) : Manager(kName), game_(game), now_(clockSeconds) {
    // Image sheets are the content loader's; the element services reach it through the facade.
    sheets_ = [](const std::string& name) { return defaultElementServices().imageSheet(name); };
    if (auto* scenes = game_.getManager<SceneManager>(SceneManager::kName))
        registerInventoryScene(scenes->scripts());
    loadDefinitions();
    load();
    currentMode_ = Mode::None;
    listener_ = listenToAdventureEvents(game_.events(), [this](const AdventureEvent& e) {
        if (e.is("game", "saved")) {
            save();
        } else if (e.is("game", "reset")) {
            reset();
        } else if (e.is("game", "loaded")) {
            load();
        } else if (e.is("scene", "destroy")) {
            // A scene change that was no drop (the back key, a timer) would leave the overlay and
            // its picture of the old room standing over the new one.
            auto room = openedOver_.lock();
            if (opened_ && (!room || room->isDestroyed())) close();
        } else if (e.is("branch", "set")) {
            loadDefinitions();
            load();
        }
    });
}

Inventory::~Inventory() { cleanUp(); }

void Inventory::cleanUp() {
    removeFloatingAnimation();
    if (listener_) game_.events().removeListener(listener_);
    listener_ = 0;
}

void Inventory::loadDefinitions() {
    itemDefs_.clear();
    json file =
        Utils::readInJson(game_.files(), Callbacks::Game_GetContentDirectory() + "data/inventory.dat");
    // Only the current branch's table counts: an item of another branch must not exist here.
    const json& table = Utils::member(file, game_.currentBranch());
    if (!table.is_object()) return;
    for (auto it = table.begin(); it != table.end(); ++it) {
        if (!it->is_object()) {
            platform::debugLog("inventory: the definition of \"" + it.key() + "\" is not an object");
            continue;
        }
        json definition = *it;
        definition["id"] = it.key();
        itemDefs_[it.key()] = std::move(definition);
    }
}

json Inventory::getItemDefinition(const std::string& id) const {
    auto it = itemDefs_.find(id);
    return it == itemDefs_.end() ? json() : it->second;
}

json Inventory::inventoryConfig(const std::string& key) const {
    return Utils::member(game_.getConfig().getValue(kName), key);
}

void Inventory::announce(const std::string& type, const std::string& phase, const json& payload) {
    adventure::announce(game_.events(), type, phase, payload);
}

void Inventory::save() {
    game_.setFlag(kItemsFlag, mapToJson(items_));
    game_.setFlag(kPickedUpFlag, mapToJson(pickedUp_));
}

void Inventory::load() {
    items_ = mapFromJson(game_.getFlag(kItemsFlag));
    pickedUp_ = mapFromJson(game_.getFlag(kPickedUpFlag));
    // Flags keep no order within a second; the ids' order stands in for it.
    order_.clear();
    for (const auto& [id, time] : items_) order_[id] = nextOrder_++;
    // An open bar would go on showing the items of the slot before.
    view_.refresh();
}

void Inventory::reset() {
    removeFloatingAnimation();
    items_.clear();
    pickedUp_.clear();
    order_.clear();
    save();
    view_.refresh();
}

std::string Inventory::textKeyId(const std::string& id) {
    std::string out = id;
    bool upper = true;
    for (char& c : out) {
        unsigned char u = static_cast<unsigned char>(c);
        if (upper && std::islower(u)) c = static_cast<char>(std::toupper(u));
        upper = !std::isalnum(u);
    }
    return out;
}

void Inventory::writeOutDataForTranslations() const {
    std::string text;
    for (const auto& [id, definition] : itemDefs_) {
        std::string key = "Item_" + textKeyId(id);
        text += "\"" + key + "_Name\": \"NAME\",\n";
        text += "\"" + key + "_Description\": \"DESCRIPTION\",\n";
        text += "\"" + key + "_OnPickup\": \"ONPICKUP\",\n\n";
    }
    Utils::writeFile(game_.files(), "inventoryStrings.txt", text);
}

}  // namespace adventure
