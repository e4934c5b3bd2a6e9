// The content loader: image sheets built on request with the forced suffix, the image-size cache,
// the puzzle list per branch, the game's filters, and the sample game's own content.
#include <gtest/gtest.h>

#include <cstdlib>

#include "adventure/callbacks.h"
#include "adventure/elements/services.h"
#include "adventure/layout.h"
#include "adventure/managers/assets/core.h"
#include "adventure/managers/scene/core.h"
#include "adventure/managers/system/core.h"
#include "adventure/puzzle.h"
#include "adventure/scene.h"
#include "core_support.h"
#include "game/sampleScripts.h"
#include "platform/display/display.h"

using adventure::Assets;
using adventure::Callbacks;
using coretest::GameWorld;
using coretest::writeText;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// A world whose content data files are written before the game starts.
struct ContentWorld : GameWorld {
    // The game data goes to the base, but nothing starts yet. Write the content files first, then
    // call `begin()`.
    explicit ContentWorld(const json& gameData = json::object()) : GameWorld(json::object(), gameData) {}
    fs::path content() const { return engine.resources / "game/content"; }
    void data(const std::string& file, const json& value) {
        writeText(content() / "data" / file, value.dump());
    }
    // A picture of w by h pixels below the content's images folder.
    void picture(const std::string& path, int w, int h) {
        // Four bytes a pixel, all of the same value, since the tests look at sizes and not at
        // colours. The cast comes first so that the product is computed as `size_t` and not as
        // `int`.
        platform::PixelBuffer pixels{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4, 200), false};
        // The path may name a subfolder, as "a/only.png" does, and that must exist before the
        // picture is saved.
        fs::create_directories((content() / "images" / path).parent_path());
        // A failed ASSERT returns from this helper only. The failure is recorded, but the calling
        // test runs on.
        ASSERT_TRUE(platform::Display::savePixels(pixels, content() / "images" / path));
    }
    // Starts the game on the files written so far. The default registry leaves the scenes out; a
    // test that needs another manager set-up passes its own registry.
    ContentWorld& begin(adventure::ManagerRegistry registry = coretest::withoutScenes()) {
        start(std::move(registry));
        return *this;
    }
    // Valid after `begin()` only, as it dereferences the running game's manager.
    Assets& assets() { return *game->getManager<Assets>("assets"); }
};

TEST(ContentLoader, SheetFileNamesTakeTheForcedSuffixInPlaceOfTheirOwn) {
    struct Case {
        const char* path;
        const char* suffix;
        const char* file;
    };
    const Case cases[] = {
        {"icons.png", "", "icons.png"},
        {"icons.png", "@2x", "icons@2x.png"},
        {"icons.png", "@4x", "icons@4x.png"},
        {"icons@2x.png", "", "icons.png"},
        {"icons@4x.png", "@2x", "icons@2x.png"},
        {"icons@2x.png", "@4x", "icons@4x.png"},
        {"sub/icons@2x@4x.png", "@2x", "sub/icons@2x.png"},  // every suffix goes, not only the first
        {"icons", "@2x", "icons@2x"},                        // no extension: no dot added
        // Several dots: the name is the part before the first, the extension the part up to the
        // next, as image elements name their variants.
        {"icons@2x.min.png", "", "icons.min"},
        {"icons.min.png", "@4x", "icons@4x.min"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Assets::sheetFileName(c.path, c.suffix), c.file) << c.path << " with '" << c.suffix << "'";
}

TEST(ContentLoader, ImageSheetsAreBuiltAnewOnEveryRequestAndOutliveABranchChange) {
    ContentWorld w(json{{"default", json::object()}});
    w.picture("strip.png", 128, 32);
    w.picture("a/only.png", 64, 32);
    // The 128 pixel strip cut into frames of 32 gives 4. The picture of `onlyA` has room for 64 /
    // 16 = 4 frames, but its entry says 3, so the count shows whether `numFrames` is honoured.
    // Branch `b` defines `strip` again with another width, to tell the two entries apart.
    w.data("imagesheets.dat",
           {{"default", {{"strip", {{"path", "strip.png"}, {"width", 32}, {"height", 32}}}}},
            {"a", {{"onlyA", {{"path", "a/only.png"}, {"width", 16}, {"height", 32}, {"numFrames", 3}}}}},
            {"b", {{"strip", {{"path", "strip.png"}, {"width", 64}, {"height", 32}}}}}});
    w.begin();

    EXPECT_FALSE(Callbacks::Assets_GetImageSheet("onlyA")) << "not registered on the default branch";
    EXPECT_FALSE(Callbacks::Assets_GetImageSheet("unknown"));
    auto first = Callbacks::Assets_GetImageSheet("strip");
    auto second = Callbacks::Assets_GetImageSheet("strip");
    ASSERT_TRUE(first && second);
    // Different sheet objects for the same name: the loader does not share one between requests.
    EXPECT_NE(first->sheet, second->sheet);
    EXPECT_EQ(first->width, 32);
    EXPECT_EQ(second->height, 32);
    EXPECT_EQ(first->sheet->frameCount, 4);  // the entry is the sheet's layout

    Callbacks::Branch_Set("a");
    auto onlyA = Callbacks::Assets_GetImageSheet("onlyA");
    ASSERT_TRUE(onlyA);
    EXPECT_EQ(onlyA->sheet->frameCount, 3);
    // The order of branches matters: `a` must come before `b`, because `b` has no `onlyA` of its
    // own and can only answer for it with what `a` registered.
    Callbacks::Branch_Set("b");
    EXPECT_EQ(Callbacks::Assets_GetImageSheet("strip")->width, 64);  // the branch's entry wins
    onlyA = Callbacks::Assets_GetImageSheet("onlyA");
    ASSERT_TRUE(onlyA) << "an earlier branch's sheet stays registered";
    EXPECT_EQ(onlyA->width, 16);

    // Elements get their sheets from the loader.
    EXPECT_TRUE(adventure::defaultElementServices().imageSheet("strip"));
    EXPECT_FALSE(adventure::defaultElementServices().imageSheet("unknown"));
}

TEST(ContentLoader, ASheetIsBuiltFromItsImageWithTheForcedSuffix) {
    ContentWorld w(json{{"default", {{"display", {{"forcedSuffix", "@4x"}}}}}});
    // Only the name with the forced suffix exists. The engine picks "@2x" or plain variants by
    // itself at this window's scale, never "@4x", so only the right name builds.
    w.picture("icons@4x.png", 128, 64);
    w.data("imagesheets.dat", {{"default",
                                {{"icons", {{"path", "icons@2x.png"}, {"width", 32}, {"height", 32}}},
                                 {"outside", {{"path", "../data/icons.png"}, {"width", 32}, {"height", 32}}},
                                 {"noPath", {{"width", 32}}}}}});
    w.begin();
    auto icons = Callbacks::Assets_GetImageSheet("icons");
    ASSERT_TRUE(icons);
    // The frame size is the entry's own number and is not scaled by the suffix.
    EXPECT_EQ(icons->width, 32);
    EXPECT_FALSE(Callbacks::Assets_GetImageSheet("outside")) << "a path may not leave the images folder";
    EXPECT_FALSE(Callbacks::Assets_GetImageSheet("noPath"));
}

TEST(ContentLoader, PuzzlesAreTheDefaultListThenTheBranchsAppendedOnEveryBranchChange) {
    ContentWorld w(json{{"default", json::object()}});
    w.data("puzzles.dat",
           {{"default",
             {{{"id", "safe"}, {"name", "Safe"}, {"steps", {{{"type", "none"}}, {{"type", "flag"}}}}},
              {{"id", "door"}, {"name", "Door"}}}},
            {"b", {{{"id", "boat"}, {"name", "Boat"}, {"steps", {{{"type", "none"}}}}}}},
            {"c", "not a list"}});
    w.begin();
    // Pairs each id with its index, in list order. The index counts within the list a puzzle came
    // from, so `boat` is third on branch `b` and still has index 1.
    auto listed = [] {
        std::vector<std::pair<std::string, int>> out;
        for (const auto& p : Callbacks::Game_GetPuzzles())
            out.emplace_back(p->getID().get<std::string>(), p->getIndex());
        return out;
    };
    using List = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(listed(), (List{{"safe", 1}, {"door", 2}}));
    Callbacks::Branch_Set("b");
    EXPECT_EQ(listed(), (List{{"safe", 1}, {"door", 2}, {"boat", 1}}));
    // The record of `c` is a text where a list belongs. It adds nothing, and the puzzle that `b`
    // appended is gone again.
    Callbacks::Branch_Set("c");
    EXPECT_EQ(listed(), (List{{"safe", 1}, {"door", 2}}));
    Callbacks::Branch_Set("default");
    EXPECT_EQ(listed(), (List{{"safe", 1}, {"door", 2}})) << "the default list once, not twice";

    auto safe = Callbacks::Game_GetPuzzle("safe");
    ASSERT_TRUE(safe);
    EXPECT_EQ(safe->getName(), "Safe");
    // Both steps count, the one of type "none" included.
    EXPECT_EQ(safe->getTotalSteps(), 2u);
    EXPECT_EQ(Callbacks::Game_GetPuzzle("door")->getTotalSteps(), 0u) << "no steps is an empty list";
    // The game is back on the default branch, so the puzzle of `b` can no longer be found. A null
    // id finds nothing either.
    EXPECT_FALSE(Callbacks::Game_GetPuzzle("boat"));
    EXPECT_FALSE(Callbacks::Game_GetPuzzle(json()));
}

TEST(ContentLoader, TheSizeCacheIsReadFromTheResourcesAndWrittenOnlyOnTheSimulator) {
    ContentWorld w;
    const json stored = {{"game/content/a.png", {{"width", 10}, {"height", 20}}}};
    writeText(w.engine.resources / "sizes.brantocache", stored.dump());
    w.begin();
    EXPECT_EQ(Callbacks::Assets_GetCachedSize("game/content/a.png"), json({{"width", 10}, {"height", 20}}));
    // A path without an entry gives null, which callers can tell from a record with a size.
    EXPECT_EQ(Callbacks::Assets_GetCachedSize("unknown"), json());

    Callbacks::Assets_SetCachedSize("b.png", 3, 4);
    EXPECT_EQ(Callbacks::Assets_GetCachedSize("b.png"), json({{"width", 3}, {"height", 4}}));
    EXPECT_FALSE(fs::exists(w.docs() / "sizes.brantocache")) << "a device keeps the cache in memory";

    // Switched on only now, so the check above saw the same call without the simulator. The next
    // stored size writes the file.
    w.game->getManager<adventure::System>("system")->setSimulator(true);
    Callbacks::Assets_SetCachedSize("b.png", 5, 6);
    json written = json::parse(coretest::readText(w.docs() / "sizes.brantocache"), nullptr, false);
    // The size of "b.png" is the second one, 5 by 6: storing a known path replaces its entry.
    EXPECT_EQ(written, json({{"game/content/a.png", {{"width", 10}, {"height", 20}}},
                             {"b.png", {{"width", 5}, {"height", 6}}}}))
        << "the whole cache, the shipped entries included";
    for (const auto& entry : fs::directory_iterator(w.docs()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();

    // A write that cannot land (a folder in the file's place) leaves nothing half-made behind.
    fs::remove(w.docs() / "sizes.brantocache");
    // A folder of that name makes the write fail. The file has to be removed first, or the folder
    // could not be created.
    fs::create_directories(w.docs() / "sizes.brantocache");
    Callbacks::Assets_SetCachedSize("c.png", 1, 1);
    // The failed write does not cost the entry in memory.
    EXPECT_EQ(Callbacks::Assets_GetCachedSize("c.png"), json({{"width", 1}, {"height", 1}}));
    EXPECT_TRUE(fs::is_directory(w.docs() / "sizes.brantocache"));
    for (const auto& entry : fs::directory_iterator(w.docs()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST(ContentLoader, ACorruptSizeCacheReadsAsEmpty) {
    struct Case {
        const char* text;
        json kept;
    };
    // The first three texts are cut short or no record at all, and nothing of them is kept. The
    // last one is judged entry by entry: "a.png" stays, while a list and a width given as text are
    // dropped.
    const Case cases[] = {
        {R"({"a.png": {"width": 1,)", json::object()},
        {"[1, 2]", json::object()},
        {R"("text")", json::object()},
        {R"({"a.png": {"width": 1, "height": 2}, "b.png": [1, 2], "c.png": {"width": "1", "height": 2}})",
         {{"a.png", {{"width", 1}, {"height", 2}}}}},
    };
    for (const Case& c : cases) {
        ContentWorld w;
        writeText(w.engine.resources / "sizes.brantocache", c.text);
        w.begin();
        // `kept` has no entry for the unreadable texts, so the expected value falls back to null,
        // the cache's answer for an unknown path.
        EXPECT_EQ(w.assets().getCachedSize("a.png"), c.kept.value("a.png", json())) << c.text;
        EXPECT_EQ(w.assets().getCachedSize("b.png"), json()) << c.text;
        EXPECT_EQ(w.assets().getCachedSize("c.png"), json()) << c.text;
        Callbacks::Assets_SetCachedSize("d.png", 1, 2);  // a cache read as empty still takes sizes
        EXPECT_EQ(w.assets().getCachedSize("d.png"), json({{"width", 1}, {"height", 2}})) << c.text;
    }
}

TEST(ContentLoader, ImageElementsAskTheCacheBeforeMeasuring) {
    ContentWorld w;
    w.picture("scene/pic.png", 40, 30);
    w.begin();
    // Each call builds a new layout, so its image element has to ask for its size again.
    auto build = [&] {
        return std::make_unique<adventure::Layout>(
            json::array({{{"name", "pic"}, {"visual", {{"type", "image"}, {"path", "pic.png"}}}}}),
            "game/content/images/scene", platform::BaseDir::Resource, nullptr);
    };
    auto measured = build();
    ASSERT_TRUE(measured->getElement("pic")->getVisual());
    // Measuring also stores the size, under the layout's folder joined with the element's path.
    EXPECT_EQ(Callbacks::Assets_GetCachedSize("game/content/images/scene/pic.png"),
              json({{"width", 40}, {"height", 30}}));
    // A size that the 40 by 30 file does not have, so an element of 8 by 6 can only have got it
    // from the cache.
    Callbacks::Assets_SetCachedSize("game/content/images/scene/pic.png", 8, 6);
    auto cached = build();
    EXPECT_FLOAT_EQ(cached->getElement("pic")->getVisual()->width(), 8);
    EXPECT_FLOAT_EQ(cached->getElement("pic")->getVisual()->height(), 6);
}

TEST(ContentLoader, FiltersAreDefinedOnceWhereShadersRun) {
    const json soft = {{"category", "filter"},
                       {"name", "soft"},
                       {"language", "glsl"},
                       {"graph",
                        {{"nodes", {{"blur", {{"effect", "filter.blurGaussian"}, {"input1", "paint1"}}}}},
                         {"output", "blur"}}}};
    for (bool shaders : {true, false}) {
        ContentWorld w;
        // One filter has its file, one has none and one tries to leave the folder. The first must
        // load in spite of its neighbours and of the other keys, whose values have different
        // shapes.
        w.data("assets.dat",
               {{"filters", {"soft", "missing", "../escape"}}, {"voice", {{"x", 1}}}, {"videos", 3}});
        writeText(w.engine.resources / "game/resources/filters/soft.json", soft.dump());
        auto registry = coretest::withoutScenes();
        // Replaces the system manager's factory, because shader support must be set before the
        // loader defines the filters while the game starts; after `begin()` it would be too late.
        registry.add("system", [shaders](adventure::Game& g) {
            auto system = std::make_unique<adventure::System>(g);
            system->setShadersSupported(shaders);
            return system;
        });
        w.begin(std::move(registry));
        // The effect's name is its category and name joined by a dot. It exists exactly in the run
        // with shaders.
        EXPECT_EQ(w.rt().display().effects().stages("filter.soft", json::object()).has_value(), shaders);
        EXPECT_FALSE(w.rt().display().effects().stages("filter.missing", json::object()));
    }
}

TEST(ContentLoader, TheSampleGameHasItsIconsPuzzlesAndFilter) {
    // The environment variable points the test at other resources; unset or empty, it falls back
    // to the sample path built in.
    const char* env = std::getenv("ADVENTURE_RESOURCES");
    testsupport::Headless engine{960, 640, env && *env ? env : std::filesystem::path(ADVENTURE_SAMPLE_RESOURCES)};
    auto game = std::make_unique<adventure::Game>(*engine.rt);
    auto icons = Callbacks::Assets_GetImageSheet("inventoryIcons");
    ASSERT_TRUE(icons) << "the icon strip is missing from the build's resources";
    // A lower bound, so that icons can be added to the strip without touching this test.
    EXPECT_GE(icons->sheet->frameCount, 8);
    EXPECT_EQ(icons->width, 64);
    EXPECT_EQ(icons->height, 64);
    EXPECT_GE(Callbacks::Game_GetPuzzles().size(), 1u);

    // The scripts are registered before the change of scene, so that the attic finds its own when
    // it is built.
    sample::registerSceneScripts(game->getManager<adventure::SceneManager>("scene")->scripts());
    game->changeScene("attic", 0.0);
    // A few frames for the scene change to take place before the current scene is asked for its
    // light.
    for (int i = 0; i < 5; ++i) engine.rt->step();
    auto light = game->getCurrentScene()->getElement("light");
    ASSERT_TRUE(light && light->getVisual());
    EXPECT_EQ(light->getVisual()->effect(), "filter.blurWobble");
    EXPECT_TRUE(engine.display().effects().stages("filter.blurWobble", json::object()));
    // Ends the game while the runtime it refers to still exists. `light` belongs to the game's
    // scene and must not be used after this.
    game.reset();
}

}  // namespace
