// The inventory overlay's gestures: carrying an item, combining and splitting, and the use-item
// road onto the room.
#include <cmath>

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/elements/fieldReader.h"
#include "adventure/managers/inventory/core.h"
#include "adventure/scene.h"
#include "adventure/scenes/inventory/scene.h"
#include "adventure/scenes/inventory/sceneParts.h"
#include "adventure/utils.h"
#include "platform/app/runtime.h"

namespace adventure {

using json = nlohmann::json;
using namespace inventoryParts;

namespace {

// Applies when a room's message brings no time of its own.
constexpr double kUseMessageTime = 3500;
constexpr double kHoverTurn = 1000;

// "highlight" lies on the highlighted slot in place of its underlay, so it stands for that slot.
bool carries(const std::string& name) {
    return name == "item" || name == "underlay" || name == "highlight" || name == "centre" || name == "icon";
}

}  // namespace

// One touch makes one carry: "began" stores the slot and item in drag_, and the later phases work
// from that record instead of the element now under the finger. Without a record, a later phase
// works the carry out from the element, as "began" does.
void InventoryScene::onElementTouch(Element& element, const platform::TouchEvent& event) {
    const std::string name = element.getName();
    if (!carries(name)) return;
    Drag drag;
    if (drag_ && event.phase != "began") {
        // The slot is the one the touch began on: highlighting a target on the way moves the highlight.
        drag = *drag_;
    } else {
        bool fromCentre = name == "centre" || name == "icon";
        // The centre and the icon show the highlighted item, so they stand for its slot. With
        // nothing highlighted the slot is 0, which itemAt answers with no item, and the touch is
        // ignored.
        int slot = fromCentre || name == "highlight" ? highlighted_.value_or(0) : slotOf(element);
        // After a hover has turned pages, the slot is still looked up on the page shown before the
        // first turn.
        auto item = itemAt(originalPageBeforeHovering_.value_or(currentPage_), slot);
        if (!item) return;
        drag = {slot, *item, fromCentre};
    }
    selectCarried(drag.item);
    if (event.phase == "began") {
        drag_ = drag;
        startDrag(drag, event);
    } else if (event.phase == "moved") {
        InventoryScene::followFinger(drag, event);
    } else if (event.phase == "ended" || event.phase == "cancelled") {
        // The local drag is a copy, so endDrag keeps its data while anything it sets off finds no
        // carry in progress.
        drag_.reset();
        endDrag(drag, event);
    }
}

void InventoryScene::selectCarried(const std::string& id) {
    // Runs for each phase of the touch; the early return keeps a move from restarting the central
    // animation.
    if (selected() == id) return;
    Callbacks::Inventory_SetCurrentlySelectedItem(id);
    displayItem(id);
    highlightItem(id);
}

void InventoryScene::removeDragImage() {
    if (dragImage_) dragImage_->removeSelf();
    dragImage_.reset();
}

void InventoryScene::startDrag(const Drag& drag, const platform::TouchEvent& event) {
    removeDragImage();
    auto icons = sheet(Inventory::kIconSheet);
    const json frame = Utils::member(definition(drag.item), "frame");
    auto* rt = scene->services().runtime();
    auto group = scene->getVisual();
    if (icons && rt && group && frame.is_number()) {
        // Definitions count frames from 1 and the sheet from 0, so frame 5 becomes index 4. A
        // frameCount of 0 or less skips the upper bound check.
        int index = frame.get<int>() - 1;
        if (index >= 0 && (icons->frameCount <= 0 || index < icons->frameCount)) {
            auto image = rt->display().newImageFromSheet(group.get(), icons, index);
            if (image) {
                image->name = "inventoryDragImage";
                image->setSize(icons->frameWidth, icons->frameHeight);
                // The image stays almost invisible until the first "moved", when followFinger
                // makes it opaque, so a plain press shows no second icon.
                image->setAlpha(0.01f);
                dragImage_ = image;
            }
        }
    }
    // Holding still for kHoldToLift hides the overlay as a long move does; endDrag cancels the
    // timer when the finger lifts sooner. The weak pointer expires in onDestroy, so a late timer
    // does not touch this.
    Callbacks::Scene_NewTimer(
        kHoldToLift,
        [this, alive = std::weak_ptr<bool>(alive_)] {
            if (!alive.expired()) hide();
        },
        1, kHoldTimer);
    followFinger(drag, event);
}

// Called by startDrag for "began" as well as for each move. Only a move hides the slot's icon and
// can lift the item off the overlay, while placing the image and highlighting happen for both.
void InventoryScene::followFinger(const Drag& drag, const platform::TouchEvent& event) {
    if (event.phase == "moved") {
        if (auto item = slotElement(items_, drag.slot)) item->hide();
        if (dragImage_) dragImage_->setAlpha(1);
        // Without a centre element or its bounds the limit stays 0, and a move to any point off
        // the screen's centre hides the overlay.
        float limit = 0;
        if (centre_)
            if (auto bounds = centre_->getBounds()) limit = kLiftRadius * bounds->width();
        auto* rt = scene->services().runtime();
        float cx = rt ? rt->content().centerX() : 0, cy = rt ? rt->content().centerY() : 0;
        // An item taken from the centre lifts at its first move. One from a slot lifts once the
        // finger is farther than limit from the screen's centre: offsets of 30 and 40 make a
        // distance of 50. Later moves may call hide again, which announces nothing when the
        // overlay is already hidden.
        if (drag.fromCentre || std::hypot(event.x - cx, event.y - cy) > limit) hide();
        if (highlight_ && highlight_->getVisual()) highlight_->getVisual()->setAlpha(0.01f);
        if (auto underlay = slotElement(underlays_, drag.slot)) underlay->show();
    }
    if (dragImage_ && !dragImage_->removed()) {
        // hide may just have moved the image onto the stage, so the parent is read afresh and the
        // finger's position converted into that parent's space.
        if (auto* parent = dragImage_->parent()) {
            platform::Point at = parent->contentToLocal(event.x, event.y);
            dragImage_->setPosition(at.x, at.y);
            parent->toFront(dragImage_.get());
        }
    }
    for (const auto& underlay : underlays_) underlay->show();
    // With the overlay hidden the finger is over the room, and no slot may light up as a target.
    if (!visible_) return;
    auto top = scene->getElementAtPosition(event.x, event.y);
    if (auto slot = slotUnderFinger(top)) {
        if (auto target = itemInSlot(*slot)) highlightItem(*target);
    } else if (top && top->getName() == "underlay" && slotOf(*top) == drag.slot) {
        // The carried item's icon is hidden during a move, so over its own slot the finger meets
        // the underlay, or the highlight lying in its place. Both cases bring the highlight back
        // to the carried item.
        highlightItem(drag.item);
    } else if (top && top->getName() == "highlight" && highlighted_ == drag.slot) {
        highlightItem(drag.item);
    }
}

std::optional<int> InventoryScene::slotUnderFinger(const std::shared_ptr<Element>& top) const {
    if (!top) return std::nullopt;
    int slot = slotOf(*top);
    if (top->getName() == "item") return slot;
    // A slot whose icon could not be drawn is found by its underlay (or the highlight in its
    // place), so that items without art can still be combined.
    if (top->getName() == "highlight") slot = highlighted_.value_or(0);
    if (top->getName() == "underlay" || top->getName() == "highlight") {
        auto item = slotElement(items_, slot);
        if (item && !item->getVisual() && itemInSlot(slot)) return slot;
    }
    return std::nullopt;
}

void InventoryScene::endDrag(const Drag& drag, const platform::TouchEvent& event) {
    Callbacks::Scene_CancelTimer(kHoldTimer);
    // The slot is checked again because an empty slot's icon must stay hidden.
    if (auto item = slotElement(items_, drag.slot); item && itemInSlot(drag.slot)) item->show();
    highlightItem(drag.item);
    removeDragImage();
    // Visibility decides what a drop means: with the overlay up it can split, combine or end a
    // page hover; once hidden, the item is offered to the room through useItem.
    if (visible_) {
        auto top = scene->getElementAtPosition(event.x, event.y);
        if (!top) return;
        const std::string name = top->getName();
        if (name == "split") {
            splitItem(drag.item);
        } else if (auto slot = slotUnderFinger(top)) {
            auto target = itemInSlot(*slot);
            if (target && *target != drag.item) combineItems(drag.item, *target);
        } else if (name == "previousPage" || name == "nextPage") {
            itemHoveringOverPageControl(false, name);
        }
        return;
    }
    // A finger put down where it was lifted has not carried the item anywhere.
    if (std::fabs(event.x - event.xStart) > kUseSlop || std::fabs(event.y - event.yStart) > kUseSlop)
        useItem(drag.item, event.x, event.y);
}

// Combining and splitting -------------------------------------------------------------------------

void InventoryScene::combineItems(const std::string& carried, const std::string& target) {
    json created = Callbacks::Inventory_CombineItems(definition(carried), definition(target));
    // Null means the two do not combine, and the display stays as it is. Any other answer rebuilds
    // the pages, but only a string names an item to show.
    if (created.is_null()) return;
    refresh();
    if (!created.is_string()) return;
    std::string id = created.get<std::string>();
    // refresh ends by displaying whatever now lies in the highlighted slot, so the new item is
    // picked in a later step that overrides that choice.
    Callbacks::Scene_NewTimer(
        1,
        [this, id, alive = std::weak_ptr<bool>(alive_)] {
            if (alive.expired()) return;
            displayItem(id);
            highlightItem(id);
        },
        1, kCombinedTimer);
}

void InventoryScene::splitItem(const std::string& id) {
    json parts = Callbacks::Inventory_SplitItem(definition(id));
    // Checked before refresh, so an item that does not split leaves page and highlight alone. Of
    // several parts the last is the one displayed.
    if (!parts.is_array() || parts.empty() || !parts.back().is_string()) return;
    refresh();
    std::string last = parts.back().get<std::string>();
    displayItem(last);
    highlightItem(last);
}

// The use-item road -------------------------------------------------------------------------------

void InventoryScene::useItem(const std::string& id, float x, float y) {
    // These three members carry the outcome to onItemUse, which builds its answer from them. They
    // are reset on each use so that no earlier result is reported.
    itemCouldBeUsed_ = true;
    itemUsedSuccess_ = false;
    itemUsedMessage_.reset();
    auto room = Callbacks::Game_GetCurrentScene();
    if (!room) return;
    Callbacks::Game_RemoveSceneBlocker();
    auto elements = room->getElementsAtPosition(x, y);
    // The fallback for an id the inventory does not hold; a held item replaces it whole.
    HeldItem held{id, 0};
    if (auto* inventory = manager())
        if (auto item = inventory->getHeldItem(id)) held = *item;
    std::weak_ptr<bool> alive = alive_;
    for (const auto& element : elements) {
        // Elements are asked in the order the room lists them, and the first answer that counts
        // ends the search. A refusal with a message lets the next element be tried.
        if (fields::truthy(element->field("ignoredByItems"))) continue;
        auto answer = room->onItemUse(*element, held);
        if (answer && answer->counts()) {
            itemUsedSuccess_ = true;
            break;
        }
        if (answer && answer->message) {
            itemUsedMessage_ = answer->message;
            const HudMessageRecord& message = *answer->message;
            bool empty = message.text.is_null() ||
                         (message.text.is_string() && message.text.get<std::string>().empty());
            // Any answer but null lets the message through, false included. When no message is
            // created, the icon that came with it is removed here.
            if (!empty && !Callbacks::Hud_HasActiveMessage().is_null())
                Callbacks::Hud_CreateMessage(message.text, message.time.value_or(kUseMessageTime),
                                             message.icon);
            else if (message.icon)
                message.icon->removeSelf();
        }
        // The room's answer may have left it (a scene change, the menu): what was under the finger
        // belongs to a scene that is gone, and nothing more is offered the item.
        if (alive.expired() || room->isDestroyed() || Callbacks::Game_GetCurrentScene() != room) break;
    }
    clearSelection();
    Callbacks::Inventory_Close();
}

// While the hover lasts, each turn arms the next. From page 1 of 3 over "nextPage", the first turn
// shows page 2 and the second page 3; canTurn then fails and no further timer is set. Leaving the
// control cancels the pending turn.
void InventoryScene::itemHoveringOverPageControl(bool hovering, const std::string& control) {
    bool wasHovering = hovering_;
    hovering_ = hovering;
    hoverControl_ = control;
    if (!hovering) {
        if (wasHovering) Callbacks::Scene_CancelTimer(kHoverTimer);
        return;
    }
    auto canTurn = [this] {
        return (hoverControl_ == "nextPage" && currentPage_ < totalPages_) ||
               (hoverControl_ == "previousPage" && currentPage_ > 1);
    };
    if (!canTurn()) return;
    std::function<void()> turn;
    turn = [this, canTurn, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.expired() || !hovering_) return;
        // Only the first turn stores the page, so further turns do not overwrite where the hover
        // started.
        if (!originalPageBeforeHovering_) originalPageBeforeHovering_ = currentPage_;
        if (canTurn()) {
            Callbacks::Audio_PlaySound("hudPressButton");
            hoverControl_ == "nextPage" ? displayNextPage() : displayPreviousPage();
        }
        itemHoveringOverPageControl(true, hoverControl_);
    };
    Callbacks::Scene_NewTimer(kHoverTurn, turn, 1, kHoverTimer);
}

}  // namespace adventure
