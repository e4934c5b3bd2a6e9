/*
 * Flattens a type, a phase and a payload into one JSON object on the event bus and rebuilds a
 * typed record from it for listeners, so both directions must agree on the two reserved keys.
 */
#include "adventure/adventureEvent.h"

namespace adventure {

AdventureEvent AdventureEvent::from(const platform::Event& event) {
    AdventureEvent e;
    const auto& d = event.data;
    if (!d.is_object()) return e;
    for (auto it = d.begin(); it != d.end(); ++it) {
        if (it.key() == "type" && it->is_string()) {
            e.type = it->get<std::string>();
        } else if (it.key() == "phase" && it->is_string()) {
            e.phase = it->get<std::string>();
        } else {
            // A "type" or "phase" that is not a string also lands here, and the record's own field
            // stays empty.
            e.payload[it.key()] = *it;
        }
    }
    return e;
}

void announce(platform::EventBus& bus, const std::string& type, const std::string& phase,
              const nlohmann::json& payload) {
    platform::Event event{kAdventureEvent, nlohmann::json::object()};
    if (payload.is_object()) event.data = payload;
    // Written after the payload, so these arguments win over payload keys of the same name.
    event.data["type"] = type;
    event.data["phase"] = phase;
    bus.dispatch(event);
}

platform::ListenerId listenToAdventureEvents(platform::EventBus& bus,
                                             std::function<void(const AdventureEvent&)> fn) {
    return bus.addListener(kAdventureEvent, [fn = std::move(fn)](const platform::Event& event) {
        fn(AdventureEvent::from(event));
        return false;
    });
}

}  // namespace adventure
