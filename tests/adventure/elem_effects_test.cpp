// Flashing, shaking, fading, scaling and the keyframe animation, on the virtual clock (1000/60 ms a
// frame) of a headless engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "adventure/elements/element.h"
#include "elem_support.h"

namespace {

using elemtest::Fixture;
using nlohmann::json;

// The length of one step of the virtual clock, about 16.7 ms. The tests use it as their tolerance,
// since a change can be seen only at the end of a step.
constexpr double kFrameMs = 1000.0 / 60;

// Builds a 20 by 20 shape record. Everything in `extra` goes into `visual`, so it can add keys
// such as `alpha` or `animation` and can also replace the size.
json square(const std::string& name, json extra = json::object()) {
    json visual = {{"type", "shape"}, {"width", 20}, {"height", 20}};
    visual.update(extra);
    return {{"name", name}, {"visual", visual}};
}

// Lets the engine run a number of frames. At 1000/60 ms each, 6 frames are 100 ms and 60 are one
// second.
void steps(Fixture& f, int frames) {
    for (int i = 0; i < frames; ++i) f.rt().step();
}

// Puts the keyframe file among the engine's resources. The tests call this before they build a
// layout, because the elements read their animation from it. The stream is a temporary, so the
// file is flushed and closed when the statement ends.
void writeAnimations(Fixture& f, const std::string& text) {
    auto file = f.engine.resources / "game/content/data/animations.dat";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

TEST(Flashing, AlternatesOnEveryTickWithoutIntervalAndStopsWhereItIs) {
    Fixture f;
    auto layout = f.layout(json::array({square("a", {{"alpha", 0.5}})}));
    auto a = layout->getElement("a");
    a->startFlashing();
    // Starting the flashing sets the alpha to 1 at once, whatever the record gave, here 0.5.
    EXPECT_FLOAT_EQ(a->getVisual()->alpha(), 1);
    // At no interval the flashing steps once a frame: it neither spins within a frame nor stalls.
    std::vector<float> seen;
    for (int i = 0; i < 4; ++i) f.rt().step(), seen.push_back(a->getVisual()->alpha());
    EXPECT_EQ(seen, (std::vector<float>{0.01f, 1, 0.01f, 1}));
    // The fifth step makes the object dim again, so the flashing is stopped at 0.01. Neither 1 nor
    // the record's 0.5 is put back afterwards.
    f.rt().step();
    a->stopFlashing();
    steps(f, 3);
    EXPECT_FLOAT_EQ(a->getVisual()->alpha(), 0.01f);
    EXPECT_FALSE(a->flashing());
}

TEST(Flashing, KeepsItsIntervalAndRestartsCleanly) {
    Fixture f;
    auto layout = f.layout(json::array({square("a")}));
    auto a = layout->getElement("a");
    // Counted beforehand because the engine may have timers of its own; only the difference tells
    // what the flashing added.
    size_t before = f.rt().timers().count();
    a->startFlashing(100);
    a->startFlashing(100);  // the second replaces the first rather than running beside it
    EXPECT_EQ(f.rt().timers().count(), before + 1);
    double start = f.rt().clock().now();
    std::vector<std::pair<double, float>> changes;  // elapsed ms, alpha
    float last = a->getVisual()->alpha();
    // 30 frames are 500 ms, room for the changes at 100, 200, 300 and 400 ms. The one due at 500
    // ms falls on the very end, hence the demand for at least four.
    for (int i = 0; i < 30; ++i) {
        f.rt().step();
        if (a->getVisual()->alpha() != last)
            last = a->getVisual()->alpha(), changes.push_back({f.rt().clock().now() - start, last});
    }
    ASSERT_GE(changes.size(), 4u);
    for (size_t i = 0; i < changes.size(); ++i) {
        // Each change is measured from the start and not from the change before it. Lateness that
        // added up from one interval to the next would therefore soon leave the tolerance of one
        // frame.
        EXPECT_NEAR(changes[i].first, 100.0 * (i + 1), kFrameMs) << i;
        // The object starts bright, so changes with an even index go to 0.01 and those with an odd
        // index back to 1.
        EXPECT_FLOAT_EQ(changes[i].second, i % 2 ? 1.f : 0.01f) << i;
    }
}

TEST(Shake, JittersWithinItsAmplitudeRefusesASecondAndSettlesBack) {
    Fixture f;
    auto layout = f.layout(json::array({square("a")}));
    auto a = layout->getElement("a");
    const float x0 = a->getVisual()->x(), y0 = a->getVisual()->y();
    // A duration of 200 ms, at most 5 units sideways and 3 up or down, with a new offset on every
    // frame.
    EXPECT_TRUE(a->shake(200, {5, 3}, 1));
    // The return value tells whether the shake was started; while one is running a second is
    // refused.
    EXPECT_FALSE(a->shake());
    bool moved = false;
    for (int i = 0; i < 10; ++i) {  // about 167 ms: inside the duration
        f.rt().step();
        float dx = a->getVisual()->x() - x0, dy = a->getVisual()->y() - y0;
        EXPECT_LE(std::abs(dx), 5);
        EXPECT_LE(std::abs(dy), 3);
        // The offsets are whole units, so a jitter never leaves the object at a fraction of a unit
        // from its place.
        EXPECT_EQ(dx, std::round(dx));
        // A single jitter may happen to be zero, so it is enough that the object was out of place
        // on one of the ten frames.
        moved = moved || dx != 0 || dy != 0;
    }
    EXPECT_TRUE(moved);
    EXPECT_FALSE(a->shake());
    // Together with the ten frames above this makes 17, about 283 ms, which is past the 250 ms at
    // which the object is back in place.
    steps(f, 7);  // the duration is over and 50 ms later the position is put back
    EXPECT_FLOAT_EQ(a->getVisual()->x(), x0);
    EXPECT_FLOAT_EQ(a->getVisual()->y(), y0);
    // Once the position has been put back the element takes a new shake.
    EXPECT_TRUE(a->shake());
}

TEST(Shake, StepsOnlyEveryNthFrame) {
    Fixture f;
    auto layout = f.layout(json::array({square("a")}));
    auto a = layout->getElement("a");
    // The nine frames last 150 ms, well within the duration. The wide amplitude makes it unlikely
    // that an extra jitter would land on the same spot and go unnoticed.
    ASSERT_TRUE(a->shake(1000, {50, 50}, 3));
    std::vector<platform::Point> at;
    for (int i = 0; i < 9; ++i) f.rt().step(), at.push_back({a->getVisual()->x(), a->getVisual()->y()});
    // Frames 1 and 2 after each jitter leave the object where the jitter put it.
    for (int i = 0; i < 9; ++i)
        if (i % 3) {
            EXPECT_EQ(at[i], at[i - 1]) << i;
        }
}

TEST(Fading, EachFadeTakesAFreshTimeWithinItsRangeBetweenTheAlphaEnds) {
    Fixture f;
    auto layout = f.layout(json::array({square("a")}));
    auto a = layout->getElement("a");
    // The first range is for the length of each fade in milliseconds, the second gives the two
    // alphas it runs between.
    a->startFadingInAndOut({{"min", 500}, {"max", 1500}}, {{"min", 0.2}, {"max", 0.6}});
    // The object starts at alpha 1, so the first fade in comes down to 0.6; time each later fade
    // from one end to the other.
    std::vector<double> ends;  // clock times at which an end was reached
    float previous = a->getVisual()->alpha();
    // Zero until the alpha first changes. It then holds the sign of the last change, and frames
    // without a change leave it alone.
    int direction = 0;
    // This is 12 seconds. Even if every fade took the longest time of 1500 ms there would be about
    // eight of them, enough for the six ends asked for below.
    for (int i = 0; i < 60 * 12; ++i) {
        f.rt().step();
        float alpha = a->getVisual()->alpha();
        int d = alpha > previous ? 1 : alpha < previous ? -1 : 0;
        // A turn shows only on the first frame that goes the other way, one frame after the end
        // was reached, so that frame is taken off again.
        if (d != 0 && direction != 0 && d != direction) ends.push_back(f.rt().clock().now() - kFrameMs);
        if (d != 0) direction = d;
        previous = alpha;
        // Until the first end is reached the alpha is still on its way down from 1 and may lie
        // outside the range.
        if (!ends.empty()) {
            EXPECT_GE(alpha, 0.2f - 1e-4f);
            EXPECT_LE(alpha, 0.6f + 1e-4f);
        }
    }
    ASSERT_GE(ends.size(), 6u);
    std::vector<double> lengths;
    for (size_t i = 1; i < ends.size(); ++i) lengths.push_back(ends[i] - ends[i - 1]);
    for (double ms : lengths) {
        // Both ends of a fade are known only to within a frame, so its length may be off by two.
        EXPECT_GE(ms, 500 - 2 * kFrameMs);
        EXPECT_LE(ms, 1500 + 2 * kFrameMs);
    }
    // With one length chosen for good, all fades would match to within the error of measuring. A
    // spread of more than four frames, about 67 ms, shows that each takes its own.
    EXPECT_GT(
        *std::max_element(lengths.begin(), lengths.end()) - *std::min_element(lengths.begin(), lengths.end()),
        4 * kFrameMs);
}

TEST(Scaling, OutThenInByTheScenesTransitions) {
    Fixture f;
    auto layout = f.layout(json::array({square("a")}));
    auto a = layout->getElement("a");
    int done = 0;
    a->scaleOut(300, [&] { ++done; });
    // 20 frames are about 333 ms, so the 300 ms are over and the callback has run.
    steps(f, 20);
    // The object shrinks to a thousandth of its size and not to zero.
    EXPECT_FLOAT_EQ(a->getVisual()->xScale(), 0.001f);
    EXPECT_FLOAT_EQ(a->getVisual()->yScale(), 0.001f);
    a->scaleIn(300, [&] { ++done; });
    steps(f, 20);
    EXPECT_FLOAT_EQ(a->getVisual()->xScale(), 1);
    EXPECT_EQ(done, 2);
    // Both scalings went through the scene's services, which recorded them, and not past them to
    // the engine.
    ASSERT_EQ(f.services.transitions.size(), 2u);
    EXPECT_EQ(f.services.transitions[0].time, 300);
}

TEST(Effects, TakingTheElementDownEndsThemAll) {
    Fixture f;
    writeAnimations(f, R"({"bob": [{"time": 100, "y": 4}, {"time": 200, "y": 8}]})");
    // The counts are taken before the layout is built, because the record's animation already
    // starts with the element.
    size_t timers = f.rt().timers().count(), tweens = f.rt().transitions().count();
    auto layout = f.layout(json::array({square("a", {{"animation", "bob"}})}));
    auto a = layout->getElement("a");
    // Two frames, about 33 ms, get the animation past its first wait of 10 ms, so that it is
    // running when the element is taken down.
    steps(f, 2);
    a->startFlashing(50);
    a->shake(500);
    a->startFadingInAndOut();
    layout->destroy();
    // A timer or transition left behind would get the chance to fire here, on an element without a
    // display object.
    steps(f, 5);
    EXPECT_EQ(f.rt().timers().count(), timers);
    EXPECT_EQ(f.rt().transitions().count(), tweens);
    a->translate(1, 1);  // no display object any more: nothing happens
    // The shake begun above had 500 ms to run, yet a new one is accepted: taking the element down
    // also cleared the mark that one was under way.
    EXPECT_TRUE(a->shake());
}

TEST(Effects, AShaderEffectGoesOnImagesOnly) {
    Fixture f;
    f.picture("pic.png", 8, 8);
    auto layout = f.layout(
        json::array({{{"name", "p"}, {"visual", {{"type", "image"}, {"path", "pic.png"}}}}, square("s")}));
    auto p = layout->getElement("p"), s = layout->getElement("s");
    ASSERT_TRUE(p->getVisual());
    p->applyEffect("filter.wobble");
    s->applyEffect("filter.wobble");
    EXPECT_EQ(p->getVisual()->effect(), "filter.wobble");
    // The call on the shape is ignored without an error, so callers need not look at the kind
    // first.
    EXPECT_FALSE(s->getVisual()->hasEffect());
}

TEST(Effects, TranslateMovesByTheOffsets) {
    Fixture f;
    auto layout = f.layout(json::array({square("a")}));
    auto a = layout->getElement("a");
    float x = a->getVisual()->x(), y = a->getVisual()->y();
    a->translate(5, -3);
    EXPECT_FLOAT_EQ(a->getVisual()->x(), x + 5);
    EXPECT_FLOAT_EQ(a->getVisual()->y(), y - 3);
}

// Keyframes ------------------------------------------------------------------------------------

TEST(Keyframes, LoopEveryLastTimeAndTheFirstFollowsTheLastAtOnce) {
    Fixture f;
    writeAnimations(f,
                    R"({"walk": [{"time": 0, "x": 10}, {"time": 500, "x": 20}, {"time": 1000, "x": 30}]})");
    auto layout = f.layout(json::array({square("a", {{"animation", "walk"}})}));
    auto a = layout->getElement("a");
    double start = f.rt().clock().now();
    std::vector<std::pair<double, float>> changes;
    float last = a->getVisual()->x();
    // 190 frames are about 3167 ms, enough for two whole loops and the start of the third.
    for (int i = 0; i < 60 * 3 + 10; ++i) {
        f.rt().step();
        if (a->getVisual()->x() != last)
            last = a->getVisual()->x(), changes.push_back({f.rt().clock().now() - start, last});
    }
    // 10 ms wait, then loops of 1000 ms: 10, 510, 1010 (and at once 10 again), 1510, 2010 ...
    ASSERT_GE(changes.size(), 7u);
    // The times follow from the loop: the first keyframe comes one frame after the last, so the
    // loops start about 1010 and 2010 ms in. The second restart is allowed one frame more than the
    // first.
    const std::vector<std::pair<double, float>> want = {{10, 10},
                                                        {510, 20},
                                                        {1010, 30},
                                                        {1010 + kFrameMs, 10},
                                                        {1510, 20},
                                                        {2010, 30},
                                                        {2010 + 2 * kFrameMs, 10}};
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(changes[i].first, want[i].first, 2 * kFrameMs) << i;
        EXPECT_FLOAT_EQ(changes[i].second, want[i].second) << i;
    }
    a->stopAnimation();
    EXPECT_TRUE(a->animationStopped());
    float frozen = a->getVisual()->x();
    // 80 frames are about 1333 ms, longer than a whole loop, so an animation still running would
    // have changed x by now.
    steps(f, 80);
    EXPECT_FLOAT_EQ(a->getVisual()->x(), frozen);
}

TEST(Keyframes, ALoopOfNoLengthRunsOnceAFrame) {
    Fixture f;
    // One keyframe has no time and the other has 0, so the loop has no length at all. It must
    // neither spin within a frame nor wait for ever.
    writeAnimations(f, R"({"tick": [{"sound": "a"}, {"time": 0, "sound": "b"}]})");
    auto layout = f.layout(json::array({square("a", {{"animation", "tick"}})}));
    // The first loop is set up on the first frame (after its 10 ms wait) and plays on the second;
    // every loop after it plays on the frame after the one before.
    steps(f, 21);
    // One frame for the setting up and 20 that play, with two sounds each, make 40.
    ASSERT_EQ(f.services.log.size(), 40u);
    for (size_t i = 0; i < f.services.log.size(); ++i)
        EXPECT_EQ(f.services.log[i], i % 2 ? "sound b" : "sound a") << i;
}

TEST(Keyframes, OnlyPropertiesThatHoldAValueAreSet) {
    Fixture f;
    writeAnimations(f, R"({"show": [{"time": 0, "isVisible": true, "alpha": 0.5, "rotation": 30,
                                     "nonsense": 4, "xScale": "big"}]})");
    // The shape starts hidden, and the keyframe's `isVisible` does not show it: a property that is
    // false counts as holding no value. The text given for `xScale` and the unknown key are passed
    // over as well, while alpha and rotation are set.
    auto layout = f.layout(json::array({square("a", {{"animation", "show"}, {"isVisible", false}})}));
    auto a = layout->getElement("a");
    steps(f, 3);
    EXPECT_FALSE(a->getVisual()->isVisible());
    EXPECT_FLOAT_EQ(a->getVisual()->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(a->getVisual()->rotation(), 30);
    EXPECT_FLOAT_EQ(a->getVisual()->xScale(), 1);
}

TEST(Keyframes, AnElementWithoutDisplayObjectNeverLoops) {
    Fixture f;
    writeAnimations(f, R"({"tick": [{"time": 0, "sound": "a"}]})");
    auto layout =
        f.layout(json::array({{{"name", "b"}, {"visual", {{"type", "blank"}, {"animation", "tick"}}}}}));
    // Counted after the layout was built, so a timer for the first wait may be among them. The
    // number may fall in the frames that follow, but a loop would keep it up or raise it.
    size_t timers = f.rt().timers().count();
    steps(f, 10);
    EXPECT_TRUE(f.services.log.empty());
    EXPECT_LE(f.rt().timers().count(), timers);
}

}  // namespace

namespace {

// Masks ----------------------------------------------------------------------------------------

struct MaskCase {
    const char* suffix;
    json mask;
    const char* file;  // the mask file made, under the masks folder; "": none
    // The scales and the x that the object's mask must end up with. Where the record gives no
    // scale, the suffix "@2x" yields 0.5 and "@4x" yields 0.25, which brings a larger file back to
    // the intended size.
    float xScale, yScale, x;
};

class Masks : public testing::TestWithParam<MaskCase> {};

TEST_P(Masks, ByImageSuffixFromTheMasksFolder) {
    const MaskCase& c = GetParam();
    Fixture f;
    for (auto [file, size] : {std::pair{"m.png", 8},
                              {"round/m.png", 10},
                              {"m@2x.png", 12},
                              {"m@4x.png", 16},
                              {"round/m@2x.png", 14}})
        f.picture(std::string("game/content/images/masks/") + file, size, size, platform::BaseDir::Resource);
    f.picture("outside.png", 20, 20, platform::BaseDir::Resource);
    f.services.suffix = c.suffix;
    auto layout = f.layout(json::array({square("a", {{"mask", c.mask}})}));
    auto a = layout->getElement("a");
    const auto& object = a->getVisual();
    // Wrapped in a string so that the contents are examined and not the pointer.
    if (std::string(c.file).empty()) {
        EXPECT_FALSE(a->mask());
        EXPECT_FALSE(object->mask());
    } else {
        ASSERT_TRUE(a->mask());
        EXPECT_EQ(object->mask(), a->mask());
        // Every candidate has its own size, so the width tells which file was made.
        auto expected = f.rt().display().newMask(std::string("game/content/images/masks/") + c.file);
        ASSERT_TRUE(expected);
        EXPECT_FLOAT_EQ(a->mask()->width(), expected->width());
    }
    // These hold for the cases without a mask too: a record that gives x 3 and xScale 4 for a
    // missing file leaves the object at 0 and 1.
    EXPECT_FLOAT_EQ(object->maskXScale(), c.xScale);
    EXPECT_FLOAT_EQ(object->maskYScale(), c.yScale);
    EXPECT_FLOAT_EQ(object->maskX(), c.x);
    // This also runs in the cases that got no mask, so removing one that was never set must do
    // nothing.
    a->removeMask();
    EXPECT_FALSE(object->mask());
    EXPECT_FALSE(a->mask());
}

INSTANTIATE_TEST_SUITE_P(
    Element, Masks,
    // A suffix other than "@2x" and "@4x" takes the file as given, folders and all.
    testing::Values(MaskCase{"@1x", {{"file", "round/m.png"}, {"x", 3}}, "round/m.png", 1, 1, 3},
                    MaskCase{"@1x", {{"file", "m.png"}, {"yScale", 2}}, "m.png", 1, 2, 0},
                    // The folder is dropped and the stem's variant used; a given scale replaces the
                    // suffix's rather than multiplying it.
                    MaskCase{"@2x", {{"file", "round/m@4x.png"}, {"xScale", 0.3}}, "m@2x.png", 0.3f, 0.5f, 0},
                    MaskCase{"@4x", {{"file", "round/m.png"}}, "m@4x.png", 0.25f, 0.25f, 0},
                    // Missing, or outside the masks folder: no mask and the mask untouched.
                    MaskCase{"@1x", {{"file", "none.png"}, {"x", 3}, {"xScale", 4}}, "", 1, 1, 0},
                    MaskCase{"@1x", {{"file", "../../outside.png"}}, "", 1, 1, 0},
                    MaskCase{"@2x", {{"file", "gone.png"}, {"yScale", 3}}, "", 1, 1, 0}));

}  // namespace
