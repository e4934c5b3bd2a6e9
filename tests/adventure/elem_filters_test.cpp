// The game's named shader filters (`game.filters`) on display objects, the global one on every
// picture a room builds, and the layout record's endless fade.
#include <gtest/gtest.h>

#include <filesystem>

#include "adventure/elements/element.h"
#include "adventure/utils.h"
#include "elem_support.h"
#include "platform/display/display.h"
#include "scene_game_support.h"

namespace {

using adventure::Utils;
using nlohmann::json;

// One filter comes with parameters and the other with a name only, so the tests cover both forms.
const json kFilters = {{"global", {{"name", "filter.wobble"}, {"params", {{"amplitude", 3}}}}},
                       {"soft", {{"name", "filter.blurGaussian"}}}};

// The filters sit under `default` in the game's data, and the tests write the result out as
// game.dat.
json gameData() { return {{"default", {{"filters", kFilters}}}}; }

// Saves a 4 by 4 picture of opaque white: 16 pixels of four bytes, 64 in all, each 255. The folder
// is made first. A failed save ends only this function, since the assertion just returns from it;
// the calling test is marked as failed but goes on.
void writePicture(const std::filesystem::path& file) {
    platform::PixelBuffer px;
    px.width = px.height = 4, px.premultiplied = false;
    px.rgba.assign(4 * 4 * 4, 255);
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(platform::Display::savePixels(px, file)) << file;
}

TEST(Filters, NamedFiltersGoOnFilledObjectsOnly) {
    scenetest::GameScenes g(json::object(), {{"game/content/data/game.dat", gameData()}});
    auto& display = g.rt().display();
    auto rect = display.newRect(nullptr, 0, 0, 10, 10);
    auto group = display.newGroup(nullptr);

    Utils::applyNamedFilter(rect, "missing");
    EXPECT_FALSE(rect->hasEffect()) << "a name the configuration lacks changes nothing";
    Utils::applyNamedFilter(group, "global");
    EXPECT_FALSE(group->hasEffect()) << "a group has no fill to take it";

    Utils::applyGlobalFilter(rect);
    EXPECT_EQ(rect->effect(), "filter.wobble");
    EXPECT_EQ(rect->effectParams().value("amplitude", 0.0), 3.0);
    // The second filter takes the place of the first; the two are not combined.
    Utils::applyNamedFilter(rect, "soft");
    EXPECT_EQ(rect->effect(), "filter.blurGaussian");
    Utils::clearFilterFromObject(rect);
    EXPECT_FALSE(rect->hasEffect());

    Utils::applyFilterToObject(rect, json{{"params", {{"amplitude", 1}}}});
    EXPECT_FALSE(rect->hasEffect()) << "a filter without a name is none";
}

TEST(Filters, EveryPictureOfARoomTakesTheGlobalFilterAndShapesDoNot) {
    scenetest::GameScenes g(json::object(), {{"game/content/data/game.dat", gameData()}});
    auto folder = g.engine.resources / "game/content/layouts/game/room2";
    writePicture(folder / "wall.png");
    json records =
        json::array({{{"name", "wall"}, {"visual", {{"type", "image"}, {"path", "wall.png"}}}},
                     {{"name", "box"}, {"visual", {{"type", "shape"}, {"width", 8}, {"height", 8}}}}});
    // The layout and its picture must be on disk before the room is entered, as that is when its
    // elements are built.
    testsupport::writeText(folder / "scene.layout", records.dump());
    g.enter("room2");
    auto room = g.game->getCurrentScene();
    ASSERT_TRUE(room);
    auto wall = room->getElement("wall"), box = room->getElement("box");
    // Checks the elements and their display objects together, because the lines below dereference
    // them.
    ASSERT_TRUE(wall && wall->getVisual() && box && box->getVisual());
    EXPECT_EQ(wall->getVisual()->effect(), "filter.wobble");
    EXPECT_FALSE(box->getVisual()->hasEffect());
}

TEST(Filters, ARecordsFadeStartsWithItsTimeOrElseItsRange) {
    // One fade record with the range its alpha must keep to. The second case gives no alpha range
    // and is held to the full span from 0 to 1.
    struct Case {
        const char* what;
        json fade;
        float low, high;  // the alpha range the element must stay in once it has reached it
    };
    const std::vector<Case> cases = {
        {"time and range", {{"time", 200}, {"alphaRange", {{"min", 0.3}, {"max", 0.7}}}}, 0.3f, 0.7f},
        {"a time range instead", {{"timeRange", {{"min", 100}, {"max", 300}}}}, 0.f, 1.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        elemtest::Fixture f;
        auto layout = f.layout(
            json::array({{{"name", "glow"},
                          {"visual", {{"type", "shape"}, {"width", 8}, {"height", 8}, {"fade", c.fade}}}}}));
        auto glow = layout->getElement("glow");
        ASSERT_TRUE(glow && glow->getVisual());
        // The two start at the wrong ends, so the first sample replaces both.
        float lowest = 1, highest = 0;
        for (int i = 0; i < 120; ++i) {
            f.rt().step();
            // The 30 frames left out are 500 ms, longer than the first fade can take in either
            // case, 200 ms or at most 300. The other 90 frames are 1.5 seconds, time for several
            // fades.
            if (i < 30) continue;  // the first fade comes down from where the object started
            lowest = std::min(lowest, glow->getVisual()->alpha());
            highest = std::max(highest, glow->getVisual()->alpha());
        }
        EXPECT_GE(lowest, c.low - 1e-3f);
        EXPECT_LE(highest, c.high + 1e-3f);
        // A fade that stopped at one end would keep within its range too, so the samples must also
        // lie well apart.
        EXPECT_LT(lowest, highest - 0.2f) << "the element keeps fading";
    }
}

}  // namespace
