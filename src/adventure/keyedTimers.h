#pragma once
// Engine timers and value transitions kept under keys by their owner (a scene, or the game), so
// that the owner can find, pause and cancel them and take every one of them down with it. A start
// without a key is kept under its own handle; a start under a key that is still held displaces the
// earlier entry from the key, but the earlier one stays tracked and is cancelled with the rest.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/timers.h"
#include "platform/core/transitions.h"

namespace adventure {

// Handles kept under keys or loose, as both kinds below keep them.
class KeyedIds {
  public:
    void keep(uint64_t id, const std::optional<std::string>& key);
    std::optional<uint64_t> get(const std::string& key) const;
    bool tracks(uint64_t id) const;
    // Drops the key and answers the handle it held.
    std::optional<uint64_t> take(const std::string& key);
    // Drops the handle wherever it is kept; answers whether it was.
    bool forget(uint64_t id);
    // Drops and answers every handle.
    std::vector<uint64_t> takeAll();
    size_t size() const { return keyed_.size() + loose_.size(); }

  private:
    std::map<std::string, uint64_t> keyed_;
    std::set<uint64_t> loose_;  // keyless starts and displaced ones
};

class KeyedTimers {
  public:
    explicit KeyedTimers(platform::Timers& timers) : timers_(&timers) {}

    platform::TimerId start(double delayMs, std::function<void(const platform::TimerEvent&)> listener,
                            int iterations, const std::optional<std::string>& key);
    std::optional<platform::TimerId> get(const std::string& key) const;
    bool tracks(platform::TimerId id) const;
    void cancel(const std::string& key);
    void cancel(platform::TimerId id);
    // The platform's answers (the time left, and whether it resumed); absent for an unknown key.
    std::optional<double> pause(const std::string& key);
    std::optional<bool> resume(const std::string& key);
    void cancelAll();
    size_t size() const { return ids_.size(); }

  private:
    platform::Timers* timers_;
    KeyedIds ids_;
};

class KeyedTransitions {
  public:
    explicit KeyedTransitions(platform::Transitions& transitions) : transitions_(&transitions) {}

    // `kind` is "to" (the default) or "from". Absent without a target.
    std::optional<platform::TransitionId> start(const std::weak_ptr<platform::Tweenable>& target,
                                                platform::TransitionParams params, const std::string& kind,
                                                const std::optional<std::string>& key);
    std::optional<platform::TransitionId> get(const std::string& key) const;
    bool tracks(platform::TransitionId id) const;
    void cancel(const std::string& key);
    void cancel(platform::TransitionId id);
    void cancelAll();
    size_t size() const { return ids_.size(); }

  private:
    platform::Transitions* transitions_;
    KeyedIds ids_;
};

}  // namespace adventure
