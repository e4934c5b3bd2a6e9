// The inventory overlay: its backdrop, pages, the displayed item, the highlight and the presses.
// The gestures are in drag.cpp.
#include "adventure/scenes/inventory/scene.h"

#include "adventure/adventureEvent.h"
#include "adventure/callbacks.h"
#include "adventure/elements/fieldReader.h"
#include "adventure/elements/label.h"
#include "adventure/elements/sprite.h"
#include "adventure/game.h"
#include "adventure/managers/inventory/core.h"
#include "adventure/scene.h"
#include "adventure/scenes/inventory/order.h"
#include "adventure/scenes/inventory/sceneParts.h"
#include "adventure/utils.h"
#include "platform/app/runtime.h"

namespace adventure {

using json = nlohmann::json;

namespace inventoryParts {

// Null when no inventory manager is running, so callers test it before use.
Inventory* manager() { return Game::runningManager<Inventory>(Inventory::kName); }

std::shared_ptr<platform::ImageSheet> sheet(const std::string& name) {
    auto* inventory = manager();
    return inventory ? inventory->imageSheet(name) : nullptr;
}

json definition(const std::string& id) { return Callbacks::Inventory_GetItemDefinition(id); }

// Whatever is not a string, such as the null set by clearSelection, reads as no selection.
std::optional<std::string> selected() {
    json id = Callbacks::Inventory_GetCurrentlySelectedItem();
    return id.is_string() ? std::optional(id.get<std::string>()) : std::nullopt;
}

void announceOverlay(const char* phase) {
    if (Game* game = Game::instance()) announce(game->events(), "inventory", phase);
}

}  // namespace inventoryParts

using namespace inventoryParts;

namespace {

constexpr double kBackdropFade = 250;
constexpr int kCentralFrames = 16;
constexpr double kCentralTime = 2000;

// The cast gives null for a missing element and for one that is not a sprite, so either is passed
// over.
void setFrame(const std::shared_ptr<Element>& element, const json& frame) {
    if (auto* sprite = dynamic_cast<Sprite*>(element.get())) sprite->setFrame(frame);
}

void setText(const std::shared_ptr<Element>& element, const json& text) {
    auto* label = dynamic_cast<Label*>(element.get());
    // A text that is missing or not a string empties the label, so the previous item's words do
    // not linger.
    if (label) label->setText(text.is_string() ? text.get<std::string>() : std::string());
}

float shownWidth(const std::shared_ptr<Element>& element) {
    auto bounds = element ? element->getBounds() : std::nullopt;
    return bounds ? bounds->width() : 0;
}

}  // namespace

void registerInventoryScene(SceneScriptRegistry& registry) {
    registry.add(Inventory::kScript, [] { return std::make_unique<InventoryScene>(); });
}

// Set-up and tear-down ----------------------------------------------------------------------------

void InventoryScene::onLoad() {
    // The HUD and this overlay are both hidden while the screen is captured, which keeps them out
    // of the blurred backdrop. Both are shown again at the end, whether or not the capture
    // succeeded.
    Callbacks::Hud_Hide();
    hide();
    auto* rt = scene->services().runtime();
    if (rt) backdrop_ = rt->display().captureBlurredScreen(10, 140);
    if (backdrop_) {
        backdrop_->name = "inventoryBackdrop";
        backdrop_->setAlpha(0.01f);
        backdrop_->addTouchListener(
            [alive = std::weak_ptr<bool>(alive_), this](const platform::TouchEvent& e) {
                // Only the end of a touch closes the overlay, though every phase returns true.
                // After onDestroy the weak pointer has expired and the listener leaves this alone.
                if (!alive.expired() && e.phase == "ended") {
                    clearSelection();
                    Callbacks::Inventory_Close();
                }
                return true;
            });
        backdrop_->addTapListener([](const platform::TouchEvent&) { return true; });
        fadeBackdrop(1);
    }
    Callbacks::Hud_Show();
    show();
}

void InventoryScene::onActivate() {
    // Looks the layout's parts up once for the other methods. The single elements may be missing,
    // so they are tested for null wherever they are used.
    centre_ = scene->getElement("centre");
    name_ = scene->getElement("name");
    description_ = scene->getElement("description");
    icon_ = scene->getElement("icon");
    highlight_ = scene->getElement("highlight");
    underlays_ = scene->getElements("underlay");
    items_ = scene->getElements("item");
    // Must come after items_ is filled, since the number of item elements sets the page size.
    refresh();
}

void InventoryScene::onPreDestroy() {
    Callbacks::Game_ShowFloatingDisplayObjects();
    Callbacks::Game_RemoveSceneBlocker();
    clearSelection();
}

// Repeats onPreDestroy's calls, then cancels the timers and the fade by key and takes down the
// display objects this scene created.
void InventoryScene::onDestroy() {
    Callbacks::Game_ShowFloatingDisplayObjects();
    Callbacks::Game_RemoveSceneBlocker();
    clearSelection();
    for (const char* key : {kHoldTimer, kHoverTimer, kCombinedTimer}) Callbacks::Scene_CancelTimer(key);
    Callbacks::Scene_CancelTransition(kBackdropTransition);
    // The backdrop, the central icon and the drag image are removed explicitly; resetting the
    // pointer alone would only drop this scene's reference.
    if (backdrop_) backdrop_->removeSelf();
    backdrop_.reset();
    removeCentralIcon();
    removeDragImage();
    drag_.reset();
    // Expires the weak pointers held by the timers and the backdrop listener, which from now on
    // return without using this.
    alive_.reset();
}

void InventoryScene::clearSelection() { Callbacks::Inventory_SetCurrentlySelectedItem(nullptr); }

void InventoryScene::fadeBackdrop(double alpha) {
    if (!backdrop_) return;
    // An earlier fade still running would go on changing the same alpha.
    Callbacks::Scene_CancelTransition(kBackdropTransition);
    platform::TransitionParams params;
    params.values["alpha"] = alpha;
    params.time = kBackdropFade;
    // Without a room to own the fade the backdrop takes its opacity at once.
    if (Callbacks::Scene_NewTransition(backdrop_, std::move(params), "to", kBackdropTransition).is_null())
        backdrop_->setAlpha(static_cast<float>(alpha));
}

// Pages -------------------------------------------------------------------------------------------

void InventoryScene::refresh() {
    // An item is combinable when its definition has an array under "combine"; those items come
    // first.
    heldItems_ = inventoryOrder::displayOrder(Callbacks::Inventory_GetItems(), [](const std::string& id) {
        return Utils::member(definition(id), "combine").is_array();
    });
    // The layout decides the page size: with 6 item elements, 13 held items fill three pages.
    itemsPerPage_ = static_cast<int>(items_.size());
    totalPages_ = inventoryOrder::pageCount(heldItems_.size(), itemsPerPage_);
    // Each rebuild returns to page 1, because positions on the old page may now mean other items.
    displayPage(1);
    updateObjective();
}

std::optional<std::string> InventoryScene::itemAt(int page, int slot) const {
    auto index = inventoryOrder::itemIndex(page, slot, itemsPerPage_);
    if (!index || *index >= heldItems_.size()) return std::nullopt;
    const std::string& id = heldItems_[*index].id;
    // A held item without a definition counts as an empty slot, although it keeps its place in the
    // order.
    if (definition(id).is_null()) return std::nullopt;
    return id;
}

std::optional<std::string> InventoryScene::itemInSlot(int slot) const { return itemAt(currentPage_, slot); }

std::shared_ptr<Element> InventoryScene::slotElement(const std::vector<std::shared_ptr<Element>>& list,
                                                     int slot) const {
    if (slot < 1 || slot > static_cast<int>(list.size())) return nullptr;
    // Slots count from 1 and the list from 0, so slot 3 is list[2]. Slots outside the list, 0
    // included, have already given null.
    return list[static_cast<size_t>(slot - 1)];
}

// Fills the slots of one page, then settles which item is displayed and highlighted, then sets the
// page controls. The page number is stored first because itemInSlot reads it.
void InventoryScene::displayPage(int page) {
    currentPage_ = page;
    for (int slot = 1; slot <= itemsPerPage_; ++slot) {
        auto element = slotElement(items_, slot);
        if (auto id = itemInSlot(slot)) {
            setFrame(element, Utils::member(definition(*id), "frame"));
            element->show();
        } else {
            element->hide();
        }
    }
    std::optional<int> shown;
    if (!heldItems_.empty()) {
        // The highlighted slot keeps the highlight if the new page fills it; otherwise the last
        // filled slot takes over. With slot 5 highlighted and only two items on the page, slot 2
        // is chosen.
        int slot = highlighted_.value_or(1);
        if (itemInSlot(slot)) shown = slot;
        for (int k = itemsPerPage_; k >= 1 && !shown; --k)
            if (itemInSlot(k)) shown = k;
    }
    if (shown) {
        std::string id = *itemInSlot(*shown);
        displayItem(id);
        highlightItem(id);
    } else {
        if (icon_) icon_->hide();
        if (highlight_) highlight_->hide();
        removeCentralIcon();
    }
    // Each control is shown only if there is a page to turn to, the same bounds that
    // displayNextPage and displayPreviousPage test.
    if (auto next = scene->getElement("nextPage")) page < totalPages_ ? next->show() : next->hide();
    if (auto previous = scene->getElement("previousPage")) page > 1 ? previous->show() : previous->hide();
}

void InventoryScene::displayNextPage() {
    if (currentPage_ < totalPages_) displayPage(currentPage_ + 1);
}

void InventoryScene::displayPreviousPage() {
    if (currentPage_ > 1) displayPage(currentPage_ - 1);
}

// The displayed item and the highlight ----------------------------------------------------------

void InventoryScene::removeCentralIcon() {
    if (centralIcon_) centralIcon_->removeSelf();
    centralIcon_.reset();
}

void InventoryScene::displayItem(const std::string& id) {
    json item = definition(id);
    // An unknown id leaves the displayed item as it was.
    if (item.is_null()) return;
    setText(name_, Utils::member(item, "name"));
    setText(description_, Utils::member(item, "description"));
    // The still icon is shown first and serves as the fallback: each early return below leaves it
    // in view, and it is hidden only once the animation has taken its place.
    if (icon_) {
        setFrame(icon_, Utils::member(item, "frame"));
        icon_->show();
    }
    // The new animation starts where the old one was, so switching items keeps the motion going.
    int frame = 1;
    // Must be read before removeCentralIcon drops the old sprite.
    if (auto* playing = dynamic_cast<platform::SpriteObject*>(centralIcon_.get())) frame = playing->frame();
    removeCentralIcon();
    auto animation = sheet("inventory-" + id);
    auto* rt = scene->services().runtime();
    auto group = scene->getVisual();
    if (!animation || !rt || !group || !icon_) return;
    platform::SpriteSequence sequence;
    sequence.name = "default";
    sequence.start = 1, sequence.count = kCentralFrames, sequence.time = kCentralTime;
    auto sprite = rt->display().newSprite(group.get(), animation, {sequence});
    if (!sprite) return;
    if (auto at = icon_->getPosition()) {
        // The icon's position is in content coordinates, while the sprite is a child of the group
        // and needs local ones.
        platform::Point local = group->contentToLocal(at->x, at->y);
        sprite->setPosition(local.x, local.y);
    }
    // Keeps the start within the new sprite: frame 12 carried over to one with 8 frames starts at
    // 8.
    sprite->setFrame(std::min(frame, sprite->numFrames()));
    sprite->play();
    centralIcon_ = sprite;
    icon_->hide();
}

void InventoryScene::highlightItem(const std::string& id) {
    // Showing every underlay first undoes the previous highlight, whose underlay was hidden. An id
    // that is not on the current page therefore ends with all underlays shown and highlighted_
    // unchanged.
    for (const auto& underlay : underlays_) underlay->show();
    for (int slot = 1; slot <= itemsPerPage_; ++slot) {
        if (itemInSlot(slot) != id) continue;
        highlighted_ = slot;
        auto underlay = slotElement(underlays_, slot);
        if (highlight_ && underlay && underlay->getVisual()) {
            if (auto at = underlay->getPosition()) highlight_->setPosition(at->x, at->y);
            if (auto visual = highlight_->getVisual()) {
                visual->setRotation(underlay->getVisual()->rotation());
                // followFinger fades the highlight to almost nothing during a move, so full
                // opacity has to be restored here.
                visual->setAlpha(1);
            }
            highlight_->show();
        }
        if (underlay) underlay->hide();
    }
}

void InventoryScene::selectItem(int slot) {
    auto id = itemInSlot(slot);
    if (!id) return;
    // Pressing the selected item again only renews the highlight; displayItem is skipped, so its
    // animation is not rebuilt.
    if (selected() == *id) {
        highlightItem(*id);
        return;
    }
    Callbacks::Inventory_SetCurrentlySelectedItem(*id);
    displayItem(*id);
    highlightItem(*id);
}

// An "index" number in the layout wins and counts from 1. Otherwise the place in the list decides,
// and an element found in neither way gives 0, which no slot lookup accepts.
int InventoryScene::slotOf(const Element& element) const {
    const json& index = element.field("index");
    if (index.is_number()) return index.get<int>();
    // A layout without indexes counts its slots in file order.
    const auto& list = element.getName() == "underlay" ? underlays_ : items_;
    for (size_t k = 0; k < list.size(); ++k)
        if (list[k].get() == &element) return static_cast<int>(k) + 1;
    return 0;
}

// Presses -----------------------------------------------------------------------------------------

PressResult InventoryScene::onElementPress(Element& element) {
    const std::string name = element.getName();
    auto button = [](auto action) {
        Callbacks::Audio_PlaySound("hudPressButton");
        action();
    };
    if (name == "item" || name == "underlay") {
        selectItem(slotOf(element));
    } else if (name == "highlight") {
        // The highlight covers the underlay of the highlighted slot, so a press on it counts as a
        // press on that slot.
        if (highlighted_) selectItem(*highlighted_);
    } else if (name == "home") {
        button([] { Callbacks::Game_ShowMainMenu(); });
    } else if (name == "settings") {
        button([] { Callbacks::Game_ShowSettings(); });
    } else if (name == "nextPage") {
        button([this] { displayNextPage(); });
    } else if (name == "previousPage") {
        button([this] { displayPreviousPage(); });
    } else if (name == "close") {
        button([this] {
            clearSelection();
            Callbacks::Inventory_Close();
        });
    } else if (name == "photoAlbum") {
        // The album opens once the overlay is gone, so the two are never up together.
        button([] { Callbacks::Inventory_Close([] { Callbacks::PhotoAlbum_Open(); }); });
    }
    // Every press gets this same answer, including names that match no branch.
    return {true, std::nullopt};
}

// Showing and hiding ------------------------------------------------------------------------------

void InventoryScene::hide() {
    // followFinger can call this on each move, so the event goes out only when the overlay was
    // visible until now.
    if (visible_) announceOverlay("hidden");
    Callbacks::Game_ShowFloatingDisplayObjects();
    // The carried item stays in sight above everything while the overlay is away.
    if (dragImage_ && !dragImage_->removed()) {
        if (auto* rt = scene->services().runtime()) {
            // The position is read before the image changes parent, because afterwards the same
            // local coordinates would mean another place on the screen.
            platform::Point at = dragImage_->localToContent(0, 0);
            rt->display().stage().insert(dragImage_);
            dragImage_->setPosition(at.x, at.y);
        }
    }
    visible_ = false;
    if (auto group = scene->getVisual()) group->setVisible(false);
    fadeBackdrop(0.01);
}

void InventoryScene::show() {
    if (!visible_) announceOverlay("shown");
    Callbacks::Game_HideFloatingDisplayObjects();
    auto group = scene->getVisual();
    if (dragImage_ && !dragImage_->removed() && group) {
        // The reverse of hide: the position is taken in content coordinates, then converted into
        // the group's space so the image does not jump.
        platform::Point at = dragImage_->localToContent(0, 0);
        group->insert(dragImage_);
        platform::Point local = group->contentToLocal(at.x, at.y);
        dragImage_->setPosition(local.x, local.y);
    }
    visible_ = true;
    if (group) group->setVisible(true);
    fadeBackdrop(1);
    // The objective flag is read again on each showing, as it may have changed while the overlay
    // was away.
    updateObjective();
}

// The objective line is shown only while the flag holds a string. A layout without the prefix
// element has no such line, and nothing is done.
void InventoryScene::updateObjective() {
    auto prefix = scene->getElement("objective-prefix");
    if (!prefix) return;
    auto back = scene->getElement("objective-back");
    auto text = scene->getElement("objective-text");
    json objective = Callbacks::Game_GetFlag("currentObjective");
    for (const auto& element : {back, prefix, text}) {
        if (!element) continue;
        if (objective.is_string())
            element->show();
        else
            element->hide();
    }
    if (!objective.is_string() || !text) return;
    // The text has to be set before shownWidth measures it, or the line would be laid out for the
    // old words.
    setText(text, objective);
    auto anchor = back ? back->getPosition() : prefix->getPosition();
    auto prefixAt = prefix->getPosition();
    if (!anchor || !prefixAt) return;
    float wp = shownWidth(prefix), wt = shownWidth(text);
    // Centres prefix and text together on the anchor. With the anchor at 240 and widths 60 and
    // 100, the prefix goes to 240 - 80 + 30 = 190 and the text to 190 + 30 + 50 = 270, so the pair
    // spans 160 to 320.
    float px = anchor->x - (wp + wt) / 2 + wp / 2;
    prefix->setPosition(px, prefixAt->y);
    if (auto textAt = text->getPosition()) text->setPosition(px + wp / 2 + wt / 2, textAt->y);
}

// Ignores both arguments and reports what useItem recorded: success gives a used answer, anything
// else a refusal with the last message the room returned, if there was one.
std::optional<ItemUseAnswer> InventoryScene::onItemUse(Element&, const HeldItem&) {
    clearSelection();
    Callbacks::Inventory_Close();
    if (!itemCouldBeUsed_)
        return ItemUseAnswer{ItemUseAnswer::Result::UsedKeepOpen, HudMessageRecord{"", {}, {}, {}}};
    if (itemUsedSuccess_) return ItemUseAnswer::used();
    return ItemUseAnswer{ItemUseAnswer::Result::Refused, itemUsedMessage_};
}

}  // namespace adventure
