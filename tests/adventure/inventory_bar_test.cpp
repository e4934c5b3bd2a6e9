// The inventory bar, opened by hand (nothing in the game opens it) over a headless game: its slide,
// pages and buttons, the name plate, selection and combining by real touches, refreshing while it
// is open, and the close-up pictures.
#include <gtest/gtest.h>

#include "adventure/gameLayers.h"
#include "adventure/inventoryViews/horizontalSmall.h"
#include "inventory_support.h"
#include "platform/display/display.h"

using namespace inventorytest;
using adventure::Callbacks;
using adventure::Inventory;
using adventure::InventoryBarView;

namespace {

constexpr float kBarHeight = 50;
// With a bar 50 high the centre rests at 295 when open and starts from 345 when closed, because
// the bar's position is that of its middle.
constexpr float kOpenY = 320 - kBarHeight / 2;    // resting on the bottom edge
constexpr float kClosedY = 320 + kBarHeight / 2;  // just below it
// At 60 frames a second, twelve frames are 200 ms.
constexpr int kBarSlideFrames = 12;               // past the 150 ms slide

// Writes a picture of one even value, enough for tests that look only at sizes and places.
// ASSERT_TRUE needs a function returning void, and a failure leaves just this function, not the
// test that called it.
void writePng(const fs::path& file, int w, int h) {
    fs::create_directories(file.parent_path());
    platform::PixelBuffer pixels{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4, 200), false};
    ASSERT_TRUE(platform::Display::savePixels(pixels, file));
}

// Settings for a bar with both page buttons. Anything in `extra` replaces the top-level entry of
// the same name whole, without merging: a test that changes only the path or offset of "bar" must
// give its width and height again.
json barSettings(json extra = json::object()) {
    json bar{
        {"bar", {{"path", "bar.png"}, {"width", 340}, {"height", kBarHeight}}},
        {"buttons",
         {{"next", {{"default", "next.png"}, {"highlighted", "nextLit.png"}, {"width", 20}, {"height", 30}}},
          {"previous",
           {{"default", "previous.png"},
            {"highlighted", "previousLit.png"},
            {"width", 20},
            {"height", 30}}}}}};
    for (auto it = extra.begin(); it != extra.end(); ++it) bar[it.key()] = *it;
    return bar;
}

// Items "i1" .. "iN" named "Item_In_Name", and what a test adds to their definitions.
Options barOptions(int count, json bar = barSettings(), json more = json::object()) {
    // Only the names get a text in `strings`. The descriptions have none, so tests compare
    // messages with the key itself, such as "Item_I2_Description".
    Options o;
    o.config = {{"views", {{"horizontalSmall", bar}}}};
    for (int k = 1; k <= count; ++k) {
        std::string n = std::to_string(k);
        // Frames run from 1 to 8 and then start over, matching the eight on the sheet: item 8 gets
        // frame 8, item 9 gets 1 + 8 % 8 = 1 and item 13 gets 5.
        o.items["i" + n] = item({{"name", "Item_I" + n + "_Name"},
                                 {"description", "Item_I" + n + "_Description"},
                                 {"frame", 1 + (k - 1) % 8}});
        o.strings["Item_I" + n + "_Name"] = "Thing " + n;
    }
    // Applied last, so an entry in `more` with the id of a numbered item replaces that item's
    // definition.
    for (auto it = more.begin(); it != more.end(); ++it) o.items[it.key()] = *it;
    return o;
}

// A headless game with the bar's pictures on disk and an icon sheet in memory. The bar stays
// closed until a test opens it, and touches are given from the bar's centre, so they follow it
// wherever it stands.
struct BarGame : InventoryGame {
    std::shared_ptr<platform::ImageSheet> sheet;

    explicit BarGame(const Options& o) : InventoryGame(o) {
        const fs::path images = engine.resources / "game/content/images";
        writePng(images / "hud/inventory/bar.png", 68, 10);
        writePng(images / "hud/inventory/itemHighlight.png", 8, 8);
        for (const char* name : {"next", "nextLit", "previous", "previousLit", "combineItems-default",
                                 "combineItems-highlighted"})
            writePng(images / "inventory/buttons" / (std::string(name) + ".png"), 8, 8);
        writePng(images / "inventory/examine/still.png", 80, 60);
        writePng(images / "inventory/examine/loose.png", 50, 30);
        std::vector<uint8_t> pixels(static_cast<size_t>(8 * 16 * 16 * 4), 200);
        // One row of eight frames of 16 by 16, four bytes to a pixel, which makes a texture of 128
        // by 16. The frame size is what the page test expects as an icon's width.
        rt().display().newTexture("icons", platform::PixelFormat::Rgba, 8 * 16, 16, pixels);
        sheet = rt().display().newImageSheet("icons", 16, 16, 8);
        // The source holds `this`, so the fixture must stay where it was built for as long as the
        // inventory may ask. Names other than "inventoryIcons" get no sheet.
        inventory().setImageSheetSource(
            [this](const std::string& name) { return name == "inventoryIcons" ? sheet : nullptr; });
    }

    InventoryBarView& bar() { return inventory().view(); }
    // Opens the bar and waits out the slide. Tests that go on to touch or close it need this,
    // since close() is refused while the bar is moving.
    void openBar() {
        bar().open();
        frames(kBarSlideFrames);
    }
    // Content coordinates of a point of the bar, from its centre.
    platform::Point onBar(float dx, float dy = 0) { return bar().visual()->localToContent(dx, dy); }
    // Needs a bar on screen, open or still sliding away, because the point is worked out from its
    // visual, which is null once the bar is gone.
    void tapBar(float dx, float dy = 0) {
        auto p = onBar(dx, dy);
        tap(p.x, p.y);
    }
    // Slots count from 1 as in page(), while the positions array counts from 0.
    void tapSlot(int slot) { tapBar(InventoryBarView::kIconPositions[static_cast<size_t>(slot - 1)]); }
    // The items of the page's icons with their slots, "i7@1".
    std::vector<std::string> page() {
        std::vector<std::string> out;
        for (const auto& icon : bar().icons()) out.push_back(icon.item + "@" + std::to_string(icon.index));
        return out;
    }
    std::optional<std::string> selection() { return inventory().getCurrentlySelectedItem(); }
};

TEST(InventoryBar, ClosedItIgnoresTheManagersCallsAndHasNothingOnScreen) {
    BarGame g(barOptions(3));
    // The items are there so that a closed bar would have something to show if one of these calls
    // built its page.
    g.give({"i1", "i2"});
    g.bar().refresh();
    g.bar().selectItem("i1");
    g.bar().update();
    g.bar().close();
    g.frames(2);
    EXPECT_FALSE(g.bar().isOpen());
    EXPECT_EQ(g.bar().visual(), nullptr);
    EXPECT_TRUE(g.bar().icons().empty());
    EXPECT_EQ(g.bar().getExamineImages(), nullptr);
    EXPECT_EQ(g.selection(), std::nullopt);
}

TEST(InventoryBar, OpensBySlidingUpAndClosesBySlidingDownOrAtOnce) {
    BarGame g(barOptions(2));
    g.give({"i1", "i2"});
    // open() is called directly, not openBar(), so that the first position and the sliding state
    // can be seen before a frame has run.
    g.bar().open();
    // Kept in a variable because bar().visual() turns null after closing, and removed() is asked
    // of this object later.
    auto visual = g.bar().visual();
    ASSERT_NE(visual, nullptr);
    EXPECT_FLOAT_EQ(visual->x(), 240);
    EXPECT_FLOAT_EQ(visual->y(), kClosedY) << "starts just below the screen";
    EXPECT_TRUE(g.bar().isOpen());
    EXPECT_TRUE(g.bar().isSliding());
    EXPECT_EQ(g.sounds(), std::vector<std::string>{"inventoryOpen"});
    // Four frames are about 67 ms of the 150 ms slide, so the bar has to be between its two ends.
    g.frames(4);
    EXPECT_LT(visual->y(), kClosedY);
    EXPECT_GT(visual->y(), kOpenY);
    g.bar().close(true);  // refused while sliding
    EXPECT_TRUE(g.bar().isOpen());
    g.frames(kBarSlideFrames);
    EXPECT_FALSE(g.bar().isSliding());
    EXPECT_FLOAT_EQ(visual->y(), kOpenY);
    // The item given last takes slot 1.
    EXPECT_EQ(g.page(), (std::vector<std::string>{"i2@1", "i1@2"}));

    // The bar takes the touches that land on it; the room behind gets none.
    auto p = g.onBar(-135, 18);  // between the first icon and the previous button
    auto hits = g.rt().display().hitTest(p.x, p.y, "touch");
    ASSERT_FALSE(hits.empty());
    // The first hit is the topmost object. This point has no icon or button on it, so the bar's
    // own picture must be the one to receive the touch.
    EXPECT_EQ(hits.front(), g.bar().barImage());

    g.tapSlot(1);
    ASSERT_EQ(g.selection(), "i2");
    // Closing has two stages: the selection, its message and the open state go in this call, while
    // the visual and the icons stay until the slide is over.
    g.bar().close();
    EXPECT_EQ(g.selection(), std::nullopt) << "the selection goes with the bar";
    EXPECT_EQ(g.message(), std::nullopt);
    EXPECT_FALSE(g.bar().isOpen());
    EXPECT_TRUE(g.bar().isSliding());
    g.tapSlot(1);  // the icons answer nothing while the bar slides away
    EXPECT_EQ(g.selection(), std::nullopt);
    g.bar().open();  // refused while sliding
    EXPECT_FALSE(g.bar().isOpen());
    g.frames(kBarSlideFrames);
    EXPECT_FALSE(g.bar().isSliding());
    EXPECT_EQ(g.bar().visual(), nullptr);
    EXPECT_TRUE(visual->removed());
    EXPECT_TRUE(g.bar().icons().empty());
    EXPECT_EQ(g.sounds().back(), "inventoryClose");

    g.openBar();
    ASSERT_TRUE(g.bar().isOpen());
    // The bar is at rest here, so close(true) is accepted and skips the slide, unlike the same
    // call earlier in the test.
    g.bar().close(true);
    EXPECT_EQ(g.bar().visual(), nullptr) << "an immediate close leaves nothing to slide";
    EXPECT_FALSE(g.bar().isSliding());
}

TEST(InventoryBar, OnALetterboxedScreenItRestsOnTheScreensEdgeNotTheContents) {
    BarGame g(barOptions(
        1, barSettings({{"bar", {{"path", "bar.png"}, {"width", 340}, {"height", 50}, {"yOffset", -3}}}})));
    // A 480 by 320 content area doubled fills 960 by 640 of the screen. The 160 pixels left over
    // split into 80 above and 80 below, or 40 content units each.
    g.rt().content().fit(960, 800);  // 40 units of screen below the content area
    // The screen starts above the content, so its origin is negative there; the strip below is
    // equally high.
    const float below = -g.rt().content().screenOriginY();
    ASSERT_FLOAT_EQ(below, 40);
    g.openBar();
    // 320 + 40 - 25 - 3 = 332: the bar stands on the screen's edge and the configured offset then
    // lifts it by 3.
    EXPECT_FLOAT_EQ(g.bar().visual()->y(), 320 + below - kBarHeight / 2 - 3);
}

TEST(InventoryBar, WithoutItsSettingsTheBarStaysClosed) {
    Options o = barOptions(1);
    // Only the view settings are dropped; the item definitions remain, so the missing settings
    // alone keep the bar from opening.
    o.config = json::object();
    BarGame g(o);
    g.give({"i1"});
    g.bar().open();
    g.frames(2);
    EXPECT_FALSE(g.bar().isOpen());
    EXPECT_EQ(g.bar().visual(), nullptr);
}

TEST(InventoryBar, PicturesNamedByDataStayInsideTheirFolders) {
    // One path climbs out with "..", the other is absolute. Neither may become a picture when the
    // item is touched.
    json escape = json::array({{{"file", "../../../config"}}, {{"file", "/etc/hostname"}}});
    Options o = barOptions(
        0, barSettings({{"bar", {{"path", "../buttons/next.png"}, {"width", 340}, {"height", 50}}}}),
        {{"letter", item({{"examine", escape}})}});
    BarGame g(o);
    g.give({"letter"});
    g.openBar();
    ASSERT_TRUE(g.bar().isOpen());
    // The bar still opens without its picture, and the next check finds it at the usual height, so
    // the configured size holds for the rectangle too.
    EXPECT_EQ(g.bar().barImage()->kind(), platform::ObjectKind::Rect) << "a plain stand-in for the bar";
    EXPECT_FLOAT_EQ(g.bar().visual()->y(), kOpenY);
    g.tapSlot(1);
    // The examine list has two entries, yet no picture appears and none is left among the floating
    // objects.
    EXPECT_EQ(g.bar().examineImage(), nullptr);
    EXPECT_TRUE(Callbacks::Game_GetFloatingDisplayObjects().empty());
}

TEST(InventoryBar, PagesHoldSixIconsAndTheButtonsLightOnlyWhereTheyLead) {
    // Thirteen items are defined but only seven are given at first; the rest are added at the end
    // to move the page count.
    BarGame g(barOptions(13));
    std::vector<std::string> all;
    for (int k = 1; k <= 7; ++k) all.push_back("i" + std::to_string(k));
    g.give(all);  // shown newest first: i7 .. i1
    g.openBar();
    // Seven items at six to a page round up to two pages.
    EXPECT_EQ(g.bar().totalPages(), 2);
    EXPECT_EQ(g.page(), (std::vector<std::string>{"i7@1", "i6@2", "i5@3", "i4@4", "i3@5", "i2@6"}));
    for (const auto& icon : g.bar().icons()) {
        EXPECT_FLOAT_EQ(icon.image->x(),
                        InventoryBarView::kIconPositions[static_cast<size_t>(icon.index - 1)]);
        EXPECT_FLOAT_EQ(icon.image->width(), 16) << "the sheet's frame size";
    }
    EXPECT_TRUE(g.bar().isNextLit());
    EXPECT_FALSE(g.bar().isPreviousLit());

    g.tapBar(-InventoryBarView::kButtonX);  // unlit: nothing
    EXPECT_EQ(g.bar().currentPage(), 1);
    g.tapBar(InventoryBarView::kButtonX);
    EXPECT_EQ(g.bar().currentPage(), 2);
    EXPECT_EQ(g.sounds().back(), "inventoryChangePage");
    ASSERT_EQ(g.page(), std::vector<std::string>{"i1@1"});
    // The first slot of page two is in the same place as on page one, so a lone icon is not
    // centred.
    EXPECT_FLOAT_EQ(g.bar().icons().front().image->x(), -112);
    EXPECT_TRUE(g.bar().isPreviousLit());
    EXPECT_FALSE(g.bar().isNextLit());
    g.tapBar(InventoryBarView::kButtonX);
    EXPECT_EQ(g.bar().currentPage(), 2) << "the last page has nowhere further to go";

    // A press that began on the button and ends off it still turns the page.
    auto p = g.onBar(-InventoryBarView::kButtonX);
    // The lift is 40 across and 100 above the button's centre. The button that took the press must
    // still get the end of the touch.
    g.touch("began", p.x, p.y);
    g.frames(1);
    g.touch("ended", p.x + 40, p.y - 100);
    g.frames(1);
    EXPECT_EQ(g.bar().currentPage(), 1);

    // The total follows each item given while the bar is open: 12 / 6 is exactly 2, and the
    // thirteenth starts a third page.
    for (int k = 8; k <= 12; ++k) g.give({"i" + std::to_string(k)});
    EXPECT_EQ(g.bar().totalPages(), 2) << "twelve items fill two pages";
    g.give({"i13"});
    EXPECT_EQ(g.bar().totalPages(), 3);
}

TEST(InventoryBar, AnItemWithoutADefinitionLeavesItsSlotEmpty) {
    BarGame g(barOptions(2));
    g.give({"i1", "ghost", "i2"});  // shown i2, ghost, i1
    g.openBar();
    // The undefined item still uses up slot 2, so i1 stays in slot 3 instead of moving up.
    EXPECT_EQ(g.page(), (std::vector<std::string>{"i2@1", "i1@3"}));
}

TEST(InventoryBar, TheNamePlateIsTheNameWidenedByAFifthWithinItsBounds) {
    struct Case {
        float text, min, max, plate;
    };
    // The width is the text times 1.2, held between the bounds: 200 gives 240, 400 would give 480
    // and is cut to 350, and 100 gives 120 and is raised to 200. In the last case the minimum lies
    // above the maximum, and the minimum wins.
    for (auto c : {Case{100, 200, 350, 200}, Case{400, 200, 350, 350}, Case{200, 200, 350, 240},
                   Case{0, 200, 350, 200}, Case{250, 300, 200, 300}})
        EXPECT_FLOAT_EQ(InventoryBarView::namePlateWidth(c.text, c.min, c.max), c.plate)
            << c.text << " within " << c.min << ".." << c.max;

    // On screen, with the bounds start-up fills in.
    json more{{"short", item({{"name", "Short"}, {"frame", 1}})},
              {"middle", item({{"name", "Middle"}, {"frame", 2}})},
              {"long", item({{"name", "Long"}, {"frame", 3}})}};
    Options o =
        barOptions(0, barSettings({{"itemName", {{"offsetY", 4}, {"back", {{"height", 20}}}}}}), more);
    // The three texts are chosen to land below the minimum, between the bounds and above the
    // maximum. Their ids are given in that order and so appear reversed, with the long one in slot
    // 1.
    o.strings["Short"] = "Key";
    o.strings["Middle"] = "A rusty iron key with a ribbon";
    o.strings["Long"] = std::string(120, 'W');
    BarGame g(o);
    g.give({"short", "middle", "long"});  // shown long, middle, short
    g.openBar();
    for (int slot = 1; slot <= 3; ++slot) {
        g.tapSlot(slot);
        ASSERT_NE(g.bar().namePlate(), nullptr);
        auto text = g.bar().namePlateText();
        auto back = g.bar().namePlateBack();
        ASSERT_TRUE(text && back);
        const float width = text->width();
        // The long name is held to the maximum, the short one raised to the minimum.
        float want = slot == 1 ? 350 : slot == 3 ? 200 : width * 1.2f;
        // The middle text has to fall between the bounds, or its case would repeat one of the
        // other two. A change of font could move it out, and these asserts would then say so.
        if (slot == 2) {
            ASSERT_GT(want, 200) << "a name between the bounds";
            ASSERT_LT(want, 350) << "a name between the bounds";
        }
        EXPECT_FLOAT_EQ(back->width(), want) << "a text of " << width;
        EXPECT_FLOAT_EQ(back->height(), 20);
        // The plate is placed by its height and the offset: -1.8 * 20 + 4 = -32, above the bar's
        // centre.
        EXPECT_FLOAT_EQ(g.bar().namePlate()->y(), -1.8f * 20 + 4);
        EXPECT_FLOAT_EQ(g.bar().namePlate()->x(), 0);
        g.tapSlot(slot);  // deselects before the next
        EXPECT_EQ(g.bar().namePlate(), nullptr);
    }
}

TEST(InventoryBar, TouchingIconsSelectsDescribesAndDeselects) {
    BarGame g(barOptions(3));
    g.give({"i1", "i2", "i3"});  // shown i3, i2, i1
    g.openBar();
    g.tapSlot(2);
    EXPECT_EQ(g.selection(), "i2");
    ASSERT_NE(g.bar().highlight(), nullptr);
    // Slot 2 is index 1 of the positions, and the highlight is centred on the icon it marks.
    EXPECT_FLOAT_EQ(g.bar().highlight()->x(), InventoryBarView::kIconPositions[1]);
    EXPECT_FLOAT_EQ(g.bar().highlight()->width(), 37);
    EXPECT_EQ(g.bar().namePlateText()->text(), "Thing 2");
    EXPECT_EQ(g.message(), "Item_I2_Description");
    ASSERT_NE(g.game->getHud()->messageIcon(), nullptr) << "the item's icon beside its description";
    EXPECT_EQ(g.sounds().back(), "inventorySelectItem");

    g.tapSlot(1);  // another item: selected instead
    EXPECT_EQ(g.selection(), "i3");
    EXPECT_FLOAT_EQ(g.bar().highlight()->x(), InventoryBarView::kIconPositions[0]);
    EXPECT_EQ(g.message(), "Item_I3_Description");

    g.tapSlot(1);  // the selected item again: deselected outside examine mode
    EXPECT_EQ(g.selection(), std::nullopt);
    EXPECT_EQ(g.bar().highlight(), nullptr);
    EXPECT_EQ(g.bar().namePlate(), nullptr);
    EXPECT_EQ(g.message(), std::nullopt);

    // The manager's request selects an item of the page, and only that.
    Callbacks::Inventory_SelectItem("i1");
    EXPECT_EQ(g.selection(), "i1");
    EXPECT_FLOAT_EQ(g.bar().highlight()->x(), InventoryBarView::kIconPositions[2]);
    // An id that has no icon on the page leaves the current selection as it was.
    Callbacks::Inventory_SelectItem("nowhere");
    EXPECT_EQ(g.selection(), "i1");
}

TEST(InventoryBar, InExamineModeTheSelectedItemIsExaminedAndTheBarCloses) {
    // The first picture sets its own size. The second gives none, so it must come out at the 50 by
    // 30 of its file.
    json pictures = json::array({{{"file", "still.png"}, {"width", 80}, {"height", 60}},
                                 {{"file", "loose.png"}, {"canBeDragged", true}}});
    // "twin" carries the same name as "map" on purpose: whether an item is the selected one must
    // be decided by its id, or touching the map after the twin would count as touching the twin
    // again.
    json more{{"map", item({{"name", "Map"}, {"frame", 2}, {"examine", pictures}})},
              {"twin", item({{"name", "Map"}, {"frame", 3}})}};
    BarGame g(barOptions(1, barSettings({{"examineItems", true}}), more));
    g.give({"map", "twin", "i1"});  // shown i1, twin, map
    g.openBar();
    EXPECT_EQ(g.inventory().getCurrentMode(), Inventory::Mode::Examine);
    g.tapSlot(2);
    EXPECT_EQ(g.selection(), "twin");
    g.tapSlot(2);  // examine mode: the selected item again is examined; "twin" has no pictures
    // The bar closes even though "twin" has nothing to show.
    EXPECT_FALSE(g.bar().isOpen());
    g.frames(kBarSlideFrames);
    EXPECT_EQ(g.bar().examineImage(), nullptr);

    g.openBar();
    g.tapSlot(2);
    g.tapSlot(3);  // the same name, another item: selected, and its pictures shown
    EXPECT_FALSE(g.bar().isOpen()) << "pictures close the bar";
    auto floating = Callbacks::Game_GetFloatingDisplayObjects();
    ASSERT_EQ(floating.size(), 2u);
    for (const auto& picture : floating) {
        EXPECT_EQ(picture->parent(), &g.rt().display().stage());
        // Several pictures are scattered around the centre, by up to 25 units on each axis, so the
        // checks allow a range and ask only that the offset be whole.
        EXPECT_LE(std::abs(picture->x() - kCx), 25);
        EXPECT_LE(std::abs(picture->y() - kCy), 25);
        EXPECT_FLOAT_EQ(picture->x(), std::round(picture->x())) << "a whole number of units off";
    }
    EXPECT_FLOAT_EQ(floating[0]->width(), 80);
    EXPECT_FLOAT_EQ(floating[1]->width(), 50) << "its own size";
    // Of several pictures, the last one is reported as the examine image.
    EXPECT_EQ(g.bar().examineImage(), floating[1]);
}

TEST(InventoryBar, ExaminePicturesMoveWithinTheirMarginsAndGoWhenTapped) {
    json loose =
        json::array({{{"file", "loose.png"}, {"width", 80}, {"height", 60}, {"canBeDragged", true}}});
    json still = json::array({{{"file", "still.png"}, {"width", 80}, {"height", 60}}});
    json more{{"loose", item({{"examine", loose}})},
              {"still", item({{"name", "Other"}, {"examine", still}})}};
    BarGame g(barOptions(0, barSettings(), more));
    g.give({"still", "loose"});  // shown loose, still
    g.openBar();
    g.tapSlot(1);
    auto picture = g.bar().examineImage();
    ASSERT_NE(picture, nullptr);
    EXPECT_FLOAT_EQ(picture->x(), kCx) << "a single picture is not scattered";
    g.tap(kCx, kCy);  // before it listens: the touch that asked for it must not end it
    EXPECT_FALSE(picture->removed());
    // A new picture ignores touches for a short while; after these frames it listens.
    g.frames(8);

    // The drag asks for 400 units to the left, to x -160, but a quarter of the 80 wide picture is
    // as far as its centre may leave the screen, which stops it at -20.
    g.drag(kCx, kCy, kCx - 400, kCy + 10, 4);
    EXPECT_FLOAT_EQ(picture->x(), -20) << "a quarter of its width beyond the left edge";
    EXPECT_FLOAT_EQ(picture->y(), kCy + 10);
    EXPECT_FLOAT_EQ(picture->alpha(), 1) << "back to opaque once let go";
    EXPECT_FALSE(picture->removed());
    // The picture now reaches from -60 to 20 across, so x 0 still lands on it. The drag overshoots
    // on both axes and is held at 480 + 80 / 4 = 500 and at -60 / 4 = -15.
    g.drag(0, kCy + 10, 480 + 400, -400, 4);
    EXPECT_FLOAT_EQ(picture->x(), 480 + 20);
    EXPECT_FLOAT_EQ(picture->y(), -15);
    // Centred at 500, -15 the picture covers 460 to 540 across and -45 to 15 down, so this point
    // on the visible part hits it.
    g.tap(480 + 10, 0);
    EXPECT_TRUE(picture->removed());
    EXPECT_EQ(g.bar().examineImage(), nullptr);

    // One that cannot move goes at the end of the touch; what lies beneath hears nothing of it.
    g.openBar();
    g.tapSlot(2);
    auto fixed = g.bar().examineImage();
    ASSERT_NE(fixed, nullptr);
    g.frames(8);
    g.touch("began", kCx, kCy);
    g.frames(1);
    g.touch("moved", kCx - 100, kCy);
    g.frames(1);
    EXPECT_FLOAT_EQ(fixed->x(), kCx);
    // The touch ends 100 units from where it began and still dismisses the picture: without
    // dragging, the distance moved makes no difference.
    g.touch("ended", kCx - 100, kCy);
    EXPECT_TRUE(g.game->layers().isMarkedForRemoval(fixed));
    EXPECT_FALSE(fixed->removed()) << "marked, taken away by the next frame";
    g.frames(1);
    EXPECT_TRUE(fixed->removed());
}

TEST(InventoryBar, AFullScreenPictureClosesTheInventory) {
    json pictures = json::array({{{"file", "still.png"}, {"isFullScreen", true}}});
    BarGame g(barOptions(0, barSettings(), {{"poster", item({{"examine", pictures}})}}));
    g.give({"poster"});
    g.open();  // the overlay, which the picture closes
    g.openBar();
    // Opening wrote to the log as well. Clearing it here leaves only what the touch on the poster
    // causes.
    g.log.clear();
    g.tapSlot(1);
    EXPECT_NE(g.bar().examineImage(), nullptr);
    EXPECT_FALSE(g.inventory().isOpen());
    // Exactly one closing event is expected, with no second one from the bar closing along with
    // the overlay.
    EXPECT_EQ(g.only("onInventory"), std::vector<std::string>{"onInventoryClosed"});
}

TEST(InventoryBar, TheCombineSwitchCombinesTheSelectionWithTheTouchedItem) {
    json more{
        {"magnet",
         item({{"name", "Magnet"}, {"frame", 1}, {"combine", {{{"with", "twine"}, {"create", "rig"}}}}})},
        {"twine", item({{"name", "Twine"}, {"frame", 2}})},
        {"rig", item({{"name", "Rig"}, {"frame", 3}})}};
    BarGame g(barOptions(1, barSettings({{"combineItems", true}, {"examineItems", true}}), more));
    g.give({"i1", "twine", "magnet"});  // shown magnet, twine, i1
    g.openBar();
    ASSERT_NE(g.bar().combineButton(), nullptr);
    EXPECT_FLOAT_EQ(g.bar().combineButton()->rotation(), -90);
    EXPECT_EQ(g.inventory().getCurrentMode(), Inventory::Mode::Examine);
    // The combine button sits straight above the next button, 40 units over the bar's centre line.
    g.tapBar(InventoryBarView::kButtonX, -40);
    EXPECT_TRUE(g.bar().isCombineOn());
    EXPECT_EQ(g.inventory().getCurrentMode(), Inventory::Mode::Combine);

    g.tapSlot(1);  // the magnet: only selected, there was nothing to combine it with
    EXPECT_EQ(g.held(), (std::vector<std::string>{"magnet", "twine", "i1"}));
    g.log.clear();
    g.tapSlot(2);  // the twine: the magnet is applied to it
    // Both ingredients are used up, and the rig, as the newest item, moves to the front.
    EXPECT_EQ(g.held(), (std::vector<std::string>{"rig", "i1"}));
    EXPECT_EQ(g.only("onItemCombine"), std::vector<std::string>{"onItemCombine"});
    // The page is rebuilt within the touch itself, so the new icons and the selection can be read
    // without running the slide again.
    EXPECT_EQ(g.page(), (std::vector<std::string>{"rig@1", "i1@2"}));
    EXPECT_EQ(g.selection(), "rig") << "what the combination made is selected";
    ASSERT_NE(g.bar().highlight(), nullptr);
    EXPECT_FLOAT_EQ(g.bar().highlight()->x(), InventoryBarView::kIconPositions[0]);

    g.tapSlot(2);  // no rule for the rig and i1: i1 is selected, nothing changes
    EXPECT_EQ(g.selection(), "i1");
    EXPECT_EQ(g.held(), (std::vector<std::string>{"rig", "i1"}));

    g.tapBar(InventoryBarView::kButtonX, -40);
    EXPECT_FALSE(g.bar().isCombineOn());
    EXPECT_EQ(g.inventory().getCurrentMode(), Inventory::Mode::None) << "examine mode does not come back";
}

TEST(InventoryBar, AddingAndRemovingWhileOpenRebuildsThePage) {
    Options o = barOptions(9);
    // Only this item has a pick-up line, needed for the message check near the end.
    o.items["i9"]["pickup"] = "Item_I9_OnPickup";
    BarGame g(o);
    g.give({"i1", "i2"});
    g.openBar();
    g.tapSlot(1);
    ASSERT_EQ(g.selection(), "i2");

    // Giving an item shifts the others one slot on, so a highlight kept at slot 1 would now mark
    // the wrong icon. The rebuild drops the selection together with its message.
    g.give({"i3"});
    EXPECT_EQ(g.page(), (std::vector<std::string>{"i3@1", "i2@2", "i1@3"}));
    EXPECT_EQ(g.selection(), std::nullopt) << "a rebuilt page starts unselected";
    EXPECT_EQ(g.bar().highlight(), nullptr);
    EXPECT_EQ(g.message(), std::nullopt);

    g.tapSlot(3);
    g.inventory().removeItem("i2");
    EXPECT_EQ(g.page(), (std::vector<std::string>{"i3@1", "i1@2"}));
    EXPECT_EQ(g.selection(), std::nullopt);

    // Past a page's worth, then back: the page that held the last items goes, and the bar with it.
    g.give({"i4", "i5", "i6", "i7", "i8"});
    g.tapBar(InventoryBarView::kButtonX);
    ASSERT_EQ(g.page(), std::vector<std::string>{"i1@1"});
    g.inventory().removeItem("i1");
    // Six items fit on one page, so the bar, which stood on page two, has to step back to one that
    // exists.
    EXPECT_EQ(g.bar().currentPage(), 1);
    EXPECT_EQ(g.bar().totalPages(), 1);
    EXPECT_EQ(g.page().size(), 6u);
    EXPECT_FALSE(g.bar().isNextLit());

    // A pick-up's line is not the bar's to take down when its page is rebuilt.
    ++g.now;
    // Picking up goes through the callback here and puts the item's pick-up line on the HUD. The
    // rebuild must leave that line alone, whereas earlier it removed a selected item's
    // description.
    Callbacks::Inventory_AddItem("i9");
    EXPECT_EQ(g.message(), "Item_I9_OnPickup");
    EXPECT_EQ(g.page().front(), "i9@1");

    g.inventory().removeAllItems();
    EXPECT_TRUE(g.page().empty());
    // An empty inventory has no pages at all, not one empty page.
    EXPECT_EQ(g.bar().totalPages(), 0);
}

}  // namespace
