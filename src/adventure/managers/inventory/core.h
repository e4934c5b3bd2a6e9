#pragma once
// The player's items. The definitions come from "inventory.dat" (the current branch's table only);
// the items held now and every item ever picked up live in memory and reach the save slot as the
// flags "inventory-items" and "inventory-pickedUpItems" when the game saves. The manager also owns
// the selection, the interaction mode, the opening and closing of the "inventory" overlay, and the
// bar view, which nothing in the game opens.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "adventure/heldItem.h"
#include "adventure/inventoryViews/horizontalSmall.h"
#include "adventure/managers/manager.h"
#include "platform/core/events.h"
#include "platform/display/image.h"

namespace adventure {

class Game;
class Scene;

class Inventory : public Manager {
  public:
    using json = nlohmann::json;
    enum class Mode { None = 1, Examine = 2, Combine = 3 };
    // Whole seconds since the epoch.
    using Clock = std::function<long long()>;
    using SheetSource = std::function<std::shared_ptr<platform::ImageSheet>(const std::string&)>;

    static constexpr const char* kName = "inventory";
    static constexpr const char* kItemsFlag = "inventory-items";
    static constexpr const char* kPickedUpFlag = "inventory-pickedUpItems";
    static constexpr const char* kOverlay = "inventory";
    static constexpr const char* kScript = "adventure/scenes/inventory/scene";
    static constexpr const char* kIconSheet = "inventoryIcons";

    explicit Inventory(Game& game);
    ~Inventory() override;

    // Definitions of the current branch; null for an id without one.
    json getItemDefinition(const std::string& id) const;
    const std::map<std::string, json>& definitions() const { return itemDefs_; }

    // Held items. `addItem` takes any id (combinations add what they create); the facade admits
    // only ids that have a definition.
    void addItem(const std::string& id, bool silent = false);
    void addAllItems();
    void removeItem(const std::string& id);
    void removeAllItems();
    bool hasItem(const std::string& id) const { return items_.count(id) != 0; }
    bool hasItemBeenPickedUp(const std::string& id) const { return pickedUp_.count(id) != 0; }
    // Newest first; within one second the later addition comes first.
    std::vector<HeldItem> getItems() const;
    std::optional<HeldItem> getHeldItem(const std::string& id) const;
    int getCollectedItemCount() const;

    // The selection is an item id, whoever sets it.
    const std::optional<std::string>& getCurrentlySelectedItem() const { return selectedItem_; }
    void setCurrentlySelectedItem(std::optional<std::string> id) { selectedItem_ = std::move(id); }
    // Announces "item"/"selected" and asks the bar to select it; the selection itself stays.
    void selectItem(const std::string& id);

    void enableExamineMode() { currentMode_ = Mode::Examine; }
    void disableExamineMode() { currentMode_ = Mode::None; }
    bool isExamineModeEnabled() const { return currentMode_ == Mode::Examine; }
    void enableCombineMode() { currentMode_ = Mode::Combine; }
    void disableCombineMode() { currentMode_ = Mode::None; }
    bool isCombineModeEnabled() const { return currentMode_ == Mode::Combine; }
    void setCurrentMode(Mode mode) { currentMode_ = mode; }
    Mode getCurrentMode() const { return currentMode_; }

    // A applied to B (both definitions). Answers the rule's `create` value, or null when nothing
    // changed: no rule, no `create`, or something it would create has no definition.
    json combineItems(const json& a, const json& b);
    // Answers the list of ids the item split into, or null when nothing changed.
    json splitItem(const json& definition);

    // The overlay. Open loads it when it is not loaded; close lets it go 1 ms later, then calls
    // `onClosed` (not called when the overlay was not loaded).
    void open();
    void close(std::function<void()> onClosed = {});
    bool isOpen() const { return opened_; }

    // A new image of the item's icon on the stage, for the caller to place; null without a
    // definition or without the icon sheet.
    platform::ObjectPtr getItemIcon(const std::string& id) const;
    // The content loader's image sheet of that name, or null.
    std::shared_ptr<platform::ImageSheet> imageSheet(const std::string& name) const;
    // For tests and benchmarks that have no content loader: where image sheets come from, and the
    // time stamps of additions.
    void setImageSheetSource(SheetSource source) { sheets_ = std::move(source); }
    void setClock(Clock clock) { now_ = std::move(clock); }

    void reset();
    void save();
    void load();
    void update() override { view_.update(); }
    void cleanUp();
    // "inventoryStrings.txt" in the documents: the text keys of every item, for translators.
    void writeOutDataForTranslations() const;
    static std::string textKeyId(const std::string& id);

    InventoryBarView& view() { return view_; }
    // The pick-up animation in flight, if any.
    const platform::ObjectPtr& floatingAnimation() const { return floatingAnim_; }

  private:
    void loadDefinitions();
    void stamp(const std::string& id);
    void showPickupMessage(const json& text, const std::string& id);
    void startPickupAnimation(const std::string& id);
    void removeFloatingAnimation();
    void announce(const std::string& type, const std::string& phase, const json& payload = json::object());
    json inventoryConfig(const std::string& key) const;
    // The ids a combination or split would add, when every one has a definition.
    bool allDefined(const std::vector<std::string>& ids, const std::string& what) const;

    Game& game_;
    std::map<std::string, json> itemDefs_;
    std::map<std::string, long long> items_, pickedUp_;
    // Tells apart additions of the same second: larger is later.
    std::map<std::string, unsigned long long> order_;
    unsigned long long nextOrder_ = 1;
    std::optional<std::string> selectedItem_;
    Mode currentMode_ = Mode::None;
    bool opened_ = false;
    // The room the overlay stands over; when it goes, the overlay goes with it.
    std::weak_ptr<Scene> openedOver_;
    platform::ObjectPtr floatingAnim_;
    InventoryBarView view_{game_, *this};
    platform::ListenerId listener_ = 0;
    Clock now_;
    SheetSource sheets_;
    // Expires with the manager: the close timer is the engine's and may outlive it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace adventure
