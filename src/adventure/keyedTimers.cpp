/*
 * Files the handles of timers and transitions, so that an owner can reach them by key or take them
 * all down. On a start the platform is called first and the handle it returns is then filed; on a
 * cancel the handle is unfiled first and the platform told afterwards. A handle stays filed until
 * it is cancelled, even if its timer has run out by then, so being tracked does not mean being
 * active.
 */
#include "adventure/keyedTimers.h"

namespace adventure {

void KeyedIds::keep(uint64_t id, const std::optional<std::string>& key) {
    if (!key) {
        loose_.insert(id);
        return;
    }
    // With "a" holding 3, keeping 7 under "a" moves 3 to the loose set: get("a") then answers 7,
    // while tracks(3) stays true.
    auto it = keyed_.find(*key);
    if (it != keyed_.end()) loose_.insert(it->second);  // still taken down with its owner
    keyed_[*key] = id;
}

std::optional<uint64_t> KeyedIds::get(const std::string& key) const {
    auto it = keyed_.find(key);
    if (it == keyed_.end()) return std::nullopt;
    return it->second;
}

bool KeyedIds::tracks(uint64_t id) const {
    if (loose_.count(id)) return true;
    for (const auto& [key, held] : keyed_) {
        if (held == id) return true;
    }
    return false;
}

std::optional<uint64_t> KeyedIds::take(const std::string& key) {
    auto it = keyed_.find(key);
    if (it == keyed_.end()) return std::nullopt;
    uint64_t id = it->second;
    keyed_.erase(it);
    return id;
}

bool KeyedIds::forget(uint64_t id) {
    bool found = loose_.erase(id) != 0;
    // The walk goes on after a match, since nothing stops a handle from being kept under two keys.
    // erase() answers the next entry, so only the other branch steps forward.
    for (auto it = keyed_.begin(); it != keyed_.end();) {
        if (it->second == id) {
            it = keyed_.erase(it);
            found = true;
        } else {
            ++it;
        }
    }
    return found;
}

std::vector<uint64_t> KeyedIds::takeAll() {
    std::vector<uint64_t> all;
    for (const auto& [key, id] : keyed_) all.push_back(id);
    all.insert(all.end(), loose_.begin(), loose_.end());
    keyed_.clear();
    loose_.clear();
    return all;
}

platform::TimerId KeyedTimers::start(double delayMs,
                                     std::function<void(const platform::TimerEvent&)> listener,
                                     int iterations, const std::optional<std::string>& key) {
    platform::TimerId id = timers_->performWithDelay(delayMs, std::move(listener), iterations);
    ids_.keep(id, key);
    return id;
}

std::optional<platform::TimerId> KeyedTimers::get(const std::string& key) const { return ids_.get(key); }

bool KeyedTimers::tracks(platform::TimerId id) const { return ids_.tracks(id); }

void KeyedTimers::cancel(const std::string& key) {
    // The key is free before the platform is called, so code run by the cancelling can start a new
    // timer under it without displacing anything.
    if (auto id = ids_.take(key)) timers_->cancel(*id);
}

void KeyedTimers::cancel(platform::TimerId id) {
    if (ids_.forget(id)) timers_->cancel(id);
}

std::optional<double> KeyedTimers::pause(const std::string& key) {
    auto id = get(key);
    if (!id) return std::nullopt;
    return timers_->pause(*id);
}

std::optional<bool> KeyedTimers::resume(const std::string& key) {
    auto id = get(key);
    if (!id) return std::nullopt;
    return timers_->resume(*id);
}

void KeyedTimers::cancelAll() {
    // Cancelling can run code that starts new timers; those belong to the next round.
    for (auto id : ids_.takeAll()) timers_->cancel(id);
}

std::optional<platform::TransitionId> KeyedTransitions::start(
    const std::weak_ptr<platform::Tweenable>& target, platform::TransitionParams params,
    const std::string& kind, const std::optional<std::string>& key) {
    // Nothing is filed for a vanished target, so whatever the key held before stays under it.
    if (target.expired()) return std::nullopt;
    // Any kind but "from", even a misspelt one, runs as "to".
    platform::TransitionId id = kind == "from" ? transitions_->from(target, std::move(params))
                                               : transitions_->to(target, std::move(params));
    ids_.keep(id, key);
    return id;
}

std::optional<platform::TransitionId> KeyedTransitions::get(const std::string& key) const {
    return ids_.get(key);
}

bool KeyedTransitions::tracks(platform::TransitionId id) const { return ids_.tracks(id); }

void KeyedTransitions::cancel(const std::string& key) {
    if (auto id = ids_.take(key)) transitions_->cancel(*id);
}

void KeyedTransitions::cancel(platform::TransitionId id) {
    if (ids_.forget(id)) transitions_->cancel(id);
}

void KeyedTransitions::cancelAll() {
    for (auto id : ids_.takeAll()) transitions_->cancel(id);
}

}  // namespace adventure
