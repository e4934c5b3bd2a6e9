/*
 * Pins the clock, the timers and the easing curves to hand-worked numbers. The timer tests use a
 * virtual clock that moves 1000/60 ms per advanceFrame, so a firing can be tied to a frame number.
 * Moving the clock fires nothing by itself: callbacks run inside update. What they record goes
 * into locals captured by reference and is read afterwards. The easing tests need no clock and
 * call the curves directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/easing.h"
#include "platform/core/timers.h"

using platform::Clock;
using platform::TimerEvent;
using platform::TimerId;
using platform::Timers;

namespace {
// One frame: the clock moves, then the timers run (as the frame loop does).
void frames(Clock& clock, Timers& timers, int n) {
    for (int i = 0; i < n; ++i) {
        // Swapped, each update would see the time of the frame before, and a 100 ms timer would
        // fire on the seventh pass instead of the sixth.
        clock.advanceFrame();
        timers.update();
    }
}
}  // namespace

TEST(CoreClock, VirtualClockCountsExactFrames) {
    Clock clock(true);
    EXPECT_TRUE(clock.isVirtual());
    EXPECT_EQ(clock.now(), 0.0);
    for (int i = 0; i < 60; ++i) clock.advanceFrame();
    EXPECT_EQ(clock.frame(), 60u);
    // 1000/60 has no exact double, so the total may miss 1000 by a rounding error.
    EXPECT_NEAR(clock.now(), 1000.0, 1e-9);
    EXPECT_DOUBLE_EQ(clock.now(), 60 * Clock::kFrameMs);
}

TEST(CoreClock, RealClockMovesOnItsOwn) {
    Clock clock(false);
    EXPECT_FALSE(clock.isVirtual());
    double a = clock.now();
    EXPECT_GE(a, 0.0);
    clock.advanceFrame();
    EXPECT_EQ(clock.frame(), 1u);
    EXPECT_GE(clock.now(), a);
}

TEST(CoreTimers, FiresOnceAfterItsDelay) {
    Clock clock(true);
    Timers timers(clock);
    std::vector<uint64_t> firedAtFrame;
    TimerId id = timers.performWithDelay(100, [&](const TimerEvent& e) {
        EXPECT_EQ(e.count, 1);
        firedAtFrame.push_back(clock.frame());
    });
    EXPECT_TRUE(timers.exists(id));
    frames(clock, timers, 5);  // 83.3 ms
    EXPECT_TRUE(firedAtFrame.empty());
    frames(clock, timers, 1);  // 100 ms
    // A timer due exactly now counts as due: frame 6 is 6 * 1000/60 = 100 ms.
    EXPECT_EQ(firedAtFrame, (std::vector<uint64_t>{6}));
    frames(clock, timers, 30);
    EXPECT_EQ(firedAtFrame.size(), 1u);
    EXPECT_FALSE(timers.exists(id));
    EXPECT_EQ(timers.count(), 0u);
}

TEST(CoreTimers, RepeatsWithoutDrift) {
    Clock clock(true);
    Timers timers(clock);
    std::vector<int> counts;
    std::vector<uint64_t> at;
    // 90 ms falls between frames, so each firing comes up to a frame late; rescheduling from the
    // due time (not from the late frame) still gives exactly 20 firings in 1800 ms (108 frames).
    TimerId id = timers.performWithDelay(
        90,
        [&](const TimerEvent& e) {
            counts.push_back(e.count);
            at.push_back(clock.frame());
        },
        0);
    frames(clock, timers, 108);
    ASSERT_EQ(counts.size(), 20u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(counts[i], i + 1);
    EXPECT_EQ(at[0], 6u);   // 100 ms >= 90
    EXPECT_EQ(at[1], 11u);  // 183.3 ms >= 180 (from now it would be 190: frame 12)
    EXPECT_EQ(at[19], 108u);
    EXPECT_TRUE(timers.exists(id));
    frames(clock, timers, 540);  // to 10800 ms
    EXPECT_EQ(counts.size(), 120u);
    EXPECT_TRUE(timers.cancel(id));
}

TEST(CoreTimers, IterationCountAndNegativeMeansForever) {
    Clock clock(true);
    Timers timers(clock);
    int three = 0, forever = 0;
    timers.performWithDelay(
        100, [&](const TimerEvent&) { ++three; }, 3);
    TimerId f = timers.performWithDelay(
        100, [&](const TimerEvent&) { ++forever; }, -1);
    // 10000 / 100 gives 100 firings, one every sixth frame. The first timer has used up its three
    // by frame 18 and is dropped, so count sees the endless one only.
    frames(clock, timers, 600);  // 10 s
    EXPECT_EQ(three, 3);
    EXPECT_EQ(forever, 100);
    EXPECT_EQ(timers.count(), 1u);
    EXPECT_TRUE(timers.exists(f));
}

TEST(CoreTimers, SeveralDueTimersFireInDueOrderTiesById) {
    Clock clock(true);
    Timers timers(clock);
    std::vector<std::string> log;
    // All four fall due within the first frame's 16.7 ms, and creation order differs from due
    // order. The two 5 ms timers tie, so the one made first goes first.
    timers.performWithDelay(10, [&](const TimerEvent&) { log.push_back("c10"); });
    timers.performWithDelay(5, [&](const TimerEvent&) { log.push_back("a5"); });
    timers.performWithDelay(5, [&](const TimerEvent&) { log.push_back("b5"); });
    timers.performWithDelay(1, [&](const TimerEvent&) { log.push_back("d1"); });
    frames(clock, timers, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"d1", "a5", "b5", "c10"}));
}

TEST(CoreTimers, PauseAnswersTimeLeftAndResumeKeepsIt) {
    Clock clock(true);
    Timers timers(clock);
    int fired = 0;
    TimerId id = timers.performWithDelay(1000, [&](const TimerEvent&) { ++fired; });
    frames(clock, timers, 30);  // 500 ms
    EXPECT_NEAR(timers.pause(id), 500.0, 1e-9);
    // Ten seconds pass while paused, yet the second pause below still answers 500: pausing again
    // does not restart the countdown.
    frames(clock, timers, 600);
    EXPECT_EQ(fired, 0);
    EXPECT_NEAR(timers.pause(id), 500.0, 1e-9);  // still frozen
    EXPECT_TRUE(timers.resume(id));
    // After the resume 500 ms remain, which is 30 frames; 29 make only 483.3 ms.
    frames(clock, timers, 29);
    EXPECT_EQ(fired, 0);
    frames(clock, timers, 1);
    EXPECT_EQ(fired, 1);
}

TEST(CoreTimers, UnknownIdsAnswerFalse) {
    Clock clock(true);
    Timers timers(clock);
    EXPECT_FALSE(timers.cancel(42));
    EXPECT_EQ(timers.pause(42), -1);
    EXPECT_FALSE(timers.resume(42));
    EXPECT_FALSE(timers.exists(42));
    TimerId id = timers.performWithDelay(10, [](const TimerEvent&) {});
    EXPECT_TRUE(timers.cancel(id));
    EXPECT_FALSE(timers.cancel(id));
    EXPECT_EQ(timers.pause(id), -1);
}

TEST(CoreTimers, TimerCancelledByAnEarlierCallbackInTheSameUpdateDoesNotFire) {
    Clock clock(true);
    Timers timers(clock);
    TimerId victim = 0;
    bool victimFired = false;
    // victim is captured by reference because its id comes only with the next statement. Both
    // timers are due in the first update, which must notice a removal made by one callback before
    // firing the next timer.
    timers.performWithDelay(1, [&](const TimerEvent&) { EXPECT_TRUE(timers.cancel(victim)); });
    victim = timers.performWithDelay(2, [&](const TimerEvent&) { victimFired = true; });
    frames(clock, timers, 3);
    EXPECT_FALSE(victimFired);
    EXPECT_EQ(timers.count(), 0u);
}

TEST(CoreTimers, CallbackMayCancelItsOwnRepeatingTimer) {
    Clock clock(true);
    Timers timers(clock);
    int fired = 0;
    TimerId id = 0;
    id = timers.performWithDelay(
        100,
        [&](const TimerEvent& e) {
            ++fired;
            if (e.count == 2) {
                // A timer still exists while its own callback runs, so cancel answers true, and
                // update must not reschedule it afterwards. Without the cancel, 2000 ms would give
                // 20 firings.
                EXPECT_TRUE(timers.cancel(id));
            }
        },
        0);
    frames(clock, timers, 120);
    EXPECT_EQ(fired, 2);
    EXPECT_FALSE(timers.exists(id));
}

TEST(CoreTimers, TimerCreatedDuringUpdateFiresNoEarlierThanTheNextUpdate) {
    Clock clock(true);
    Timers timers(clock);
    std::vector<uint64_t> innerFrames;
    // The inner timer is already due when created in frame 1, yet waits for frame 2. Otherwise a
    // callback that keeps adding zero-delay timers would hold update in an endless loop.
    timers.performWithDelay(0, [&](const TimerEvent&) {
        timers.performWithDelay(0, [&](const TimerEvent&) { innerFrames.push_back(clock.frame()); });
    });
    frames(clock, timers, 1);
    EXPECT_TRUE(innerFrames.empty());
    frames(clock, timers, 1);
    EXPECT_EQ(innerFrames, (std::vector<uint64_t>{2}));
}

TEST(CoreTimers, ZeroDelayForeverFiresOncePerUpdate) {
    Clock clock(true);
    Timers timers(clock);
    int fired = 0;
    // Adding 0 ms leaves the timer due at once, so it is held to one firing per update; catching
    // up would never end.
    timers.performWithDelay(
        0, [&](const TimerEvent&) { ++fired; }, 0);
    frames(clock, timers, 10);
    EXPECT_EQ(fired, 10);
}

TEST(CoreEasing, Endpoints) {
    for (const char* name :
         {"linear",    "inQuad",     "outQuad",        "inOutQuad",        "inCubic",
          "outCubic",  "inOutCubic", "inExpo",         "outExpo",          "inOutExpo",
          "inSine",    "outSine",    "inOutSine",      "inBack",           "outBack",
          "inOutBack", "outBounce",  "easing.outQuad", "easing.inOutExpo", "noSuchEasing"}) {
        auto f = platform::easingByName(name);
        // The ends are compared exactly. The plain expo formula 2^(10(t - 1)) gives about 0.001 at
        // t = 0, so such a curve has to pin its ends.
        EXPECT_EQ(f(0.0), 0.0) << name;
        EXPECT_EQ(f(1.0), 1.0) << name;
    }
}

TEST(CoreEasing, KnownMidpoints) {
    struct Row {
        const char* name;
        double t, value;
    };
    // For example, inExpo is 2^(10 * (0.5 - 1)) = 2^-5 = 0.03125, and outBounce is 7.5625 * (0.5 -
    // 1.5/2.75)^2 + 0.75 = 0.765625. The last row shows that an unknown name falls back to linear.
    const Row rows[] = {
        {"linear", 0.5, 0.5},
        {"inQuad", 0.5, 0.25},
        {"outQuad", 0.5, 0.75},
        {"inOutQuad", 0.25, 0.125},
        {"inOutQuad", 0.5, 0.5},
        {"inCubic", 0.5, 0.125},
        {"outCubic", 0.5, 0.875},
        {"inOutCubic", 0.5, 0.5},
        {"inExpo", 0.5, 0.03125},
        {"outExpo", 0.5, 0.96875},
        {"inOutExpo", 0.5, 0.5},
        {"inSine", 0.5, 1 - std::sqrt(0.5)},
        {"outSine", 0.5, std::sqrt(0.5)},
        {"inOutSine", 0.5, 0.5},
        {"inOutBack", 0.5, 0.5},
        {"outBounce", 0.5, 0.765625},
        {"easing.inQuad", 0.5, 0.25},
        {"unknown", 0.3, 0.3},
    };
    for (const Row& r : rows)
        EXPECT_NEAR(platform::easingByName(r.name)(r.t), r.value, 1e-9) << r.name << " " << r.t;
}

TEST(CoreEasing, BackOvershoots) {
    auto out = platform::easingByName("outBack");
    auto in = platform::easingByName("inBack");
    // Back curves leave the 0 to 1 range, so a tweened property can pass its end value or first
    // move the wrong way.
    double maxOut = 0, minIn = 0;
    for (int i = 0; i <= 100; ++i) {
        maxOut = std::max(maxOut, out(i / 100.0));
        minIn = std::min(minIn, in(i / 100.0));
    }
    EXPECT_GT(maxOut, 1.05);
    EXPECT_LT(minIn, -0.05);
}
