// Components found by name: a missing name, or a component that fails while it is being set up,
// gives nothing, and the game goes on without it.
#include <gtest/gtest.h>

#include <stdexcept>

#include "adventure/callbacks.h"
#include "adventure/safeLookup.h"
#include "adventure/sceneScript.h"
#include "core_support.h"

using namespace adventure;
using coretest::GameWorld;

namespace {

// Counts the places where the part occurs. The search moves on by one character, so overlapping
// matches count too: "aa" occurs twice in "aaa".
size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(SafeLookup, AManagerThatFailsWhileSettingUpIsAbsentAndStartUpGoesOn) {
    GameWorld world;
    auto registry = coreManagerRegistry();
    registry.add("signup",
                 [](Game&) -> std::unique_ptr<Manager> { throw std::runtime_error("no sign-up service"); });
    // An int is not a std::exception, so it carries no message. The report for this manager is
    // therefore checked without a reason after it, unlike the one for signup.
    registry.add("pasteboard", [](Game&) -> std::unique_ptr<Manager> { throw 42; });
    ::testing::internal::CaptureStderr();
    Game& game = world.start(std::move(registry));
    std::string said = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(game.getManager("signup"), nullptr);
    EXPECT_EQ(game.getManager("pasteboard"), nullptr);
    // Everything after them was still loaded, and their facade answers nothing.
    EXPECT_NE(game.getManager("gameObjects"), nullptr);
    EXPECT_NE(game.getManager("photoAlbum"), nullptr);
    EXPECT_GE(world.indexOf("ready"), 0);
    // The facade call has no manager behind it now and must simply return.
    Callbacks::Pasteboard_Clear();
    EXPECT_EQ(count(said, "manager signup failed while being set up: no sign-up service"), 1u) << said;
    EXPECT_EQ(count(said, "manager pasteboard failed while being set up"), 1u) << said;
    // A manager that failed is not the same as one nobody registered, and start-up must not report
    // it as such.
    EXPECT_EQ(count(said, "no manager is registered as signup"), 0u) << said;
}

TEST(SafeLookup, SceneScriptsThatAreMissingOrFailGiveNoScriptAndAreSaidOnce) {
    struct Quiet : SceneScript {};
    SceneScriptRegistry scripts;
    scripts.add("rooms/good/scene", [] { return std::make_unique<Quiet>(); });
    scripts.add("rooms/bad/scene",
                []() -> std::unique_ptr<SceneScript> { throw std::logic_error("half built"); });
    // A name registered with an empty factory: calling it blindly would throw, yet the lookup has
    // to answer with no script.
    scripts.add("rooms/empty/scene", nullptr);
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(scripts.create("rooms/good/scene"));
    // The second round repeats the failures, so the count of 1 below proves that a known failure
    // is not reported again.
    for (int round = 0; round < 2; ++round) {
        EXPECT_FALSE(scripts.create("rooms/bad/scene"));
        EXPECT_FALSE(scripts.create("rooms/empty/scene"));
        EXPECT_FALSE(scripts.create("rooms/none/scene"));
    }
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(count(said, "scene script rooms/bad/scene failed while being set up: half built"), 1u) << said;
    EXPECT_EQ(count(said, "rooms/none"), 0u) << said;  // an unregistered scene simply has no script
}

TEST(SafeLookup, TheRuleItselfAnswersTheResultOrNothing) {
    // The caller owns this record of failures. Passing the same set to later lookups is what lets
    // a repeated failure stay quiet.
    std::set<std::string> said;
    EXPECT_EQ(safeLookup<std::unique_ptr<int>>(said, "plug-in", "ok", [] { return std::make_unique<int>(7); })
                  .
                  operator*(),
              7);
    EXPECT_FALSE(safeLookup<std::unique_ptr<int>>(said, "plug-in", "physics", []() -> std::unique_ptr<int> {
        throw std::runtime_error("not on this platform");
    }));
    // The lookup that succeeded left no entry; the one entry comes from the factory that threw.
    EXPECT_EQ(said.size(), 1u);
}

}  // namespace
