#pragma once
// The runtime event bus: named events delivered synchronously to every listener of that name.
// Listeners added while an event is delivered first hear the next event; listeners removed while
// an event is delivered are not called again, not even for the event in flight.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace platform {

struct Event {
    std::string name;
    nlohmann::json data = nlohmann::json::object();
};

// A listener answers true when it consumed the event (key events stop there).
using Listener = std::function<bool(const Event&)>;
using ListenerId = uint64_t;

class EventBus {
  public:
    ListenerId addListener(const std::string& name, Listener fn);
    void removeListener(ListenerId id);
    // Delivers to every listener of event.name in the order they were added; answers whether any
    // consumed it. With stopWhenConsumed the first consuming listener ends the delivery.
    bool dispatch(const Event& event, bool stopWhenConsumed = false);
    bool hasListeners(const std::string& name) const;

  private:
    struct Entry {
        ListenerId id;
        std::string name;
        std::shared_ptr<Listener> fn;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    ListenerId next_ = 1;
    int depth_ = 0;
};

}  // namespace platform
