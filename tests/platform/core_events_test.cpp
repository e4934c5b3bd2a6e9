/*
 * Checks how an EventBus delivers events by name, above all when listeners come and go while a
 * dispatch is running. Each test fills its own bus with listeners that write to a local log or
 * counter, dispatches, and compares what was called. A listener returns true to say that it
 * consumed the event, and dispatch reports whether one did.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/events.h"

using platform::Event;
using platform::EventBus;
using platform::ListenerId;

TEST(CoreEvents, DeliversInAddOrderToMatchingNamesOnly) {
    EventBus bus;
    std::vector<std::string> log;
    bus.addListener("a", [&](const Event&) {
        log.push_back("a1");
        return false;
    });
    bus.addListener("b", [&](const Event&) {
        log.push_back("b1");
        return false;
    });
    bus.addListener("a", [&](const Event& e) {
        log.push_back("a2:" + e.data.value("v", ""));
        return false;
    });
    EXPECT_FALSE(bus.dispatch({"a", {{"v", "x"}}}));
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2:x"}));
    EXPECT_TRUE(bus.hasListeners("b"));
    EXPECT_FALSE(bus.hasListeners("c"));
    EXPECT_FALSE(bus.dispatch({"c"}));
}

TEST(CoreEvents, ConsumedAndStopWhenConsumed) {
    EventBus bus;
    int second = 0;
    bus.addListener("key", [](const Event&) { return true; });
    bus.addListener("key", [&](const Event&) {
        ++second;
        return false;
    });
    EXPECT_TRUE(bus.dispatch({"key"}));
    EXPECT_EQ(second, 1);
    // With the second argument true, delivery ends at the first listener that consumes the event,
    // so the other one is not reached and its count stays at 1.
    EXPECT_TRUE(bus.dispatch({"key"}, true));
    EXPECT_EQ(second, 1);
}

TEST(CoreEvents, ListenerAddedDuringDeliveryHearsOnlyTheNextEvent) {
    EventBus bus;
    int added = 0;
    bool once = false;
    bus.addListener("e", [&](const Event&) {
        // The flag makes the first listener add just one more; without it the second dispatch
        // would add another.
        if (!once) {
            once = true;
            bus.addListener("e", [&](const Event&) {
                ++added;
                return false;
            });
        }
        return false;
    });
    bus.dispatch({"e"});
    EXPECT_EQ(added, 0);
    bus.dispatch({"e"});
    EXPECT_EQ(added, 1);
}

TEST(CoreEvents, ListenerRemovedDuringDeliveryIsNotCalledEvenForTheEventInFlight) {
    EventBus bus;
    int laterCalls = 0;
    ListenerId later = 0;
    bus.addListener("e", [&](const Event&) {
        // The id is captured by reference, because the listener it names is added only afterwards.
        bus.removeListener(later);
        return false;
    });
    later = bus.addListener("e", [&](const Event&) {
        ++laterCalls;
        return false;
    });
    bus.dispatch({"e"});
    bus.dispatch({"e"});
    EXPECT_EQ(laterCalls, 0);
    EXPECT_TRUE(bus.hasListeners("e"));
}

TEST(CoreEvents, ListenerMayRemoveItselfAndItsCapturesStayValid) {
    EventBus bus;
    int calls = 0;
    ListenerId self = 0;
    std::string payload = "captured";
    // The string is held by the callable itself, so reading it after the removal shows whether the
    // bus kept the callable alive until it returned.
    self = bus.addListener("e", [&, copy = payload](const Event&) {
        bus.removeListener(self);
        // The callable must still be alive after its own removal.
        EXPECT_EQ(copy, "captured");
        ++calls;
        return false;
    });
    bus.dispatch({"e"});
    bus.dispatch({"e"});
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(bus.hasListeners("e"));
}

TEST(CoreEvents, NestedDispatchWithRemovalsAndAdditions) {
    EventBus bus;
    std::vector<std::string> log;
    ListenerId b = 0, c = 0;
    bus.addListener("outer", [&](const Event&) {
        log.push_back("outer-a");
        bus.dispatch({"inner"});
        return false;
    });
    b = bus.addListener("outer", [&](const Event&) {
        log.push_back("outer-b");
        return false;
    });
    c = bus.addListener("inner", [&](const Event&) {
        log.push_back("inner-c");
        bus.removeListener(b);  // removed from the outer delivery, which is still under way
        bus.removeListener(c);
        bus.addListener("outer", [&](const Event&) {
            log.push_back("outer-new");
            return false;
        });
        return false;
    });
    bus.dispatch({"outer"});
    // The listener b was waiting in the outer delivery when the inner one removed it, so it is
    // skipped. The new one for "outer" waits for the next dispatch.
    EXPECT_EQ(log, (std::vector<std::string>{"outer-a", "inner-c"}));
    log.clear();
    bus.dispatch({"outer"});
    // The inner listener removed itself, so the nested dispatch now reaches nobody.
    EXPECT_EQ(log, (std::vector<std::string>{"outer-a", "outer-new"}));
}

TEST(CoreEvents, RemovingEveryListenerDuringDeliveryIsSafe) {
    EventBus bus;
    std::vector<ListenerId> ids;
    int calls = 0;
    for (int i = 0; i < 50; ++i)
        ids.push_back(bus.addListener("e", [&](const Event&) {
            ++calls;
            // The list is captured by reference and complete by the time of the dispatch, so the
            // first call removes all 50, itself included, and the other 49 are not called.
            for (ListenerId id : ids) bus.removeListener(id);
            // Adding listeners in the same call also changes the bus's stored listeners while one
            // of them is still running.
            for (int k = 0; k < 20; ++k) bus.addListener("other", [](const Event&) { return false; });
            return false;
        }));
    bus.dispatch({"e"});
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(bus.hasListeners("e"));
    bus.removeListener(12345);  // unknown ids are ignored
}
