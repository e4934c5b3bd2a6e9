#include "platform/core/timers.h"

#include <algorithm>

#include "platform/core/clock.h"

namespace platform {

TimerId Timers::performWithDelay(double delayMs, std::function<void(const TimerEvent&)> fn, int iterations) {
    Timer t;
    t.delay = std::max(0.0, delayMs);
    t.due = clock_.now() + t.delay;
    t.iterations = iterations > 0 ? iterations : 0;  // 0 = forever
    t.fn = std::make_shared<std::function<void(const TimerEvent&)>>(std::move(fn));
    TimerId id = next_++;
    timers_.emplace(id, std::move(t));
    return id;
}

bool Timers::cancel(TimerId id) { return timers_.erase(id) > 0; }

double Timers::pause(TimerId id) {
    auto it = timers_.find(id);
    if (it == timers_.end()) return -1;
    Timer& t = it->second;
    if (!t.paused) {
        t.left = std::max(0.0, t.due - clock_.now());
        t.paused = true;
    }
    return t.left;
}

bool Timers::resume(TimerId id) {
    auto it = timers_.find(id);
    if (it == timers_.end()) return false;
    Timer& t = it->second;
    if (t.paused) {
        t.due = clock_.now() + t.left;
        t.left = 0;
        t.paused = false;
    }
    return true;
}

bool Timers::exists(TimerId id) const { return timers_.count(id) > 0; }

void Timers::update() {
    const double now = clock_.now();
    // Timers created from a callback during this update have ids at or above this bound and wait
    // for the next update. Ids only grow, so no snapshot is needed.
    const TimerId bound = next_;
    // A timer without delay fires at most once an update; others catch up on every due time.
    std::map<TimerId, bool> firedZeroDelay;
    for (;;) {
        // The earliest due timer (ties by id) among those that may fire now. Looked up afresh after
        // every callback, since a callback may cancel, pause, resume or create timers.
        auto best = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end() && it->first < bound; ++it) {
            const Timer& t = it->second;
            if (t.paused || t.due > now) continue;
            if (t.delay <= 0 && firedZeroDelay.count(it->first)) continue;
            if (best == timers_.end() || t.due < best->second.due) best = it;
        }
        if (best == timers_.end()) break;

        const TimerId id = best->first;
        Timer& t = best->second;
        ++t.fired;
        TimerEvent event{id, t.fired};
        auto fn = t.fn;  // the callable outlives its timer while it runs
        if (t.delay <= 0) firedZeroDelay[id] = true;
        if (t.iterations > 0 && t.fired >= t.iterations) {
            timers_.erase(best);
        } else {
            t.due += t.delay;  // from the due time, not from now: no drift
        }
        if (fn && *fn) (*fn)(event);
    }
}

}  // namespace platform
