#pragma once
// The script of the "inventory" overlay: a blurred picture of the room behind a paged grid of item
// slots (combinable items first), a large display of one item, and the gestures that select,
// combine and split items or carry one out onto the room, whose elements are offered it one by
// one, topmost first.
//
// Its timers and transitions belong to the room (the current scene), as every scene timer does;
// the overlay cancels its own when it goes.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "adventure/heldItem.h"
#include "adventure/sceneScript.h"
#include "platform/display/object.h"

namespace adventure {

class Element;
class SceneScriptRegistry;

class InventoryScene : public SceneScript {
  public:
    static constexpr double kHoldToLift = 1000;  // ms a still finger takes to lift an item out
    static constexpr float kLiftRadius = 0.9f;   // times the width of "centre", from the content centre
    static constexpr float kUseSlop = 10;        // a release closer than this to its start uses nothing

    void onLoad() override;
    void onActivate() override;
    void onPreDestroy() override;
    void onDestroy() override;
    PressResult onElementPress(Element& element) override;
    void onElementTouch(Element& element, const platform::TouchEvent& event) override;
    std::optional<ItemUseAnswer> onItemUse(Element& element, const HeldItem& item) override;

    void refresh();
    void displayPage(int page);
    void displayNextPage();
    void displayPreviousPage();
    void displayItem(const std::string& id);
    void highlightItem(const std::string& id);
    void selectItem(int slot);
    void combineItems(const std::string& carried, const std::string& target);
    void splitItem(const std::string& id);
    // The use-item road: the room's elements under the point are offered the item of the slot.
    void useItem(const std::string& id, float x, float y);
    bool isVisible() const { return visible_; }
    void hide();
    void show();
    void updateObjective();
    void itemHoveringOverPageControl(bool hovering, const std::string& control);

    // What the overlay shows now.
    const std::vector<HeldItem>& heldItems() const { return heldItems_; }
    int currentPage() const { return currentPage_; }
    int totalPages() const { return totalPages_; }
    int itemsPerPage() const { return itemsPerPage_; }
    std::optional<int> highlightedSlot() const { return highlighted_; }
    // The item shown in a slot (from 1) of the current page; absent when the slot is empty or its
    // item has no definition.
    std::optional<std::string> itemInSlot(int slot) const;
    const platform::ObjectPtr& backdrop() const { return backdrop_; }
    const platform::ObjectPtr& dragImage() const { return dragImage_; }

  private:
    struct Drag {
        int slot = 0;
        std::string item;
        bool fromCentre = false;
    };
    std::optional<std::string> itemAt(int page, int slot) const;
    std::shared_ptr<Element> slotElement(const std::vector<std::shared_ptr<Element>>& list, int slot) const;
    int slotOf(const Element& element) const;
    // The slot whose item lies under the point (an "item" element, or the underlay of a slot whose
    // icon could not be drawn), or absent.
    std::optional<int> slotUnderFinger(const std::shared_ptr<Element>& top) const;
    void fadeBackdrop(double alpha);
    void removeDragImage();
    void removeCentralIcon();
    void startDrag(const Drag& drag, const platform::TouchEvent& event);
    void followFinger(const Drag& drag, const platform::TouchEvent& event);
    void endDrag(const Drag& drag, const platform::TouchEvent& event);
    void selectCarried(const std::string& id);
    void clearSelection();

    std::vector<HeldItem> heldItems_;
    int currentPage_ = 1, totalPages_ = 0, itemsPerPage_ = 0;
    std::optional<int> highlighted_;
    std::optional<int> originalPageBeforeHovering_;
    bool hovering_ = false;
    std::string hoverControl_;
    bool visible_ = false;
    bool itemCouldBeUsed_ = false, itemUsedSuccess_ = false;
    std::optional<HudMessageRecord> itemUsedMessage_;
    std::optional<Drag> drag_;

    platform::ObjectPtr backdrop_, dragImage_, centralIcon_;
    std::shared_ptr<Element> centre_, name_, description_, icon_, highlight_;
    std::vector<std::shared_ptr<Element>> underlays_, items_;
    // Expires with the script: timers of the room may fire after the overlay has gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Registers the overlay's script under its module name.
void registerInventoryScene(SceneScriptRegistry& registry);

}  // namespace adventure
