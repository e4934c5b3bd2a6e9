// The inventory overlay: the order and pages of its slots, its gestures driven by real touches
// through the engine's input, and the road of an item dropped on the room, with its refusals.
#include <gtest/gtest.h>

#include <set>

#include "adventure/elements/label.h"
#include "adventure/scenes/inventory/order.h"
#include "inventory_support.h"

using namespace inventorytest;
using adventure::Callbacks;
using adventure::HeldItem;
using adventure::ItemUseAnswer;
namespace order = adventure::inventoryOrder;

namespace {

// Drops the times and keeps the order, so that a display order can be compared with a plain list
// of ids.
std::vector<std::string> ids(const std::vector<HeldItem>& items) {
    std::vector<std::string> out;
    for (const auto& i : items) out.push_back(i.id);
    return out;
}

// The input is newest first. Combinable items are taken from its end backwards, the others from
// its start: of a, b, c, d with b and d combinable, d is older than b, which gives d, b and then
// a, c.
TEST(InventoryOrder, CombinableItemsComeFirstOldestFirstThenTheRestNewestFirst) {
    struct Case {
        std::vector<std::string> newestFirst, combinable, shown;
    };
    const Case cases[] = {
        {{"a", "b", "c", "d"}, {"b", "d"}, {"d", "b", "a", "c"}},
        {{"a", "b", "c"}, {}, {"a", "b", "c"}},
        {{"a", "b", "c"}, {"a", "b", "c"}, {"c", "b", "a"}},
        {{}, {"a"}, {}},
    };
    for (const auto& c : cases) {
        std::vector<HeldItem> items;
        // The same time for all of them, so the result can rest only on the sequence passed in,
        // not on the stamps.
        for (const auto& id : c.newestFirst) items.push_back({id, 0});
        auto shown = order::displayOrder(items, [&](const std::string& id) {
            return std::find(c.combinable.begin(), c.combinable.end(), id) != c.combinable.end();
        });
        EXPECT_EQ(ids(shown), c.shown);
    }
}

TEST(InventoryOrder, PagesAndSlotsMapOntoTheDisplayOrder) {
    struct Pages {
        size_t count;
        int slots, pages;
    };
    // The count is rounded up: 13 items in 6 slots need 3 pages, 12 need 2. No items give 0 pages,
    // not one empty page, and 0 slots must give 0 instead of a division by zero.
    for (auto [count, slots, pages] :
         {Pages{13, 6, 3}, Pages{12, 6, 2}, Pages{1, 6, 1}, Pages{0, 6, 0}, Pages{5, 0, 0}})
        EXPECT_EQ(order::pageCount(count, slots), pages) << count << " in " << slots;
    struct Index {
        int page, slot, slots;
        // Pages and slots count from 1, the index from 0: page 2, slot 3 of 6 is (2 - 1) * 6 + (3
        // - 1) = 8. nullopt answers a page or slot out of range. The number of items is not passed
        // in, so a caller has to compare the index with it.
        std::optional<size_t> index;
    };
    for (auto [page, slot, slots, index] : {Index{1, 1, 6, 0}, Index{2, 3, 6, 8}, Index{3, 1, 6, 12},
                                            Index{1, 7, 6, {}}, Index{0, 1, 6, {}}, Index{1, 0, 6, {}}})
        EXPECT_EQ(order::itemIndex(page, slot, slots), index) << page << "/" << slot;
}

// Items "i1" .. "iN", "i1" the oldest; with `combinable` the ones that start a combination.
Options numbered(int count, int slots = 6, std::vector<int> combinable = {}) {
    Options o;
    o.slots = slots;
    for (int k = 1; k <= count; ++k) {
        // Keeps the frame within 1 to 8: k = 7 gives 8 and k = 8 starts again at 1. The sheet used
        // in the drag icon test has eight frames.
        json definition = item({{"name", "Item_I" + std::to_string(k) + "_Name"}, {"frame", 1 + k % 8}});
        // An empty list is enough: the display order looks at whether a definition has "combine",
        // not at whether a rule in it could be met.
        if (std::find(combinable.begin(), combinable.end(), k) != combinable.end())
            definition["combine"] = json::array();
        o.items["i" + std::to_string(k)] = definition;
    }
    return o;
}

// Oldest first, the order in which give() is to add them, so the item with the highest number ends
// up the newest.
std::vector<std::string> numberedIds(int count) {
    std::vector<std::string> out;
    for (int k = 1; k <= count; ++k) out.push_back("i" + std::to_string(k));
    return out;
}

TEST(InventoryPages, TheOverlayShowsItsPagesInTheDisplayOrder) {
    // The display order is i12, i13, i11 and so on down to i1. Without the combinable i12, i13
    // would lead, so the first two slots show that the rule is applied.
    InventoryGame g(numbered(13, 6, {12}));
    g.give(numberedIds(13));
    g.open();
    auto* overlay = g.overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->itemsPerPage(), 6);
    EXPECT_EQ(overlay->totalPages(), 3);
    EXPECT_EQ(overlay->heldItems().front().id, "i12") << "the combinable item leads";
    EXPECT_EQ(overlay->itemInSlot(2), "i13");
    auto next = g.overlayScene()->getElement("nextPage");
    auto previous = g.overlayScene()->getElement("previousPage");
    EXPECT_TRUE(*next->isVisible());
    EXPECT_FALSE(*previous->isVisible());

    // Two taps take the overlay from page 1 to page 3. They go through the engine's input at the
    // button's place, so the button must be visible and reachable for them to count.
    g.tap(kNextX, kNextY);
    g.tap(kNextX, kNextY);
    EXPECT_EQ(overlay->currentPage(), 3);
    // Page 3, slot 1 is index 12, the last of 13 items and so the oldest. Slot 2 would be index
    // 13, past the end, and yields nothing.
    EXPECT_EQ(overlay->itemInSlot(1), "i1");
    EXPECT_EQ(overlay->itemInSlot(2), std::nullopt);
    EXPECT_FALSE(*next->isVisible());
    EXPECT_TRUE(*previous->isVisible());
    g.tap(kNextX, kNextY);  // hidden on the last page: the press falls on the panel
    EXPECT_EQ(overlay->currentPage(), 3);
    EXPECT_EQ(overlay->highlightedSlot(), 1) << "the highlight moved to the page's only item";
}

TEST(InventoryPages, APageWithMoreThanTwelveSlotsLooksForItsLastItemInEverySlot) {
    // 14 slots, 27 items: page 2 holds 13. With slot 14 highlighted on page 1, page 2 must fall
    // back on its highest occupied slot, which is 13.
    InventoryGame g(numbered(27, 14));
    g.give(numberedIds(27));
    g.open();
    auto* overlay = g.overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->itemsPerPage(), 14);
    // Newest first, slot 14 of page 1 is index 13, counting down from i27: i14. This is the
    // selection that must still stand after paging, although the highlight moves.
    overlay->selectItem(14);
    EXPECT_EQ(overlay->highlightedSlot(), 14);
    overlay->displayNextPage();
    EXPECT_EQ(overlay->highlightedSlot(), 13);
    EXPECT_EQ(Callbacks::Inventory_GetCurrentlySelectedItem(), "i14") << "paging selects nothing";
}

TEST(InventoryDrag, ATapSelectsTheSlotsItemSilently) {
    InventoryGame g(numbered(3));
    g.give(numberedIds(3));
    g.open();
    g.log.clear();
    // Opening has already played a sound; only what the taps add is of interest.
    auto before = g.sounds().size();
    g.tap(slotX(2), kSlotY);
    EXPECT_EQ(Callbacks::Inventory_GetCurrentlySelectedItem(), "i2");
    EXPECT_EQ(g.overlay()->highlightedSlot(), 2);
    auto label = std::dynamic_pointer_cast<adventure::Label>(g.overlayScene()->getElement("name"));
    ASSERT_NE(label, nullptr);
    // The options register no string for this key, and the label shows the key itself.
    EXPECT_EQ(label->getText(), "Item_I2_Name");
    // A second tap on the selected slot must not toggle the selection off.
    g.tap(slotX(2), kSlotY);
    EXPECT_EQ(Callbacks::Inventory_GetCurrentlySelectedItem(), "i2");
    EXPECT_EQ(g.sounds().size(), before);
    EXPECT_TRUE(g.overlay()->isVisible());
}

// The gestures on a 6-slot overlay holding a, b (b starts a combination with a) and kit.
struct DragCase {
    const char* what;
    // Runs on an overlay that is already open and works through touches, so the result includes
    // the way the engine hands them out.
    std::function<void(InventoryGame&)> gesture;
    // Taken right after the gesture, before more frames run. An overlay can be hidden here and
    // still be loaded.
    bool visibleAfter;
    std::vector<std::string> used;  // the room's onItemUse calls
    std::set<std::string> heldAfter;
    bool closes;  // a release of the lifted item away from where it began ends the inventory
};

TEST(InventoryDrag, GesturesEndAsTheTableSays) {
    Options o;
    o.items = {{"a", item()},  {"b", item({{"combine", {{{"with", "a"}, {"create", "ab"}}}}})},
               {"ab", item()}, {"kit", item({{"split", {"x", "y"}}})},
               {"x", item()},  {"y", item()}};
    // A shape's position counts from the middle of the screen while touches use screen
    // coordinates, so this door is hit at kCx + 200, kCy + 120.
    o.room = {shape("door", 200, 120, 80, 80)};
    // Display order: b (combinable), kit, a.
    const DragCase cases[] = {
        {"b onto a within the radius combines",
         [](InventoryGame& g) { g.drag(slotX(1), kSlotY, slotX(3), kSlotY); },
         true,
         {},
         {"ab", "kit"},
         false},
        {"a onto b: a has no list, b's rule is used",
         [](InventoryGame& g) { g.drag(slotX(3), kSlotY, slotX(1), kSlotY); },
         true,
         {},
         {"ab", "kit"},
         false},
        {"kit onto split",
         [](InventoryGame& g) { g.drag(slotX(2), kSlotY, kSplitX, kSplitY); },
         true,
         {},
         {"a", "b", "x", "y"},
         false},
        {"a onto its own slot",
         [](InventoryGame& g) { g.drag(slotX(3), kSlotY, slotX(3) + 8, kSlotY); },
         true,
         {},
         {"a", "b", "kit"},
         false},
        {"beyond the radius onto the door",
         [](InventoryGame& g) { g.drag(slotX(3), kSlotY, kCx + 200, kCy + 120); },
         false,
         {"onItemUse door a"},
         {"a", "b", "kit"},
         true},
        {"held a second, let go 30 away",
         [](InventoryGame& g) {
             g.touch("began", slotX(3), kSlotY);
             // At 60 frames a second, 62 frames pass the full second of holding that lifts the
             // item without any movement.
             g.frames(62);
             // 30 away counts as let go elsewhere, so the inventory closes. Nothing lies under the
             // finger there, hence no onItemUse.
             g.touch("ended", slotX(3) + 30, kSlotY);
             g.frames(1);
         },
         false,
         {},
         {"a", "b", "kit"},
         true},
        {"held a second, let go 5 away",
         [](InventoryGame& g) {
             g.touch("began", slotX(3), kSlotY);
             g.frames(62);
             // The hold has lifted the item and hidden the overlay, but 5 away still counts as the
             // starting place, so the inventory is not closed.
             g.touch("ended", slotX(3) + 5, kSlotY);
             g.frames(1);
         },
         false,
         {},
         {"a", "b", "kit"},
         false},
        {"from the large display, any move lifts",
         [](InventoryGame& g) { g.drag(kCentreX, kCentreY, kCentreX + 20, kCentreY, 2); },
         false,
         {},
         {"a", "b", "kit"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        InventoryGame g(o);
        // b is added last and is also the combinable one, so it leads; kit is newer than a and
        // comes next.
        g.give({"a", "kit", "b"});
        g.open();
        ASSERT_NE(g.overlay(), nullptr);
        ASSERT_EQ(g.overlay()->itemInSlot(1), "b");
        // The room accepts whatever it is offered, yet a is still held in the door case: the
        // answer alone doesn't use the item up.
        g.use = [](adventure::Element&, const HeldItem&) { return ItemUseAnswer::used(); };
        g.log.clear();
        c.gesture(g);
        // The pointer is tested first, since a gesture may have closed the overlay and left
        // nothing to ask.
        EXPECT_EQ(g.overlay() && g.overlay()->isVisible(), c.visibleAfter);
        EXPECT_EQ(g.only("onItemUse"), c.used);
        std::set<std::string> held;
        for (const auto& id : g.held()) held.insert(id);
        EXPECT_EQ(held, c.heldAfter);
        EXPECT_EQ(g.only("inventory/hidden").size(), c.visibleAfter ? 0u : 1u);
        // The overlay is taken away some frames after a close, so checking at once would find it
        // loaded in either case.
        g.frames(3);
        // A lift let go where it began leaves the inventory open, hidden, until the backdrop is touched.
        EXPECT_EQ(g.game->isOverlaySceneLoaded("inventory"), !c.closes);
    }
}

TEST(InventoryDrag, ACombinationShowsWhatItMadeAMomentLater) {
    Options o;
    o.items = {{"a", item()},
               {"b", item({{"combine", {{{"with", "a"}, {"create", "ab"}}}}})},
               {"ab", item()},
               {"c", item()}};
    InventoryGame g(o);
    g.give({"a", "b", "c"});
    g.open();
    g.drag(slotX(1), kSlotY, slotX(3), kSlotY);  // b onto a
    // Order now: ab (newest), c; the release's press selected what then lay in slot 3 (nothing).
    EXPECT_EQ(g.overlay()->heldItems().size(), 2u);
    // The new item is highlighted with a delay. Without it the press that belongs to the same
    // release would have the last word, and slot 3 is empty by then.
    g.frames(2);
    EXPECT_EQ(g.overlay()->highlightedSlot(), 1);
    EXPECT_EQ(g.overlay()->itemInSlot(1), "ab");
    EXPECT_EQ(g.only("item/selected ab").size(), 1u);
}

TEST(InventoryDrag, OnASecondPageTheCarriedItemIsThatPagesAndTheHighlightReturnsToIt) {
    Options o = numbered(12);
    o.room = {shape("door", 200, 120, 80, 80)};
    InventoryGame g(o);
    g.give(numberedIds(12));  // newest first: i12 .. i1; page 2 slot 3 is the ninth: i4
    g.open();
    g.tap(kNextX, kNextY);
    ASSERT_EQ(g.overlay()->currentPage(), 2);
    // A refusal with an empty line would show nothing on screen, so whether the room was asked is
    // read from the log below.
    g.use = [](adventure::Element&, const HeldItem&) { return ItemUseAnswer::refused(""); };
    g.touch("began", slotX(3), kSlotY);
    g.frames(1);
    // The selection is made when the finger goes down, before any movement.
    EXPECT_EQ(Callbacks::Inventory_GetCurrentlySelectedItem(), "i4");
    // Moves the icon but stays within the overlay, so the item is carried and not lifted.
    g.touch("moved", slotX(3) + 30, kSlotY - 20);
    g.frames(1);
    g.touch("ended", slotX(3) + 30, kSlotY - 20);
    g.frames(1);
    EXPECT_EQ(g.overlay()->highlightedSlot(), 3);
    EXPECT_TRUE(g.only("onItemUse").empty()) << "released inside the overlay";
}

// The road of an item dropped on the room: which elements are offered it and what is shown.
struct RoadCase {
    const char* what;
    // Later entries lie above earlier ones, so with door and sign listed in this order the sign is
    // asked first.
    json room;
    // Keyed by element name. An element without an entry acts as one whose script gives no answer.
    std::map<std::string, std::function<std::optional<ItemUseAnswer>(InventoryGame&)>> answers;
    std::vector<std::string> offered;
    std::optional<std::string> message;
};

// The lambda keeps its own copy of the answer, as the parameter is gone once this function
// returns.
std::function<std::optional<ItemUseAnswer>(InventoryGame&)> answer(std::optional<ItemUseAnswer> a) {
    return [a](InventoryGame&) { return a; };
}

// Elements under the finger are asked from the top down. A refusal passes the item on, acceptance
// ends the chain, and so does a change of scene. A line shown by a refusal stays even when a lower
// element then takes the item; the generic line stands in when a refusal brings none, but not when
// it brings an empty one.
TEST(InventoryRoad, RefusalsAndUsesFollowTheChain) {
    const float x = kCx + 200, y = kCy + 120;  // beyond the radius: the drag lifts the item
    // The same place for each shape, so that one touch lies over all of them and just their order
    // decides who is asked first.
    auto at = [](const std::string& name, json extra = json::object()) {
        return shape(name, 200, 120, 60, 60, std::move(extra));
    };
    const RoadCase cases[] = {
        {"a decoration that ignores items lies over the door",
         {at("door"), at("cobweb", {{"ignoredByItems", true}})},
         {{"door", answer(ItemUseAnswer::used())}},
         {"onItemUse door rope"},
         std::nullopt},
        {"the upper refuses with a line, the lower takes it",
         {at("door"), at("sign")},
         {{"sign", answer(ItemUseAnswer::refused("Speech_Player_NotOnTheSign"))},
          {"door", answer(ItemUseAnswer::used())}},
         {"onItemUse sign rope", "onItemUse door rope"},
         "Speech_Player_NotOnTheSign"},
        {"a refusal without a line gets the generic one",
         {at("door")},
         {{"door", answer(ItemUseAnswer::refused())}},
         {"onItemUse door rope"},
         "Description_Generic_ItemDoesntWork"},
        {"a script without an answer is a refusal too",
         {at("door")},
         {},
         {"onItemUse door rope"},
         "Description_Generic_ItemDoesntWork"},
        {"an empty line shows nothing",
         {at("door")},
         {{"door", answer(ItemUseAnswer::refused(""))}},
         {"onItemUse door rope"},
         std::nullopt},
        {"nothing under the finger", {}, {}, {}, std::nullopt},
        {"the upper changes the scene: the lower is not asked",
         {at("door"), at("trapdoor")},
         {{"trapdoor",
           [](InventoryGame& g) -> std::optional<ItemUseAnswer> {
               // The elements still waiting belong to the room just left. Asking the door now
               // would run its script after the scene has changed.
               g.game->changeScene("hall", 0.0);
               return ItemUseAnswer::refused("");
           }},
          {"door", answer(ItemUseAnswer::used())}},
         {"onItemUse trapdoor rope"},
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Options o;
        o.items = {{"rope", item()}};
        o.room = c.room;
        InventoryGame g(o);
        g.give({"rope"});
        // Tells an element with no answer (nullopt) from one that refuses; both lead to the
        // generic line, but by different ways.
        g.use = [&](adventure::Element& e, const HeldItem&) -> std::optional<ItemUseAnswer> {
            auto found = c.answers.find(e.getName());
            return found == c.answers.end() ? std::nullopt : found->second(g);
        };
        g.open();
        g.log.clear();
        g.drag(slotX(1), kSlotY, x, y);
        EXPECT_EQ(g.only("onItemUse"), c.offered);
        EXPECT_EQ(g.message(), c.message);
        // Cleared in each case, also when the item was refused or nothing lay under the finger.
        EXPECT_EQ(Callbacks::Inventory_GetCurrentlySelectedItem(), nullptr);
        EXPECT_EQ(Callbacks::Inventory_IsOpen(), false) << "the inventory closes whatever the answer";
        g.frames(2);
        EXPECT_FALSE(g.game->isOverlaySceneLoaded("inventory"));
    }
}

TEST(InventoryRoad, ARoomsOwnRecordKeepsItsTimeAndIcon) {
    Options o;
    o.items = {{"rope", item()}};
    o.room = {shape("door", 200, 120, 60, 60)};
    InventoryGame g(o);
    g.give({"rope"});
    // Lives outside the handler so that the check below can compare the HUD's icon with the very
    // same object.
    platform::ObjectPtr face;
    g.use = [&](adventure::Element&, const HeldItem&) {
        face = g.rt().display().newRect(nullptr, 0, 0, 10, 10);
        return ItemUseAnswer::refused(adventure::HudMessageRecord{"Speech_Player_Nope", 2000.0, face, {}});
    };
    g.open();
    g.drag(slotX(1), kSlotY, kCx + 200, kCy + 120);
    EXPECT_EQ(g.message(), "Speech_Player_Nope");
    EXPECT_EQ(g.game->getHud()->messageIcon(), face);
    // 2000 ms at the default (slow) text speed of 2.
    g.frames(60 * 4 - 10);
    EXPECT_EQ(g.message(), "Speech_Player_Nope");
    g.frames(30);
    EXPECT_EQ(g.message(), std::nullopt);
}

TEST(InventoryBackdrop, TheBlurredRoomLiesUnderTheOverlayAndATouchOnItCloses) {
    InventoryGame g(numbered(2));
    g.give(numberedIds(2));
    g.open();
    // Held beyond the overlay's life, so that its removal can be checked at the end.
    auto backdrop = g.overlay()->backdrop();
    ASSERT_NE(backdrop, nullptr);
    EXPECT_TRUE(backdrop->inTree());
    g.frames(20);
    EXPECT_FLOAT_EQ(backdrop->alpha(), 1) << "faded in";
    EXPECT_EQ(g.only("inventory/shown").size(), 1u);
    // A plain id is accepted just like a definition. It is set so that the close has a selection
    // to clear.
    Callbacks::Inventory_SetCurrentlySelectedItem("i1");
    g.tap(5, 5);  // outside the panel
    EXPECT_EQ(Callbacks::Inventory_IsOpen(), false);
    EXPECT_EQ(Callbacks::Inventory_GetCurrentlySelectedItem(), nullptr);
    g.frames(2);
    EXPECT_FALSE(g.game->isOverlaySceneLoaded("inventory"));
    EXPECT_TRUE(backdrop->removed());
    // Still the one entry from opening; an ordinary close, unlike a lift, doesn't announce that
    // the overlay was hidden.
    EXPECT_EQ(g.only("inventory/").size(), 1u) << "closing announces nothing";
}

TEST(InventoryBackdrop, TheCloseButtonClosesWithItsSound) {
    InventoryGame g(numbered(1));
    g.give({"i1"});
    g.open();
    g.tap(kCloseX, kCloseY);
    EXPECT_EQ(Callbacks::Inventory_IsOpen(), false);
    // The last sound is the one to look at, since opening the inventory has played its own before
    // it.
    EXPECT_EQ(g.sounds().back(), "hudPressButton");
}

TEST(InventoryBackdrop, TheAlbumButtonOpensTheAlbumOnceTheOverlayIsGone) {
    InventoryGame g(numbered(1));
    // The album scene needs a layout file to load from; an empty list of elements is enough, and
    // it must exist before the button is pressed.
    writeText(g.engine.resources / "adventure/scenes/photoAlbum/scene.layout", "[]");
    g.give({"i1"});
    g.open();
    g.tap(kAlbumX, kAlbumY);
    EXPECT_EQ(Callbacks::Inventory_IsOpen(), false);
    // The album waits for the inventory's overlay to be unloaded, which takes a few frames after
    // the close.
    g.frames(3);
    EXPECT_FALSE(g.game->isOverlaySceneLoaded("inventory"));
    EXPECT_TRUE(g.game->isOverlaySceneLoaded("photoAlbum"));
}

}  // namespace

namespace {

TEST(InventoryDrag, TheCarriedIconFollowsTheFingerAndStaysInSightWhenLifted) {
    Options o = numbered(2);
    o.room = {shape("door", 200, 120, 80, 80)};
    InventoryGame g(o);
    // Eight frames of 16 by 16 with four bytes a pixel, 8192 bytes, to cover the frame numbers
    // that numbered() hands out.
    std::vector<uint8_t> pixels(static_cast<size_t>(8 * 16 * 16 * 4), 200);
    g.rt().display().newTexture("icons", platform::PixelFormat::Rgba, 8 * 16, 16, pixels);
    auto sheet = g.rt().display().newImageSheet("icons", 16, 16, 8);
    g.inventory().setImageSheetSource(
        [&](const std::string& name) { return name == "inventoryIcons" ? sheet : nullptr; });
    g.give(numberedIds(2));
    g.open();
    auto* overlay = g.overlay();
    g.touch("began", slotX(1), kSlotY);
    g.frames(1);
    // The icon exists from the first touch, nearly transparent, so a simple tap creates it without
    // showing it.
    auto image = overlay->dragImage();
    ASSERT_NE(image, nullptr);
    EXPECT_NEAR(image->alpha(), 0.01, 1e-3) << "unseen until the finger moves";
    g.touch("moved", slotX(1) + 20, kSlotY - 10);
    g.frames(1);
    EXPECT_FLOAT_EQ(image->alpha(), 1);
    // The icon's own origin lies on the finger, so its position on screen equals that of the
    // touch.
    EXPECT_EQ(image->localToContent(0, 0).x, slotX(1) + 20);
    EXPECT_EQ(image->parent(), g.overlayScene()->getVisual().get());
    // The lift hides the overlay together with its children. The icon has to move to the stage
    // before that, or it would vanish while the finger still carries it.
    g.touch("moved", kCx + 200, kCy + 120);  // beyond the radius: lifted
    g.frames(1);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_EQ(image->parent(), &g.rt().display().stage()) << "on the stage, above the hidden overlay";
    EXPECT_TRUE(image->isVisible());
    g.touch("ended", kCx + 200, kCy + 120);
    g.frames(1);
    EXPECT_TRUE(image->removed());
    // With two items, slot 1 holds the newer one, i2, and the door is offered that item exactly
    // once.
    EXPECT_EQ(g.only("onItemUse"), std::vector<std::string>{"onItemUse door i2"});
}

TEST(InventoryObjective, TheLineShowsTheObjectiveCentredOnItsBack) {
    Options o = numbered(1);
    o.strings["Objective_FindTheKey"] = "Find the key";
    InventoryGame g(o);
    const std::string path = "game/content/layouts/inventory/scene.layout";
    // The six-slot layout with the objective's three elements added. It must be on disk before the
    // first open, which reads it.
    json layout = overlayLayout(6);
    layout.push_back(shape("objective-back", 0, 120, 200, 20));
    // Both labels start at the same x, so they overlap until the overlay has measured the texts
    // and placed them side by side.
    for (const char* name : {"objective-prefix", "objective-text"})
        layout.push_back(
            {{"name", name},
             {"visual", {{"type", "label"}, {"x", 0}, {"y", 120}, {"text", "Goal:"}, {"fontSize", 10}}}});
    writeText(g.engine.resources / path, layout.dump());
    g.open();
    auto scene = g.overlayScene();
    EXPECT_FALSE(*scene->getElement("objective-text")->isVisible()) << "no objective set";
    Callbacks::Inventory_Close();
    // The first overlay must be gone before the next open, so that a new one is built and takes in
    // the objective set below.
    g.frames(2);

    g.game->setFlag("currentObjective", "Objective_FindTheKey");
    g.open();
    // A new overlay means a new scene; the elements of the first one would still show the state
    // without an objective.
    scene = g.overlayScene();
    auto prefix = scene->getElement("objective-prefix"), text = scene->getElement("objective-text");
    ASSERT_TRUE(*text->isVisible());
    EXPECT_EQ(std::dynamic_pointer_cast<adventure::Label>(text)->getText(), "Find the key");
    auto p = *prefix->getBounds(), t = *text->getBounds();
    EXPECT_NEAR(p.xMax, t.xMin, 1) << "side by side";
    // The middle of the two labels taken together, not of either one. The back lies at x 0 in the
    // layout, which is kCx on screen.
    EXPECT_NEAR((p.xMin + t.xMax) / 2, kCx, 1) << "centred on the back";
}

}  // namespace
