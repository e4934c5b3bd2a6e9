/*
 * Checks how transitions move named numbers on an object over virtual time. Obj keeps its
 * properties in a map behind the Tweenable interface; the tests start tweens on it, step frames
 * and read the map back. A tween started with to writes nothing until an update, while from writes
 * its start values during the call. Completion callbacks run inside update, so they may change the
 * very set of transitions being worked through, and the last tests cover that.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "platform/core/clock.h"
#include "platform/core/transitions.h"

using platform::Clock;
using platform::TransitionId;
using platform::TransitionParams;
using platform::Transitions;
using platform::Tweenable;

namespace {

struct Obj : Tweenable {
    std::map<std::string, double> props{{"x", 0}, {"y", 0}, {"alpha", 1}};
    bool alive = true;
    bool getProperty(const std::string& name, double& out) const override {
        auto it = props.find(name);
        // An unknown name leaves out untouched, so the caller must check the answer. Setting an
        // unknown name, by contrast, adds it to the map.
        if (it == props.end()) return false;
        out = it->second;
        return true;
    }
    void setProperty(const std::string& name, double value) override { props[name] = value; }
    bool tweenAlive() const override { return alive; }
};

struct Fixture : ::testing::Test {
    // Must stay above tr: members are built in order of declaration, and tr is built on this
    // clock.
    Clock clock{true};
    Transitions tr{clock};
    std::shared_ptr<Obj> obj = std::make_shared<Obj>();
    // Frame loop order: the clock moves, then transitions update.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock.advanceFrame();
            tr.update();
        }
    }
    static TransitionParams params(std::map<std::string, double> values, double time, double delay = 0,
                                   std::string easing = "linear") {
        TransitionParams p;
        p.values = std::move(values);
        p.time = time;
        p.delay = delay;
        p.easing = std::move(easing);
        return p;
    }
};

using CoreTransitions = Fixture;

}  // namespace

TEST_F(CoreTransitions, LinearValuesAtGivenFrames) {
    int completes = 0;
    auto p = params({{"x", 100}, {"alpha", 0}}, 1000);
    p.onComplete = [&] {
        ++completes;
        EXPECT_DOUBLE_EQ(obj->props["x"], 100);  // final values are set first
    };
    TransitionId id = tr.to(obj, p);
    EXPECT_TRUE(tr.exists(id));
    // A quarter of the way: x is 100 * 0.25 = 25 and alpha is 1 + (0 - 1) * 0.25 = 0.75. Both
    // belong to one transition, so onComplete runs once, not once per property.
    frames(15);  // 250 ms
    EXPECT_NEAR(obj->props["x"], 25, 1e-9);
    EXPECT_NEAR(obj->props["alpha"], 0.75, 1e-9);
    frames(15);  // 500 ms
    EXPECT_NEAR(obj->props["x"], 50, 1e-9);
    frames(30);  // 1000 ms
    EXPECT_DOUBLE_EQ(obj->props["x"], 100);
    EXPECT_DOUBLE_EQ(obj->props["alpha"], 0);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tr.exists(id));
    frames(60);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(tr.count(), 0u);
}

TEST_F(CoreTransitions, EasingByName) {
    tr.to(obj, params({{"x", 100}}, 1000, 0, "inQuad"));
    frames(30);
    EXPECT_NEAR(obj->props["x"], 25, 1e-9);
    tr.to(obj, params({{"y", 100}}, 1000, 0, "easing.outQuad"));
    frames(30);
    EXPECT_NEAR(obj->props["y"], 75, 1e-9);
}

TEST_F(CoreTransitions, DelayReadsStartValuesWhenItEnds) {
    tr.to(obj, params({{"x", 100}}, 500, 500));
    obj->props["x"] = 20;  // changed during the delay: the tween starts from here
    frames(29);
    EXPECT_DOUBLE_EQ(obj->props["x"], 20);
    obj->props["x"] = 50;
    frames(1);  // 500 ms: starts
    EXPECT_DOUBLE_EQ(obj->props["x"], 50);
    // Half of the 500 ms tween, from the 50 read when the delay ended: 50 + (100 - 50) * 0.5 = 75.
    // A start value read at creation would give 50 here.
    frames(15);  // 750 ms
    EXPECT_NEAR(obj->props["x"], 75, 1e-9);
    frames(15);
    EXPECT_DOUBLE_EQ(obj->props["x"], 100);
}

TEST_F(CoreTransitions, FromSetsStartValuesAtOnceAndReturns) {
    obj->props["x"] = 40;
    // The current 40 and 1 become the end values. They have to be read before the given ones are
    // written, and that write does not wait for the delay.
    tr.from(obj, params({{"x", 0}, {"alpha", 0}}, 1000, 200));
    EXPECT_DOUBLE_EQ(obj->props["x"], 0);
    EXPECT_DOUBLE_EQ(obj->props["alpha"], 0);
    frames(12);  // 200 ms: the delay ends
    EXPECT_NEAR(obj->props["x"], 0, 1e-9);
    frames(30);  // 700 ms: half way
    EXPECT_NEAR(obj->props["x"], 20, 1e-9);
    EXPECT_NEAR(obj->props["alpha"], 0.5, 1e-9);
    frames(30);
    EXPECT_DOUBLE_EQ(obj->props["x"], 40);
    EXPECT_DOUBLE_EQ(obj->props["alpha"], 1);
}

TEST_F(CoreTransitions, ZeroTimeCompletesOnTheNextUpdate) {
    int completes = 0;
    auto p = params({{"x", 7}}, 0);
    p.onComplete = [&] { ++completes; };
    tr.to(obj, p);
    // Even with no time to run, the target is untouched until the next update. Elapsed over total
    // would be 0 / 0 here, so zero time needs its own case.
    EXPECT_DOUBLE_EQ(obj->props["x"], 0);
    frames(1);
    EXPECT_DOUBLE_EQ(obj->props["x"], 7);
    EXPECT_EQ(completes, 1);
}

TEST_F(CoreTransitions, CancelByIdTagAndTargetNeverCompletes) {
    int completes = 0, cancels = 0;
    auto make = [&](std::string tag) {
        auto p = params({{"x", 100}}, 1000);
        p.tag = std::move(tag);
        p.onComplete = [&] { ++completes; };
        p.onCancel = [&] { ++cancels; };
        return p;
    };
    auto other = std::make_shared<Obj>();
    TransitionId a = tr.to(obj, make(""));
    tr.to(obj, make("fade"));
    tr.to(other, make("fade"));
    TransitionId d = tr.to(other, make("keep"));
    frames(10);
    EXPECT_TRUE(tr.cancel(a));
    EXPECT_FALSE(tr.cancel(a));
    // The tag reaches across targets: one transition on each object goes, which with the first
    // cancel makes 3. Only the one tagged "keep" is left.
    tr.cancelTag("fade");
    EXPECT_EQ(cancels, 3);
    EXPECT_EQ(tr.count(), 1u);
    tr.cancelTarget(other.get());
    EXPECT_FALSE(tr.exists(d));
    EXPECT_EQ(cancels, 4);
    // A cancelled tween leaves x where it was, neither jumping to the end nor returning to the
    // start.
    double x = obj->props["x"];
    frames(120);
    EXPECT_EQ(completes, 0);
    EXPECT_DOUBLE_EQ(obj->props["x"], x);
}

TEST_F(CoreTransitions, PauseAndResumeKeepTheRemainingTime) {
    TransitionId id = tr.to(obj, params({{"x", 100}}, 1000));
    auto p = params({{"y", 100}}, 1000);
    p.tag = "t";
    tr.to(obj, p);
    frames(30);  // half way
    EXPECT_TRUE(tr.pause(id));
    tr.pauseTag("t");
    // Two seconds, longer than the whole tween. Had the pause counted, both would be finished;
    // instead 15 more frames take them from 500 to 750 ms.
    frames(120);
    EXPECT_NEAR(obj->props["x"], 50, 1e-9);
    EXPECT_NEAR(obj->props["y"], 50, 1e-9);
    EXPECT_TRUE(tr.resume(id));
    tr.resumeTag("t");
    frames(15);
    EXPECT_NEAR(obj->props["x"], 75, 1e-9);
    EXPECT_NEAR(obj->props["y"], 75, 1e-9);
    frames(15);
    EXPECT_DOUBLE_EQ(obj->props["x"], 100);
    EXPECT_FALSE(tr.pause(id));
    EXPECT_FALSE(tr.resume(999));
}

TEST_F(CoreTransitions, RemovedTargetEndsQuietly) {
    int calls = 0;
    auto p = params({{"x", 100}}, 500);
    p.onComplete = [&] { ++calls; };
    p.onCancel = [&] { ++calls; };
    tr.to(obj, p);
    auto other = std::make_shared<Obj>();
    tr.to(other, p);
    frames(5);
    // Two ways for a target to go: its last owner lets go, or it says it is no longer alive. The
    // first works only if transitions do not keep their target alive themselves. Neither callback
    // runs in either case.
    obj.reset();           // gone
    other->alive = false;  // removed from the display
    frames(1);
    EXPECT_EQ(tr.count(), 0u);
    frames(60);
    EXPECT_EQ(calls, 0);
}

TEST_F(CoreTransitions, CallbacksMayStartAndCancelOtherTransitions) {
    TransitionId victim = 0;
    int victimCompletes = 0, chainedCompletes = 0;
    auto first = params({{"x", 10}}, 100);
    first.onComplete = [&] {
        // victim is captured by reference, since its id is assigned only after this callback is
        // set up.
        EXPECT_TRUE(tr.cancel(victim));  // due to complete in this same update
        auto next = params({{"x", 0}}, 0);
        next.onComplete = [&] { ++chainedCompletes; };
        tr.to(obj, next);  // starts next update
    };
    tr.to(obj, first);
    auto v = params({{"y", 10}}, 100);
    v.onComplete = [&] { ++victimCompletes; };
    victim = tr.to(obj, v);
    int laterCompletes = 0;
    auto later = params({{"alpha", 0}}, 100);
    later.onComplete = [&] { ++laterCompletes; };
    // Removing the victim in the middle of the update must not make the loop skip the transition
    // behind it.
    tr.to(obj, later);  // after the victim: still runs in the same update
    frames(6);          // 100 ms: all three due
    EXPECT_EQ(victimCompletes, 0);
    EXPECT_EQ(laterCompletes, 1);
    EXPECT_DOUBLE_EQ(obj->props["alpha"], 0);
    EXPECT_EQ(chainedCompletes, 0);
    EXPECT_DOUBLE_EQ(obj->props["x"], 10);
    frames(1);
    EXPECT_EQ(chainedCompletes, 1);
    EXPECT_DOUBLE_EQ(obj->props["x"], 0);
    EXPECT_EQ(tr.count(), 0u);
}

TEST_F(CoreTransitions, CancelFromOnCancelOfATaggedSibling) {
    TransitionId b = 0;
    int cancels = 0;
    auto pa = params({{"x", 1}}, 100);
    pa.tag = "g";
    pa.onCancel = [&] {
        ++cancels;
        // cancelTag is still at work when this removes another transition with the same tag. The
        // total of 2 shows that the onCancel of b runs once, whichever of the two calls gets to
        // it.
        tr.cancel(b);
    };
    auto pb = params({{"y", 1}}, 100);
    pb.tag = "g";
    pb.onCancel = [&] { ++cancels; };
    tr.to(obj, pa);
    b = tr.to(obj, pb);
    tr.cancelTag("g");
    EXPECT_EQ(cancels, 2);
    EXPECT_EQ(tr.count(), 0u);
}
