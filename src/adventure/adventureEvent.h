#pragma once
// Announcements of the framework: "adventure" events on the runtime bus, carrying a type, a phase
// and a small payload, delivered at once to every listener.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/events.h"

namespace adventure {

inline constexpr const char* kAdventureEvent = "adventure";

struct AdventureEvent {
    std::string type;
    std::string phase;
    nlohmann::json payload = nlohmann::json::object();

    // Reads the record back from a bus event; missing fields read as "".
    static AdventureEvent from(const platform::Event& event);
    bool is(const char* t, const char* p) const { return type == t && phase == p; }
};

// Sends {type, phase, ...payload} as the "adventure" event.
void announce(platform::EventBus& bus, const std::string& type, const std::string& phase,
              const nlohmann::json& payload = nlohmann::json::object());

// Registers for every announcement; the listener never consumes one.
platform::ListenerId listenToAdventureEvents(platform::EventBus& bus,
                                             std::function<void(const AdventureEvent&)> fn);

}  // namespace adventure
