#pragma once
// Calls run on a later frame, as a finished request's reply would be; those still waiting when
// their holder goes are dropped.
#include <functional>
#include <memory>
#include <set>

#include "platform/core/timers.h"

namespace adventure {

class LaterCalls {
  public:
    explicit LaterCalls(platform::Timers& timers) : timers_(timers) {}
    ~LaterCalls() {
        for (auto id : pending_) timers_.cancel(id);
    }
    LaterCalls(const LaterCalls&) = delete;
    LaterCalls& operator=(const LaterCalls&) = delete;

    void add(std::function<void()> fn) {
        auto id = std::make_shared<platform::TimerId>(0);
        *id = timers_.performWithDelay(0, [this, id, fn = std::move(fn)](const platform::TimerEvent&) {
            pending_.erase(*id);
            fn();
        });
        pending_.insert(*id);
    }

  private:
    platform::Timers& timers_;
    std::set<platform::TimerId> pending_;
};

}  // namespace adventure
