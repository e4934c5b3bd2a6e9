// Flip-books and frame animations on the virtual clock: their loop rules forwards and backwards, stopping and
// starting again, pausing, changing the frame time, and frame times or steps that must not make
// the animation move more than once a frame.
#include <gtest/gtest.h>

#include "adventure/elements/animation.h"
#include "adventure/elements/frameAnim.h"
#include "adventure/layout.h"
#include "elem_support.h"
#include "platform/display/group.h"
#include "platform/display/image.h"

using elemtest::Fixture;
using nlohmann::json;

namespace {

// Tests call build first, since it fills both members. The fixture's own reference to the element
// outlives a reset of layout_, so what such a reset cleans up is the layout's doing and not that
// of the last pointer going away.
struct AnimFixture : Fixture {
    std::unique_ptr<adventure::Layout> layout_;
    std::shared_ptr<adventure::FrameAnim> anim;

    // A paused animation of `count` frames ("walk1.png" ...), with the files `present` written.
    void build(json visual, int count = 4, std::vector<int> present = {1, 2, 3, 4}) {
        // The files must exist before the layout is made. A number left out of `present` gives a
        // frame without a file.
        for (int i : present) picture("frames/walk" + std::to_string(i) + ".png", 4, 4);
        // The frame number takes the place of "@2x" in the base name: frame 3 is read from
        // frames/walk3.png.
        json v = {{"type", "frameAnim"}, {"baseFrame", "frames/walk@2x.png"},
                  {"frameCount", count}, {"width", 6},
                  {"height", 6},         {"isPaused", true}};
        // Keys given by the test replace these defaults, which is how one test turns isPaused off.
        v.update(visual);
        layout_ = layout(json::array({{{"name", "walker"}, {"visual", v}}}));
        anim = std::dynamic_pointer_cast<adventure::FrameAnim>(layout_->getElement("walker"));
        ASSERT_TRUE(anim);
    }
    platform::Group& group() { return dynamic_cast<platform::Group&>(*anim->getVisual()); }
    // The number of the one frame shown; 0 for none, -1 for more than one.
    int shown() {
        int found = 0;
        // Frames shown earlier may stay in the group as hidden children, so visibility decides and
        // not the number of children.
        for (auto& child : group().children()) {
            auto* image = dynamic_cast<platform::ImageObject*>(child.get());
            if (!image || !image->isVisible()) continue;
            if (found) return -1;
            // Finds where the digits before the extension begin. In "frames/walk3.png" the dot is
            // at 12 and the last non-digit before it at 10, so the substring starts at 11 and stoi
            // reads 3, stopping at the dot.
            auto digits = image->path.find_last_not_of("0123456789", image->path.rfind('.') - 1) + 1;
            found = std::stoi(image->path.substr(digits));
        }
        return found;
    }
    // Steps `frames` frames and answers the frames shown, each time it changed.
    std::vector<int> run(int frames, std::vector<double>* at = nullptr) {
        std::vector<int> seen;
        // The frame already on view is the baseline and is not reported; a caller that wants it in
        // the list adds it first.
        int last = shown();
        for (int i = 0; i < frames; ++i) {
            rt().step();
            int now = shown();
            if (now != last) {
                seen.push_back(now);
                if (at) at->push_back(rt().clock().now());
            }
            last = now;
        }
        return seen;
    }
};

// `expected` begins with the frame that start itself shows. Without `loops` the run is endless,
// and `finalIndex` is checked only for runs that complete.
struct LoopCase {
    const char* what;
    int from, step;
    std::optional<int> loops;
    std::vector<int> expected;  // frames shown in turn
    bool completes;
    int finalIndex;
};

// GoogleTest finds this overload by argument lookup and prints the case's name in its messages
// instead of the raw bytes.
void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.what; }

class FrameAnimLoops : public ::testing::TestWithParam<LoopCase> {};

TEST_P(FrameAnimLoops, ShowTheFramesInTurnOneFrameTimeApart) {
    const LoopCase& c = GetParam();
    AnimFixture f;
    f.build({{"frameTime", 100}, {"initialFrame", c.from}});
    int completions = 0;
    f.anim->start(c.step, c.loops, [&] { ++completions; });
    // start shows the first frame itself, the timer the rest.
    std::vector<int> seen{f.shown()};
    std::vector<double> at{f.rt().clock().now()};
    // A frame lasts 1000/60 ms, so 100 ms is six frames and this leaves time for twenty changes,
    // more than any bounded case needs.
    auto rest = f.run(6 * 20, &at);
    seen.insert(seen.end(), rest.begin(), rest.end());
    // An endless run shows more than the case lists, so only its beginning is compared. A
    // completing run is never cut, so a surplus frame would fail the test.
    if (!c.completes && seen.size() > c.expected.size()) seen.resize(c.expected.size());
    EXPECT_EQ(seen, c.expected) << c.what;
    if (c.completes) {
        EXPECT_EQ(f.shown(), c.expected.back());
        // The index ends one past the range, 5 forwards or 0 backwards, while the last real frame
        // stays on view.
        EXPECT_EQ(f.anim->getFrame(), c.finalIndex);
        EXPECT_EQ(f.rt().timers().count(), 0u) << "nothing more is scheduled";
    }
    EXPECT_EQ(completions, c.completes ? 1 : 0) << c.what;
    // A timer fires on the first frame at or after its due time, so a gap may exceed 100 ms by
    // less than one frame. The times are not cut with `seen`, so an endless run has all its gaps
    // checked.
    for (size_t i = 1; i < at.size(); ++i) {
        EXPECT_GE(at[i] - at[i - 1], 100 - 1e-6) << c.what << " step " << i;
        EXPECT_LT(at[i] - at[i - 1], 100 + 1000.0 / 60) << c.what << " step " << i;
    }
}

// start moves before it shows, so a run from 1 opens with 2, and that shortened first pass still
// counts as one. With two passes the index goes 2, 3, 4, 1, 2, 3, 4 and ends at 5. A step of two
// goes from 3 to 5 and on without wrapping, so nothing is visible after frame 3.
INSTANTIATE_TEST_SUITE_P(
    Element, FrameAnimLoops,
    ::testing::Values(LoopCase{"forwards twice", 1, 1, 2, {2, 3, 4, 1, 2, 3, 4}, true, 5},
                      LoopCase{"backwards twice", 4, -1, 2, {3, 2, 1, 4, 3, 2, 1}, true, 0},
                      LoopCase{"once from the last frame but one", 3, 1, 1, {4}, true, 5},
                      LoopCase{"endless", 1, 1, std::nullopt, {2, 3, 4, 1, 2, 3, 4, 1, 2, 3}, false, 0},
                      LoopCase{"a step of two runs past the end", 1, 2, 2, {3, 0}, false, 0}));

TEST(Element, AFrameAnimRemembersItsPassesAcrossStopAndStart) {
    AnimFixture f;
    f.build({{"frameTime", 100}});
    int completions = 0;
    auto done = [&] { ++completions; };
    f.anim->start(1, 2, done);
    // Four frame times of six frames each, and one frame of slack. Frame 2 was shown by start, so
    // it is missing at the head of the list.
    EXPECT_EQ(f.run(6 * 4 + 1), (std::vector<int>{3, 4, 1, 2}));
    f.anim->stop();
    EXPECT_TRUE(f.run(60).empty()) << "stopped, the frame shown stays";
    EXPECT_EQ(f.shown(), 2);
    // Starting again moves on from frame 2 instead of showing it anew, and the pass finished
    // before the stop counts towards the two asked for.
    f.anim->start(1, 2, done);
    // One pass was complete before the stop: the run ends at the end of the second.
    EXPECT_EQ(f.shown(), 3);
    EXPECT_EQ(f.run(60), (std::vector<int>{4}));
    EXPECT_EQ(completions, 1);
    // A finished run clears the passes: the next bounded run goes its whole way.
    f.anim->setFrame(1, true);
    EXPECT_EQ(f.shown(), 1) << "the last frame of the finished run is taken down";
    // Had the two earlier passes still counted, a run of one pass could not go through 3 and 4.
    f.anim->start(1, 1, done);
    EXPECT_EQ(f.run(60), (std::vector<int>{3, 4}));
    EXPECT_EQ(completions, 2);
}

TEST(Element, AFrameAnimPausesItsPendingStepAndTakesANewFrameTimeFromTheNextStep) {
    AnimFixture f;
    f.build({{"frameTime", 100}});
    f.anim->start();
    ASSERT_EQ(f.shown(), 2);
    f.run(3);  // half of the pending step has passed
    f.anim->pause();
    EXPECT_TRUE(f.anim->isPaused());
    EXPECT_TRUE(f.run(60).empty());
    f.anim->toggle();
    EXPECT_FALSE(f.anim->isPaused());
    std::vector<double> at{f.rt().clock().now()};
    // Set while a step is pending: the 50 ms left of that step still run at the old pace.
    f.anim->setFrameTime(200);
    EXPECT_EQ(f.run(3, &at), (std::vector<int>{3})) << "the rest of the paused step";
    EXPECT_EQ(f.run(11, &at), (std::vector<int>{})) << "the new frame time holds from the next step";
    // The new 200 ms are twelve frames: eleven pass without a change, and these two cover the
    // twelfth with one to spare.
    EXPECT_EQ(f.run(2, &at), (std::vector<int>{4}));
    EXPECT_DOUBLE_EQ(f.anim->getFrameTime(), 200);
}

TEST(Element, AFrameAnimThatStartsPausedShowsNothingUntilAFrameIsSet) {
    AnimFixture f;
    f.build({{"frameTime", 100}, {"initialFrame", 2}});
    EXPECT_TRUE(f.anim->isPaused());
    EXPECT_EQ(f.run(30), (std::vector<int>{}));
    EXPECT_EQ(f.shown(), 0);
    EXPECT_EQ(f.anim->getFrame(), 2);
    f.anim->setFrame(3, true);
    EXPECT_EQ(f.shown(), 3);
    EXPECT_TRUE(f.run(30).empty()) << "setting a frame does not start the animation";
    // The second argument decides whether the frame is shown. With false the index still moves,
    // and the frame that was on view is hidden.
    f.anim->setFrame(1, false);
    EXPECT_EQ(f.shown(), 0);
    EXPECT_EQ(f.anim->getFrame(), 1);
    EXPECT_EQ(f.anim->getFrameCount(), 4);

    // Without isPaused it starts by itself, moving before it shows.
    AnimFixture g;
    // The layout's creation starts this one, so no call to start is needed: the index goes from 1
    // to 2 and frame 2 is the first seen.
    g.build({{"frameTime", 100}, {"isPaused", false}});
    EXPECT_EQ(g.shown(), 2);
    EXPECT_FALSE(g.anim->isPaused());
}

struct PaceCase {
    const char* what;
    json frameTime;
    int from, step;
    int afterSix;  // the index after start and six frames
};

void PrintTo(const PaceCase& c, std::ostream* os) { *os << c.what; }

class FrameAnimPace : public ::testing::TestWithParam<PaceCase> {};

// However short the frame time, and whatever the step, the animation moves once a frame and the
// frame loop goes on; a step past the ends looks for no files there.
TEST_P(FrameAnimPace, MovesAtMostOnceAFrame) {
    const PaceCase& c = GetParam();
    AnimFixture f;
    json v = {{"initialFrame", c.from}};
    // A null leaves the key out, which tests the element's default and not a JSON null.
    if (!c.frameTime.is_null()) v["frameTime"] = c.frameTime;
    f.build(v);
    f.anim->start(c.step);
    for (int i = 0; i < 6; ++i) f.rt().step();
    EXPECT_EQ(f.anim->getFrame(), c.afterSix) << c.what;
    // At most one image for each of the four files: indices beyond the range, such as 15 or -17,
    // add no children.
    EXPECT_LE(f.group().numChildren(), 4u) << c.what;
    // One pending timer at most, so short or negative frame times do not pile up steps.
    EXPECT_LE(f.rt().timers().count(), 1u) << c.what;
}

// start makes one move and the six frames one each, seven in all. From 1 in steps of one the index
// wraps: 2, 3, 4, 1, 2, 3, 4. Steps of two do not wrap, giving 1 + 7 * 2 = 15, and steps of minus
// three give 4 - 7 * 3 = -17.
INSTANTIATE_TEST_SUITE_P(Element, FrameAnimPace,
                         ::testing::Values(PaceCase{"no frame time", nullptr, 1, 1, 4},
                                           PaceCase{"a zero frame time", 0, 4, -1, 1},
                                           PaceCase{"a frame time under a frame", 1, 1, 1, 4},
                                           PaceCase{"a negative frame time", -50, 1, 1, 4},
                                           PaceCase{"a step of two", 0, 1, 2, 15},
                                           PaceCase{"a step of minus three", 1, 4, -3, -17},
                                           PaceCase{"a step of nought", 0, 2, 0, 2}));

TEST(Element, AFrameAnimGoesOnPastAMissingFrameAndDestroyLeavesNothingBehind) {
    AnimFixture f;
    f.build({{"frameTime", 0}}, 4, {1, 2, 4});
    f.anim->start();
    // Frame 3 has no file, so its turn shows nothing for one step and the loop carries on with 4.
    EXPECT_EQ(f.run(6), (std::vector<int>{0, 4, 1, 2, 0, 4}));
    size_t children = f.group().numChildren();
    EXPECT_EQ(children, 3u) << "frames made once and kept";
    // Holding the group keeps it alive past the layout, so its emptiness can be checked
    // afterwards.
    auto group = f.anim->getVisual();
    f.layout_.reset();
    EXPECT_EQ(f.rt().timers().count(), 0u);
    EXPECT_EQ(std::static_pointer_cast<platform::Group>(group)->numChildren(), 0u);
    for (int i = 0; i < 3; ++i) f.rt().step();  // nothing left to fire
}

// The frame a flip-book shows: the number of its file, 0 for none; and the image itself.
std::pair<int, const void*> flipFrame(const adventure::Element& e) {
    auto& group = dynamic_cast<platform::Group&>(*e.getVisual());
    // Hidden children are not allowed for here: an empty group means a missing frame, and more
    // than one child counts as an error.
    if (group.numChildren() != 1) return {group.numChildren() == 0 ? 0 : -1, nullptr};
    auto* image = dynamic_cast<platform::ImageObject*>(group.child(0).get());
    if (!image) return {-1, nullptr};
    // Reads the single character before the dot, so it works for frame numbers up to 9:
    // "fx/fire3.png" gives 3. The pointer tells two loads of the same frame apart.
    return {image->path[image->path.rfind('.') - 1] - '0', image};
}

TEST(Element, AFlipBookLoadsEachFrameAnewOneFrameTimeApartAndGoesOnPastAMissingOne) {
    Fixture f;
    // Frame 2 is left out on purpose, and the visual below names no size, so it has to come from a
    // file.
    for (int i : {1, 3}) f.picture("fx/fire" + std::to_string(i) + ".png", 5, 7);
    json v = {{"type", "animation"},
              {"name", "fx/fire"},
              {"extension", "png"},
              {"frameCount", 3},
              {"frameTime", 100}};
    auto layout = f.layout(json::array({{{"name", "fire"}, {"visual", v}}}));
    auto anim = std::dynamic_pointer_cast<adventure::Animation>(layout->getElement("fire"));
    ASSERT_TRUE(anim);
    EXPECT_EQ(anim->getData()["visual"]["width"], 5) << "the size is taken from the frame file";
    EXPECT_EQ(anim->getData()["visual"]["height"], 7);
    std::vector<std::pair<int, const void*>> seen{flipFrame(*anim)};
    std::vector<double> at{f.rt().clock().now()};
    // Six changes of six frames each, and three frames more, which stops short of the seventh
    // change at frame 42.
    for (int i = 0; i < 6 * 6 + 3; ++i) {
        f.rt().step();
        if (flipFrame(*anim) != seen.back())
            seen.push_back(flipFrame(*anim)), at.push_back(f.rt().clock().now());
    }
    std::vector<int> numbers;
    for (auto& s : seen) numbers.push_back(s.first);
    EXPECT_EQ(numbers, (std::vector<int>{1, 0, 3, 1, 0, 3, 1}));
    // Both entries are frame 1, one pass apart, yet they are different image objects.
    EXPECT_NE(seen[0].second, seen[3].second) << "nothing is cached";
    for (size_t i = 1; i < at.size(); ++i) EXPECT_DOUBLE_EQ(at[i] - at[i - 1], 100);

    anim->setFrame(3);
    EXPECT_EQ(anim->getFrame(), 3);
    auto group = std::static_pointer_cast<platform::Group>(anim->getVisual());
    // `anim` still holds the element here, so the timer and the image must go when the layout
    // does.
    layout.reset();
    EXPECT_EQ(f.rt().timers().count(), 0u) << "destroy ends the loop";
    EXPECT_EQ(group->numChildren(), 0u);
}

TEST(Element, AFlipBookWithoutAFrameTimeMovesOnceAFrame) {
    Fixture f;
    for (int i : {1, 2, 3}) f.picture("fx/fire" + std::to_string(i) + ".png", 5, 7);
    json v = {{"type", "animation"}, {"name", "fx/fire"}, {"extension", "png"},
              {"frameCount", 3},     {"width", 10},       {"height", 10}};
    auto layout = f.layout(json::array({{{"name", "fire"}, {"visual", v}}}));
    auto& anim = *layout->getElement("fire");
    std::vector<int> seen;
    // Frame 1 is up before the first step and each reading follows a step, so the list opens with
    // 2.
    for (int i = 0; i < 5; ++i) f.rt().step(), seen.push_back(flipFrame(anim).first);
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 1, 2, 3}));
    // The endless loop keeps just its next step scheduled.
    EXPECT_EQ(f.rt().timers().count(), 1u);
}

}  // namespace
