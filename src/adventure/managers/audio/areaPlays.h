#pragma once
// The plays an area started since it was last stopped, one entry per start. An entry whose play has
// ended stays counted (a fade-out tells a new track from the old one by the count) but is no longer
// the area's to touch: its channel may carry a room's effect or another area's track by now, and a
// stop, pause or level change of the area must leave that alone.
#include <cstdint>
#include <vector>

#include "platform/audio/audio.h"

namespace adventure {

class AreaPlays {
  public:
    // Records a play of `handle` on `channel`; the answer names it for `ended`.
    uint64_t add(int channel, platform::AudioHandle handle) {
        entries_.push_back({channel, handle, ++serial_, true});
        return serial_;
    }
    // The play has ended (run its course or been stopped from outside). A play of the list an
    // earlier stop emptied is no longer here, and nothing changes.
    void ended(uint64_t serial) {
        for (auto& e : entries_)
            if (e.serial == serial) e.live = false;
    }
    // Every channel started since the last stop, in order of starting.
    std::vector<int> channels() const {
        std::vector<int> out;
        out.reserve(entries_.size());
        for (const auto& e : entries_) out.push_back(e.channel);
        return out;
    }
    // The channels whose plays still run or are paused. A play replaced on its channel in this very
    // frame has not reported its end yet; the handle on the channel tells it apart.
    std::vector<int> live(const platform::Audio& engine) const {
        std::vector<int> out;
        for (const auto& e : entries_)
            if (e.live && engine.handleOn(e.channel) == e.handle) out.push_back(e.channel);
        return out;
    }
    size_t size() const { return entries_.size(); }
    // Empties the list and answers what still ran.
    std::vector<int> takeLive(const platform::Audio& engine) {
        std::vector<int> out = live(engine);
        entries_.clear();
        return out;
    }

  private:
    struct Entry {
        int channel;
        platform::AudioHandle handle;
        uint64_t serial;
        bool live;
    };
    std::vector<Entry> entries_;
    uint64_t serial_ = 0;  // never restarts, so a completion from before a stop matches nothing
};

}  // namespace adventure
