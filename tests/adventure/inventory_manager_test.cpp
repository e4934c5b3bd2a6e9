// The inventory manager in a running game: adding with message and sound, removing, listing,
// combining and splitting by the rules of the definitions, the selection, persistence in the
// slot's flags, and opening and closing the overlay.
#include <gtest/gtest.h>

#include <set>

#include "inventory_support.h"

using namespace inventorytest;
using adventure::Callbacks;

namespace {

// Puts ids into a set so that checks on what is held don't depend on the list's newest-first
// order. An id held twice would collapse into one here, so this can't be used to look for
// duplicates.
std::set<std::string> asSet(const std::vector<std::string>& ids) { return {ids.begin(), ids.end()}; }

TEST(InventoryItems, APickUpShowsItsLineAndPlaysItsSound) {
    struct Case {
        const char* what;
        json definition;
        bool silent;
        // nullopt stands for no message on the HUD. It is compared directly with what g.message()
        // returns, so a message that should not be there fails as well as a wrong one.
        std::optional<std::string> message;
        std::vector<std::string> sounds;
    };
    const Case cases[] = {
        {"own sound",
         item({{"pickup", "Item_Rope_OnPickup"}, {"pickupSound", "ropeSound"}}),
         false,
         "Item_Rope_OnPickup",
         {"ropeSound"}},
        {"default sound",
         item({{"pickup", "Item_Rope_OnPickup"}}),
         false,
         "Item_Rope_OnPickup",
         {"inventoryPickupItem"}},
        {"silent", item({{"pickup", "Item_Rope_OnPickup"}}), true, std::nullopt, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new game for each case, so that a message or sound left by the case before can't
        // satisfy this one.
        InventoryGame g({json{{"rope", c.definition}}});
        Callbacks::Inventory_AddItem("rope", c.silent);
        EXPECT_EQ(g.message(), c.message);
        if (c.message) {
            EXPECT_EQ(g.game->getHud()->messageIcon(), nullptr) << "no icon unless configured";
        }
        EXPECT_EQ(g.sounds(), c.sounds);
        // Checked for the silent case too: silence drops the line and the sound, but the pick-up
        // is still announced and the item is still held.
        EXPECT_EQ(g.only("item/"), std::vector<std::string>{"item/pickedUp rope"});
        EXPECT_TRUE(g.inventory().hasItem("rope"));
    }
}

// The definitions act as the gate. An id without one leaves no trace at all, and an item already
// held keeps its first record instead of getting a new one.
TEST(InventoryItems, OnlyDefinedItemsComeInAndAHeldOneIsNotAddedTwice) {
    InventoryGame g({json{{"rope", item()}}});
    Callbacks::Inventory_AddItem("ghost");
    // The whole log is checked here, not just the "item/" entries. That works only before the rope
    // is added, since its pick-up writes to the same log.
    EXPECT_TRUE(g.log.empty());
    EXPECT_TRUE(g.sounds().empty());
    EXPECT_EQ(Callbacks::Inventory_HasItem("ghost"), false);

    Callbacks::Inventory_AddItem("rope");
    // The clock moves so that a second stamp would show. If the repeated add replaced the record,
    // the time below would read 5000 instead of 1000.
    g.now = 5000;
    Callbacks::Inventory_AddItem("rope");
    EXPECT_EQ(g.only("item/").size(), 1u);
    EXPECT_EQ(g.inventory().getHeldItem("rope")->time, 1000);
}

// Two records are at work: what is held now, and what has ever been picked up. Removing touches
// the first and leaves the second, which is why HasItem and HasItemBeenPickedUp part ways after
// the removal.
TEST(InventoryItems, RemovingKeepsThePickUpAndAddingAgainStampsAnew) {
    InventoryGame g({json{{"rope", item()}}});
    Callbacks::Inventory_AddItem("rope", true);
    Callbacks::Inventory_RemoveItem("rope");
    Callbacks::Inventory_RemoveItem("rope");  // not held: still announced
    EXPECT_EQ(Callbacks::Inventory_HasItem("rope"), false);
    EXPECT_EQ(Callbacks::Inventory_HasItemBeenPickedUp("rope"), true);
    EXPECT_EQ(g.only("item/removed"), (std::vector<std::string>{"item/removed rope", "item/removed rope"}));
    // A time different from the first pick-up's, to tell a fresh stamp from the old one brought
    // back.
    g.now = 7000;
    Callbacks::Inventory_AddItem("rope", true);
    EXPECT_EQ(g.inventory().getHeldItem("rope")->time, 7000);
    // The rope was picked up twice but counts once: the collected count goes by item id, not by
    // the number of pick-ups.
    EXPECT_EQ(Callbacks::Inventory_GetCollectedItemCount(), 1);
}

TEST(InventoryItems, TheListIsNewestFirst) {
    InventoryGame g({json{{"a", item()}, {"b", item()}, {"c", item()}, {"d", item()}}});
    // The times run 100, 300, 200 while the items are added as a, b, c, so the expected b, c, a
    // can come neither from the order of adding nor from its reverse.
    for (auto [id, time] : {std::pair{"a", 100}, std::pair{"b", 300}, std::pair{"c", 200}}) {
        g.now = time;
        Callbacks::Inventory_AddItem(id, true);
    }
    EXPECT_EQ(g.held(), (std::vector<std::string>{"b", "c", "a"}));
    // Within one second the later addition comes first.
    g.now = 300;
    // d gets the stamp 300, which b already has. Sorting on time alone would leave the two
    // undecided, so the order of adding has to settle it and puts d before b.
    Callbacks::Inventory_AddItem("d", true);
    EXPECT_EQ(g.held(), (std::vector<std::string>{"d", "b", "c", "a"}));
    EXPECT_EQ(Callbacks::Inventory_GetHeldItemCount(), 4);
}

// One combination: definitions, what is held, A applied to B.
struct CombineCase {
    // Goes into SCOPED_TRACE, so that a failing check names its row of the table.
    const char* what;
    json items;
    std::vector<std::string> held;
    // The order matters: the search for a rule starts with a's list, and the same two items
    // swapped can give a different result.
    std::string a, b;
    json result;                        // null: refused
    // A refusal must leave both a and b here. A success takes away both, except one named by the
    // rule's "keep".
    std::set<std::string> heldAfter;    // by id
    // At most one entry, even where a rule creates two items.
    std::vector<std::string> selected;  // "item/selected" announcements
    // Lines expected on stderr. Having no rule for a pair is ordinary play and prints nothing; a
    // rule that creates an undefined item prints one line.
    int debugLines;
};

// A's list is searched first, and B's is used only when A has no list at all: a list on A without
// a match already ends in a refusal. Among several matches the last wins. A refusal changes
// nothing, so with x defined and ghost not, x isn't created either and both ingredients stay.
TEST(InventoryCombine, RulesAreFoundKeptAndCreatedAsTheTableSays) {
    const json plain = item();
    const CombineCase cases[] = {
        {"A's rule for B",
         {{"a", item({{"combine", {{{"with", "b"}, {"create", "ab"}}}}})}, {"b", plain}, {"ab", plain}},
         {"a", "b"},
         "a",
         "b",
         "ab",
         {"ab"},
         {"item/selected ab"},
         0},
        {"A has no list: B's rule for A",
         {{"a", plain}, {"b", item({{"combine", {{{"with", "a"}, {"create", "ab"}}}}})}, {"ab", plain}},
         {"a", "b"},
         "a",
         "b",
         "ab",
         {"ab"},
         {"item/selected ab"},
         0},
        {"A's list names only a third item: B's rule is not looked at",
         {{"a", item({{"combine", {{{"with", "c"}, {"create", "ac"}}}}})},
          {"b", item({{"combine", {{{"with", "a"}, {"create", "ab"}}}}})},
          {"ab", plain},
          {"ac", plain},
          {"c", plain}},
         {"a", "b"},
         "a",
         "b",
         nullptr,
         {"a", "b"},
         {},
         0},
        {"the same pair the other way round",
         {{"a", item({{"combine", {{{"with", "c"}, {"create", "ac"}}}}})},
          {"b", item({{"combine", {{{"with", "a"}, {"create", "ab"}}}}})},
          {"ab", plain},
          {"ac", plain},
          {"c", plain}},
         {"a", "b"},
         "b",
         "a",
         "ab",
         {"ab"},
         {"item/selected ab"},
         0},
        {"the last of two rules wins",
         {{"a", item({{"combine",
                       {{{"with", "b"}, {"create", "first"}}, {{"with", "b"}, {"create", "second"}}}}})},
          {"b", plain},
          {"first", plain},
          {"second", plain}},
         {"a", "b"},
         "a",
         "b",
         "second",
         {"second"},
         {"item/selected second"},
         0},
        {"keep A",
         {{"a", item({{"combine", {{{"with", "b"}, {"create", "ab"}, {"keep", "a"}}}}})},
          {"b", plain},
          {"ab", plain}},
         {"a", "b"},
         "a",
         "b",
         "ab",
         {"a", "ab"},
         {"item/selected ab"},
         0},
        {"keep B",
         {{"a", item({{"combine", {{{"with", "b"}, {"create", "ab"}, {"keep", "b"}}}}})},
          {"b", plain},
          {"ab", plain}},
         {"a", "b"},
         "a",
         "b",
         "ab",
         {"b", "ab"},
         {"item/selected ab"},
         0},
        {"a list is created whole and its first selected",
         {{"a", item({{"combine", {{{"with", "b"}, {"create", {"x", "y"}}}}}})},
          {"b", plain},
          {"x", plain},
          {"y", plain}},
         {"a", "b"},
         "a",
         "b",
         json{"x", "y"},
         {"x", "y"},
         {"item/selected x"},
         0},
        {"no create",
         {{"a", item({{"combine", {{{"with", "b"}}}}})}, {"b", plain}},
         {"a", "b"},
         "a",
         "b",
         nullptr,
         {"a", "b"},
         {},
         0},
        {"no rule", {{"a", plain}, {"b", plain}}, {"a", "b"}, "a", "b", nullptr, {"a", "b"}, {}, 0},
        {"the result has no definition",
         {{"a", item({{"combine", {{{"with", "b"}, {"create", "ghost"}}}}})}, {"b", plain}},
         {"a", "b"},
         "a",
         "b",
         nullptr,
         {"a", "b"},
         {},
         1},
        {"one of the list has no definition",
         {{"a", item({{"combine", {{{"with", "b"}, {"create", {"x", "ghost"}}}}}})},
          {"b", plain},
          {"x", plain}},
         {"a", "b"},
         "a",
         "b",
         nullptr,
         {"a", "b"},
         {},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        InventoryGame g({c.items});
        g.give(c.held);
        // Handing out the items may leave entries of its own; from here on the log holds what the
        // combination announces.
        g.log.clear();
        // The capture encloses just the lookups and the combination, so anything printed while the
        // game was set up is not counted as a debug line.
        testing::internal::CaptureStderr();
        // Takes the definitions as GetItemDefinition returns them, not the ids. The result is a
        // single id for a rule that creates one item and an array for a rule that creates a list.
        json result = Callbacks::Inventory_CombineItems(Callbacks::Inventory_GetItemDefinition(c.a),
                                                        Callbacks::Inventory_GetItemDefinition(c.b));
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(asSet(g.held()), c.heldAfter);
        EXPECT_EQ(g.only("item/selected"), c.selected);
        // Success is read from the expected result and decides both checks below: one
        // onItemCombine and one pick-up sound, also when the rule creates two items, and neither
        // after a refusal.
        bool combined = !c.result.is_null();
        EXPECT_EQ(g.only("onItemCombine").size(), combined ? 1u : 0u);
        EXPECT_EQ(g.sounds(),
                  combined ? std::vector<std::string>{"inventoryPickupItem"} : std::vector<std::string>{});
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), c.debugLines) << err;
        if (c.debugLines) {
            // The printed line has to name the undefined id, which is ghost in both rows that
            // expect output.
            EXPECT_NE(err.find("ghost"), std::string::npos) << err;
        }
    }
}

// A split gives up the item and adds its parts, or does nothing when one part is undefined. It
// differs from a combination in two ways: the last part is selected (y of x and y) where a
// combination selects its first, and no sound is played.
TEST(InventoryCombine, SplittingFollowsTheListAndRefusesWhatCannotBe) {
    struct Case {
        const char* what;
        // Null means the definition gets no "split" key, as opposed to one holding an empty array.
        // Both must be refused.
        json split;
        json result;
        std::set<std::string> heldAfter;
        std::vector<std::string> selected;
    };
    const Case cases[] = {
        {"a list", {"x", "y"}, {"x", "y"}, {"x", "y"}, {"item/selected y"}},
        {"an empty list", json::array(), nullptr, {"kit"}, {}},
        {"no list", nullptr, nullptr, {"kit"}, {}},
        {"a part without a definition", {"x", "ghost"}, nullptr, {"kit"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        json kit = item();
        // Leaves the key out for a null case instead of storing a null under it, so that the row
        // really tests a definition without a list.
        if (!c.split.is_null()) kit["split"] = c.split;
        InventoryGame g({json{{"kit", kit}, {"x", item()}, {"y", item()}}});
        g.give({"kit"});
        g.log.clear();
        testing::internal::CaptureStderr();
        json result = Callbacks::Inventory_SplitItem(Callbacks::Inventory_GetItemDefinition("kit"));
        // The text is dropped, but the call is needed: googletest allows one stderr capture at a
        // time, and the next round starts another.
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(asSet(g.held()), c.heldAfter);
        EXPECT_EQ(g.only("item/selected"), c.selected);
        EXPECT_EQ(g.only("onItemSplit").size(), c.result.is_null() ? 0u : 1u);
        EXPECT_TRUE(g.sounds().empty()) << "splitting is silent";
    }
    InventoryGame g({json{{"kit", item()}}});
    // GetItemDefinition answers null for an id it doesn't find, so a null can reach these calls
    // straight from a lookup. They must return null instead of reading fields from it.
    EXPECT_EQ(Callbacks::Inventory_SplitItem(nullptr), nullptr);
    EXPECT_EQ(Callbacks::Inventory_CombineItems(nullptr, Callbacks::Inventory_GetItemDefinition("kit")),
              nullptr);
}

TEST(InventorySelection, HoldsAnItemIdWhateverItIsGiven) {
    InventoryGame g({json{{"rope", item()}}});
    // A whole definition goes in and its id comes out below: the selection stores the id, not the
    // object.
    Callbacks::Inventory_SetCurrentlySelectedItem(Callbacks::Inventory_GetItemDefinition("rope"));
    EXPECT_EQ(Callbacks::Inventory_GetCurrentlySelectedItem(), "rope");
    testing::internal::CaptureStderr();
    // Neither an object with just a name nor a number leads to an item id. Each is refused with
    // one line on stderr, which makes the two lines counted below.
    Callbacks::Inventory_SetCurrentlySelectedItem(json{{"name", "Item_Rope_Name"}});
    Callbacks::Inventory_SetCurrentlySelectedItem(3);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Callbacks::Inventory_GetCurrentlySelectedItem(), "rope") << "refused values change nothing";
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
    // Null is a valid value, unlike the two above: it clears the selection and prints nothing that
    // the test looks for.
    Callbacks::Inventory_SetCurrentlySelectedItem(nullptr);
    EXPECT_EQ(Callbacks::Inventory_GetCurrentlySelectedItem(), nullptr);
    // Selecting announces and leaves the selection to whoever keeps it.
    Callbacks::Inventory_SelectItem("rope");
    EXPECT_EQ(g.only("item/selected"), std::vector<std::string>{"item/selected rope"});
    EXPECT_EQ(Callbacks::Inventory_GetCurrentlySelectedItem(), nullptr);
}

TEST(InventoryPersistence, TheSlotKeepsTheItemsAndAResetOrAnotherBranchEmptiesThem) {
    Options o;
    o.items = {{"rope", item()}, {"key", item()}};
    InventoryGame g(o);
    Callbacks::Inventory_AddItem("rope", true);
    Callbacks::Inventory_AddItem("key", true);
    Callbacks::Inventory_RemoveItem("key");
    g.game->save(true);
    // Both flags map an id to the time of its pick-up. The clock was not moved between the two
    // adds, hence 1000 twice; the removed key is missing here but stays in the second flag.
    EXPECT_EQ(g.game->getFlag("inventory-items"), (json{{"rope", 1000}}));
    EXPECT_EQ(g.game->getFlag("inventory-pickedUpItems"), (json{{"rope", 1000}, {"key", 1000}}));

    Callbacks::Inventory_AddItem("key", true);
    g.game->load(0);  // what was saved comes back; the key added since is gone
    EXPECT_EQ(g.held(), std::vector<std::string>{"rope"});
    // The key's first pick-up came before the save, so this record survives the load although the
    // key itself is not held.
    EXPECT_EQ(Callbacks::Inventory_HasItemBeenPickedUp("key"), true);

    g.game->reset();
    EXPECT_TRUE(g.held().empty());
    EXPECT_EQ(Callbacks::Inventory_HasItemBeenPickedUp("rope"), false);
    // Loading after the reset tells whether the stored slot was emptied too. With only the running
    // state cleared, the rope saved above would return here.
    g.game->load(0);
    EXPECT_TRUE(g.held().empty()) << "nothing comes back from the reset slot";

    // A branch without a table of its own has no items at all: the default's do not count.
    Callbacks::Branch_Set("other");
    EXPECT_EQ(Callbacks::Inventory_GetItemDefinition("rope"), nullptr);
    // The rope is defined in the default branch's table, so this add would succeed if the lookup
    // fell back on it.
    Callbacks::Inventory_AddItem("rope");
    EXPECT_TRUE(g.held().empty());
    EXPECT_EQ(Callbacks::Inventory_GetCollectedItemCount(), 0);
}

TEST(InventoryOverlay, OpeningAndClosingSetTheFlagsAndTellTheRoom) {
    InventoryGame g({json{{"rope", item()}}});
    // Has to be set before the inventory opens, because the flag for opening after the tooltip is
    // checked straight after the call.
    g.game->setFlag("CombineTooltipShown", true);
    Callbacks::Inventory_Open();
    // No frames have run yet: opening takes effect within the call, including the loading of the
    // overlay scene.
    EXPECT_EQ(Callbacks::Inventory_IsOpen(), true);
    EXPECT_TRUE(g.game->isOverlaySceneLoaded("inventory"));
    EXPECT_EQ(g.game->getFlag("InventoryFirstOpened"), true);
    EXPECT_EQ(g.game->getFlag("InventoryOpenedAfterCombineTooltip"), true);
    EXPECT_EQ(g.sounds(), std::vector<std::string>{"inventoryOpen"});
    // Open again: nothing new is loaded, but the room hears of it.
    Callbacks::Inventory_Open();
    EXPECT_EQ(g.only("onInventoryOpened").size(), 2u);

    int closed = 0;
    // Closing has two stages. The open state and the flags change within the call; the overlay
    // goes and the callback runs over the next frames, which is why those are checked after
    // g.frames(2).
    Callbacks::Inventory_Close([&] { ++closed; });
    EXPECT_EQ(Callbacks::Inventory_IsOpen(), false);
    EXPECT_TRUE(g.game->isOverlaySceneLoaded("inventory"))
        << "the overlay stays for the touch that closed it";
    EXPECT_EQ(g.game->getFlag("InventoryFirstClosed"), true);
    EXPECT_EQ(g.game->getFlag("InventoryClosedAfterCombineTooltip"), true);
    g.frames(2);
    EXPECT_FALSE(g.game->isOverlaySceneLoaded("inventory"));
    EXPECT_EQ(closed, 1);
    // One entry for the whole run so far, so the second Inventory_Open made no sound either.
    EXPECT_EQ(g.sounds(), std::vector<std::string>{"inventoryOpen"}) << "closing is silent";

    // Closing what is closed only tells the room; its callback never comes.
    g.log.clear();
    Callbacks::Inventory_Close([&] { ++closed; });
    g.frames(2);
    // Compares the whole log, so no other announcement may slip in along with this one.
    EXPECT_EQ(g.log, std::vector<std::string>{"onInventoryClosed"});
    EXPECT_EQ(closed, 1);
}

// After the first close the inventory already counts as not open, yet its overlay is still loaded.
// A callback given in that gap must be kept, in contrast to one given once the overlay is gone,
// and the two run in the order they were passed.
TEST(InventoryOverlay, ASecondCloseWhileTheFirstIsPendingStillHearsTheEnd) {
    InventoryGame g({json{{"rope", item()}}});
    g.open();
    std::vector<int> closed;
    Callbacks::Inventory_Close([&] { closed.push_back(1); });
    Callbacks::Inventory_Close([&] { closed.push_back(2); });
    g.frames(3);
    EXPECT_EQ(closed, (std::vector<int>{1, 2}));
    EXPECT_FALSE(g.game->isOverlaySceneLoaded("inventory"));
}

TEST(InventoryOverlay, AConfiguredLayoutOutsideTheLayoutsFolderIsRefused) {
    Options o;
    o.config = {{"layout", "../../config"}};
    InventoryGame g(o);
    // The game is already built when the capture starts, so the complaint found below must come
    // from opening the inventory, where the layout's path is checked.
    testing::internal::CaptureStderr();
    g.open();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("names no folder inside the layouts"), std::string::npos) << err;
    // An ASSERT, because the next line goes through the pointer; an EXPECT would carry on and
    // dereference null.
    ASSERT_NE(g.overlay(), nullptr);
    EXPECT_EQ(g.overlay()->itemsPerPage(), 6) << "the default layout is used";
}

TEST(InventoryTranslations, EveryItemGetsItsThreeKeys) {
    // The first letter and a letter after an underscore become capitals; the rest stays. So
    // golden_carrot4x gives Golden_Carrot4x: the x after the digit is left alone, as is the C
    // inside fullCanteen.
    EXPECT_EQ(adventure::Inventory::textKeyId("fullCanteen"), "FullCanteen");
    EXPECT_EQ(adventure::Inventory::textKeyId("golden_carrot4x"), "Golden_Carrot4x");
    InventoryGame g({json{{"fullCanteen", item()}}});
    g.inventory().writeOutDataForTranslations();
    std::ifstream in(g.engine.documents / "inventoryStrings.txt");
    // Reads the file with its whitespace, so line ends and the closing blank line count in the
    // comparison. The extra parentheses around the first iterator keep the line from being parsed
    // as a function declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text,
              "\"Item_FullCanteen_Name\": \"NAME\",\n\"Item_FullCanteen_Description\": \"DESCRIPTION\",\n"
              "\"Item_FullCanteen_OnPickup\": \"ONPICKUP\",\n\n");
}

}  // namespace

namespace {

// A sheet of `frames` square frames of 16 units, made from raw pixels under `name`.
std::shared_ptr<platform::ImageSheet> makeSheet(platform::Runtime& rt, const std::string& name, int frames) {
    // Four bytes for an RGBA pixel: 4 frames make a strip of 64 by 16 and a buffer of 4096 bytes.
    // The size must agree with the width and height given to newTexture.
    std::vector<uint8_t> pixels(static_cast<size_t>(16 * frames * 16 * 4), 200);
    rt.display().newTexture(name, platform::PixelFormat::Rgba, 16 * frames, 16, pixels);
    // Refers to the texture by name, so the texture has to be registered first.
    return rt.display().newImageSheet(name, 16, 16, frames);
}

TEST(InventoryPictures, APickUpCarriesTheIconAndFliesTheAnimationWhenConfigured) {
    Options o;
    o.items = {{"rope", item({{"pickup", "Item_Rope_OnPickup"}, {"frame", 2}})},
               {"key", item({{"pickup", "Item_Key_OnPickup"}})}};
    // Both are off unless configured; the first test in this file relies on that when it expects
    // no icon.
    o.config = {{"showItemIconInPickupMessage", true}, {"showAnimatedItemIconInCentreOfScreen", true}};
    InventoryGame g(o);
    // The still icons share one sheet, while a turning picture is looked up as "inventory-"
    // followed by the item's id. The source below reads this map by reference, so the map must
    // stay alive while pictures are being fetched.
    std::map<std::string, std::shared_ptr<platform::ImageSheet>> sheets{
        {"inventoryIcons", makeSheet(g.rt(), "icons", 4)},
        {"inventory-rope", makeSheet(g.rt(), "ropeTurning", 16)},
        {"inventory-key", makeSheet(g.rt(), "keyTurning", 16)}};
    g.inventory().setImageSheetSource(
        [&](const std::string& name) { return sheets.count(name) ? sheets[name] : nullptr; });

    Callbacks::Inventory_AddItem("rope");
    ASSERT_EQ(g.message(), "Item_Rope_OnPickup");
    auto icon = std::dynamic_pointer_cast<platform::ImageObject>(g.game->getHud()->messageIcon());
    ASSERT_NE(icon, nullptr);
    // The width of one frame. The whole texture is 64 wide, so this also shows that a single frame
    // was cut from the sheet.
    EXPECT_EQ(icon->width(), 16);
    // The shared pointer keeps the object alive after the inventory lets go of it, so that
    // removed() can still be asked.
    auto first = g.inventory().floatingAnimation();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Callbacks::Game_GetFloatingDisplayObjects().size(), 1u);

    // A second pick-up within the flight takes the first animation away at once.
    g.frames(60);
    Callbacks::Inventory_AddItem("key");
    EXPECT_TRUE(first->removed());
    auto second = g.inventory().floatingAnimation();
    ASSERT_NE(second, nullptr);
    // It waits three seconds, flies for one to the bottom-left corner, and is gone.
    g.frames(60 * 4 + 5);
    EXPECT_TRUE(second->removed());
    EXPECT_EQ(g.inventory().floatingAnimation(), nullptr);
    EXPECT_TRUE(Callbacks::Game_GetFloatingDisplayObjects().empty());
}

TEST(InventoryPictures, ARoomElementIsPickedUpDescribedAndGoneOnTheNextVisit) {
    Options o;
    o.items = {{"rope", item({{"pickup", "Item_Rope_OnPickup"}, {"description", "Item_Rope_Description"}})},
               {"key", item({{"description", "Item_Key_Description"}})}};
    // Both shapes name an item, but just the rope carries "canBePickedUp". That decides whether a
    // press takes the item or describes it.
    o.room = {shape("rope", 100, 0, 40, 40, {{"inventoryID", "rope"}, {"canBePickedUp", true}}),
              shape("keyOnShelf", -100, 0, 40, 40, {{"inventoryID", "key"}})};
    InventoryGame g(o);
    auto room = g.game->getCurrentScene();
    ASSERT_TRUE(room->getElement("rope")->press());
    EXPECT_TRUE(Callbacks::Inventory_HasItem("rope") == true);
    EXPECT_FALSE(*room->getElement("rope")->isVisible());
    EXPECT_EQ(g.message(), "Item_Rope_OnPickup");
    EXPECT_EQ(g.sounds(), std::vector<std::string>{"inventoryPickupItem"});

    // An element that only names an item shows the item's description.
    room->getElement("keyOnShelf")->press();
    EXPECT_EQ(g.message(), "Item_Key_Description");

    // Leaving and returning separates the lasting record from the press itself, which hid the
    // element in the first visit's scene. The scene is then fetched anew, since the old pointer
    // belongs to that first visit.
    g.game->changeScene("hall", 0.0);
    g.frames(2);
    g.game->changeScene("room", 0.0);
    g.frames(2);
    EXPECT_FALSE(*g.game->getCurrentScene()->getElement("rope")->isVisible()) << "picked up before";
    EXPECT_TRUE(*g.game->getCurrentScene()->getElement("keyOnShelf")->isVisible());
}

}  // namespace

namespace {

// No Inventory_Close is called here: the change of scene alone has to end the inventory, both its
// open state and its overlay.
TEST(InventoryOverlay, LeavingTheRoomAnyOtherWayClosesItToo) {
    InventoryGame g({json{{"rope", item()}}});
    g.open();
    g.game->changeScene("hall", 0.0);  // as the back key does
    g.frames(3);
    EXPECT_EQ(Callbacks::Inventory_IsOpen(), false);
    EXPECT_FALSE(g.game->isOverlaySceneLoaded("inventory"));
    // Closing an overlay over the room is no reason to close the inventory.
    g.open();
    // The game is in the hall by now, so this lays a scene named "room" over it and takes it away
    // again. The end of an overlay must not be mistaken for leaving the current scene; the frames
    // below give a delayed close time to show.
    g.game->loadOverlayScene("room", std::nullopt, "game/content/layouts/game/hall");
    g.game->closeOverlayScene("room");
    g.frames(3);
    EXPECT_EQ(Callbacks::Inventory_IsOpen(), true);
}

}  // namespace
