#include "platform/core/events.h"

#include <algorithm>

namespace platform {

ListenerId EventBus::addListener(const std::string& name, Listener fn) {
    auto entry = std::make_shared<Entry>();
    entry->id = next_++;
    entry->name = name;
    entry->fn = std::make_shared<Listener>(std::move(fn));
    entries_.push_back(std::move(entry));
    return entries_.back()->id;
}

void EventBus::removeListener(ListenerId id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if ((*it)->id != id) continue;
        (*it)->removed = true;
        // While a delivery is under way the vector stays as it is; it is compacted afterwards.
        if (depth_ == 0) entries_.erase(it);
        return;
    }
}

bool EventBus::dispatch(const Event& event, bool stopWhenConsumed) {
    // A snapshot of the listeners present now: later additions hear the next event only, and the
    // entries stay alive (shared) even when removed and compacted by a nested dispatch.
    std::vector<std::shared_ptr<Entry>> snapshot;
    for (const auto& e : entries_)
        if (!e->removed && e->name == event.name) snapshot.push_back(e);
    if (snapshot.empty()) return false;

    bool consumed = false;
    ++depth_;
    struct DepthGuard {
        EventBus& bus;
        ~DepthGuard() {
            if (--bus.depth_ == 0)
                bus.entries_.erase(std::remove_if(bus.entries_.begin(), bus.entries_.end(),
                                                  [](const std::shared_ptr<Entry>& e) { return e->removed; }),
                                   bus.entries_.end());
        }
    } guard{*this};
    for (const auto& e : snapshot) {
        if (e->removed) continue;
        std::shared_ptr<Listener> fn = e->fn;  // keeps the callable alive while it runs
        if (fn && *fn && (*fn)(event)) {
            consumed = true;
            if (stopWhenConsumed) break;
        }
    }
    return consumed;
}

bool EventBus::hasListeners(const std::string& name) const {
    for (const auto& e : entries_)
        if (!e->removed && e->name == name) return true;
    return false;
}

}  // namespace platform
