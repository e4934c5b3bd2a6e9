// The game's switch for WebP pictures, and the sample drawing its rooms from their WebP twins.
#include <gtest/gtest.h>

#include <cstdlib>

#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/managers/scene/core.h"
#include "core_support.h"
#include "game/sampleScripts.h"

using namespace adventure;
using coretest::GameWorld;
using coretest::json;

namespace {

// Only the JSON boolean true switches substitution on. The number 1 and the string "yes" count as
// off, just like false or a missing key.
TEST(WebpSwitch, StartUpSubstitutesOnlyWhenTheGameSectionAsksForIt) {
    struct Case {
        json useWebP;
        bool on;
    };
    for (const Case& c :
         {Case{true, true}, Case{false, false}, Case{nullptr, false}, Case{1, false}, Case{"yes", false}}) {
        SCOPED_TRACE(c.useWebP.dump());
        json game = json::object();
        // The null case leaves the key out altogether, so it tests a game section that says
        // nothing about WebP.
        if (!c.useWebP.is_null()) game["useWebP"] = c.useWebP;
        GameWorld world(json::object(), json{{"default", game}});
        world.start();
        EXPECT_EQ(world.rt().display().webpSubstitution(), c.on);
    }
}

TEST(WebpSwitch, TheSampleDrawsItsRoomsFromTheirTwins) {
    const char* built = std::getenv("ADVENTURE_RESOURCES");
    ASSERT_TRUE(built) << "the test environment names the build's resource folder";
    testsupport::Headless engine(960, 640, built);
    {
        // The inner block ends the game's life before that of the engine it was built on.
        Game game(*engine.rt);
        sample::registerSceneScripts(game.getManager<SceneManager>("scene")->scripts());
        ASSERT_TRUE(engine.display().webpSubstitution());
        const platform::WebpCache& cache = engine.display().webpCache();
        // Counted once the game exists, so the difference below covers the scene change alone.
        size_t before = cache.decodes();
        game.changeScene("start", 0.0);
        for (int i = 0; i < 2; ++i) engine.rt->step();
        ASSERT_EQ(Callbacks::Game_GetCurrentSceneAlias(), "start");
        EXPECT_EQ(cache.decodes(), before + 1) << "the street's room picture";
        std::filesystem::path twin = std::filesystem::path(built) / "game/content/images/sample/room1.webp";
        // A cache entry is keyed by resolved path and sampling together; the path built by hand
        // serves only when the lookup yields none.
        const auto* entry = cache.find(platform::WebpCache::keyFor(
            engine.rt->files()
                .pathFor("game/content/images/sample/room1.webp", platform::BaseDir::Resource)
                .value_or(twin),
            engine.display().defaults.sampling));
        ASSERT_TRUE(entry);
        // An unexpired texture means something still holds it after the two frames.
        EXPECT_FALSE(entry->texture.expired());
        EXPECT_EQ(entry->width, 570);
    }
}

}  // namespace
