// The inventory bar's selection: touching icons, the highlight, the name plate and the item's
// description in the HUD, and combining the earlier selection with the touched item.
#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/hud.h"
#include "adventure/inventoryViews/horizontalSmall.h"
#include "adventure/inventoryViews/horizontalSmallParts.h"
#include "adventure/managers/inventory/core.h"
#include "adventure/utils.h"
#include "platform/app/runtime.h"

namespace adventure {

using json = nlohmann::json;
using namespace inventoryBarParts;

namespace {

constexpr const char* kHighlight = "itemHighlight.png";
constexpr float kHighlightSize = 37;
constexpr float kPlateRadius = 5;
constexpr float kPlateRise = -1.8f;  // the plate's y, in plate heights from the bar's centre

std::string translated(const json& key) {
    if (!key.is_string()) return key.is_null() ? std::string() : key.dump();
    json text = Callbacks::Language_GetString(key.get<std::string>());
    return text.is_string() ? text.get<std::string>() : key.get<std::string>();
}

}  // namespace

void InventoryBarView::onIconTouched(Icon icon, const std::string& phase) {
    removeExamineImages();
    // The icons stay on the bar while it slides away; they answer nothing then.
    if (phase != "ended" || !opened_) return;
    const json touched = definition(icon.item);
    if (touched.is_null()) return;
    auto selectedItem = selectedId();
    const json selected = selectedItem ? definition(*selectedItem) : json();
    if (selected.is_null()) return selectIcon(icon);

    if (Utils::member(selected, "name") == Utils::member(touched, "name")) {
        if (inventory_.getCurrentMode() != Inventory::Mode::Examine) return deselectIcon();
        if (Utils::member(selected, "id") == Utils::member(touched, "id")) return examineItem(touched);
    }
    selectIcon(icon);
    // The earlier selection is the item applied; the touched one is what it is applied to.
    if (inventory_.getCurrentMode() == Inventory::Mode::Combine) inventory_.combineItems(selected, touched);
}

void InventoryBarView::selectItem(const std::string& id) {
    if (!opened_) return;
    for (const auto& icon : icons_) {
        if (icon.item == id) return selectIcon(icon);
    }
}

void InventoryBarView::selectIcon(Icon icon) {
    if (!visual_ || !icon.image) return;
    removeExamineImages();
    const json def = definition(icon.item);

    if (highlight_) highlight_->removeSelf();
    highlight_ = newContentImage(game_, visual_.get(), "images/hud/inventory", kHighlight, kHighlightSize,
                                 kHighlightSize, [this](const std::string& line) { complain(line); });
    if (highlight_) {
        highlight_->name = "inventoryBarHighlight";
        highlight_->setPosition(icon.image->x(), icon.image->y());
    }

    Callbacks::Inventory_SetCurrentlySelectedItem(def);
    createNamePlate(def);

    const json& description = Utils::member(def, "description");
    Hud* hud = game_.getHud();
    if (hud && !description.is_null()) {
        // The HUD takes the icon into its message bar, and removes it with the bar.
        platform::ObjectPtr messageIcon = inventory_.getItemIcon(icon.item);
        auto before = hud->messageBar();
        if (messageIcon)
            Callbacks::Hud_CreateMessage(description, std::nullopt,
                                         Callbacks::MessageIconOptions{messageIcon, true});
        else
            Callbacks::Hud_CreateMessage(description);
        auto after = hud->messageBar();
        if (after != before) ownMessage_ = after;
    } else {
        removeOwnMessage();
    }

    Callbacks::Audio_PlaySound("inventorySelectItem");
    const json& examine = Utils::member(def, "examine");
    if (examine.is_array() && !examine.empty()) examineItem(def);
}

void InventoryBarView::deselectIcon() {
    removeNamePlate();
    if (highlight_) highlight_->removeSelf();
    highlight_.reset();
    Callbacks::Inventory_SetCurrentlySelectedItem(nullptr);
    removeOwnMessage();
}

void InventoryBarView::removeOwnMessage() {
    auto own = ownMessage_.lock();
    ownMessage_.reset();
    // A pick-up line or a room's message that came after the description is not the bar's to end.
    Hud* hud = game_.getHud();
    if (own && hud && hud->messageBar() == own) Callbacks::Hud_RemoveCurrentMessage();
}

void InventoryBarView::createNamePlate(const json& def) {
    removeNamePlate();
    if (!visual_) return;
    auto& display = game_.runtime().display();

    json font = Callbacks::Fonts_GetFont(settings_.font);
    if (!font.is_string()) font = Callbacks::Fonts_GetFont("HelveticaBold");
    platform::TextOptions options;
    options.text = translated(Utils::member(def, "name"));
    options.font = font.is_string() ? font.get<std::string>() : "";
    options.fontSize = settings_.fontSize;
    options.align = platform::TextAlign::Center;
    if (settings_.fontColour) options.color = *settings_.fontColour;

    namePlate_ = display.newGroup(visual_.get());
    namePlate_->name = "inventoryBarNamePlate";
    namePlateText_ = display.newText(namePlate_.get(), options);
    if ((!namePlateText_ || !namePlateText_->valid()) && !options.font.empty()) {
        // A font file that cannot be opened: the default font.
        if (namePlateText_) namePlateText_->removeSelf();
        options.font.clear();
        namePlateText_ = display.newText(namePlate_.get(), options);
    }
    float textWidth = namePlateText_ ? namePlateText_->width() : 0;
    float width = namePlateWidth(textWidth, settings_.minWidth, settings_.maxWidth);
    auto back = display.newRoundedRect(namePlate_.get(), 0, 0, width, settings_.plateHeight, kPlateRadius);
    back->setFillColor(settings_.plateColour);
    back->setStroke(settings_.strokeColour, settings_.strokeWidth);
    namePlate_->toBack(back.get());
    namePlateBack_ = back;
    namePlate_->setPosition(0, kPlateRise * settings_.plateHeight + settings_.plateOffsetY);
}

void InventoryBarView::removeNamePlate() {
    if (namePlate_) namePlate_->removeSelf();
    namePlate_.reset();
    namePlateBack_.reset();
    namePlateText_.reset();
}

}  // namespace adventure
