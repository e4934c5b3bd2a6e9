#pragma once
// Engine timers in milliseconds: a delay, a repeat count (0 = forever), pause answering the time
// left, resume, cancel. Callbacks run from update() on the main thread, in due order.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace platform {

class Clock;

struct TimerEvent {
    uint64_t id;
    int count;  // how many times this timer has fired, this one included
};

using TimerId = uint64_t;

class Timers {
  public:
    explicit Timers(const Clock& clock) : clock_(clock) {}
    TimerId performWithDelay(double delayMs, std::function<void(const TimerEvent&)> fn, int iterations = 1);
    // Answers whether the timer existed. pause answers the milliseconds left (or -1 when unknown).
    bool cancel(TimerId id);
    double pause(TimerId id);
    bool resume(TimerId id);
    bool exists(TimerId id) const;
    // Fires every timer due by the clock's time. Timers created during update first fire later.
    void update();
    size_t count() const { return timers_.size(); }

  private:
    struct Timer {
        double delay;
        double due;
        double left = 0;
        int iterations;
        int fired = 0;
        bool paused = false;
        std::shared_ptr<std::function<void(const TimerEvent&)>> fn;
    };
    const Clock& clock_;
    std::map<TimerId, Timer> timers_;
    TimerId next_ = 1;
};

}  // namespace platform
