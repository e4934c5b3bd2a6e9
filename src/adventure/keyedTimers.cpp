#include "adventure/keyedTimers.h"

namespace adventure {
namespace {

template <class Id>
void keep(std::map<std::string, Id>& keyed, std::set<Id>& loose, Id id,
          const std::optional<std::string>& key) {
    if (!key) {
        loose.insert(id);
        return;
    }
    auto it = keyed.find(*key);
    if (it != keyed.end()) loose.insert(it->second);  // still taken down with its owner
    keyed[*key] = id;
}

template <class Id>
bool forget(std::map<std::string, Id>& keyed, std::set<Id>& loose, Id id) {
    bool found = loose.erase(id) != 0;
    for (auto it = keyed.begin(); it != keyed.end();) {
        if (it->second == id) {
            it = keyed.erase(it);
            found = true;
        } else {
            ++it;
        }
    }
    return found;
}

}  // namespace

platform::TimerId KeyedTimers::start(double delayMs,
                                     std::function<void(const platform::TimerEvent&)> listener,
                                     int iterations, const std::optional<std::string>& key) {
    platform::TimerId id = timers_->performWithDelay(delayMs, std::move(listener), iterations);
    keep(keyed_, loose_, id, key);
    return id;
}

std::optional<platform::TimerId> KeyedTimers::get(const std::string& key) const {
    auto it = keyed_.find(key);
    if (it == keyed_.end()) return std::nullopt;
    return it->second;
}

bool KeyedTimers::tracks(platform::TimerId id) const {
    if (loose_.count(id)) return true;
    for (const auto& [key, held] : keyed_) {
        if (held == id) return true;
    }
    return false;
}

void KeyedTimers::cancel(const std::string& key) {
    auto it = keyed_.find(key);
    if (it == keyed_.end()) return;
    platform::TimerId id = it->second;
    keyed_.erase(it);
    timers_->cancel(id);
}

void KeyedTimers::cancel(platform::TimerId id) {
    if (forget(keyed_, loose_, id)) timers_->cancel(id);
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
    auto keyed = std::move(keyed_);
    auto loose = std::move(loose_);
    keyed_.clear();
    loose_.clear();
    for (const auto& [key, id] : keyed) timers_->cancel(id);
    for (auto id : loose) timers_->cancel(id);
}

std::optional<platform::TransitionId> KeyedTransitions::start(
    const std::weak_ptr<platform::Tweenable>& target, platform::TransitionParams params,
    const std::string& kind, const std::optional<std::string>& key) {
    if (target.expired()) return std::nullopt;
    platform::TransitionId id = kind == "from" ? transitions_->from(target, std::move(params))
                                               : transitions_->to(target, std::move(params));
    keep(keyed_, loose_, id, key);
    return id;
}

std::optional<platform::TransitionId> KeyedTransitions::get(const std::string& key) const {
    auto it = keyed_.find(key);
    if (it == keyed_.end()) return std::nullopt;
    return it->second;
}

bool KeyedTransitions::tracks(platform::TransitionId id) const {
    if (loose_.count(id)) return true;
    for (const auto& [key, held] : keyed_) {
        if (held == id) return true;
    }
    return false;
}

void KeyedTransitions::cancel(const std::string& key) {
    auto it = keyed_.find(key);
    if (it == keyed_.end()) return;
    platform::TransitionId id = it->second;
    keyed_.erase(it);
    transitions_->cancel(id);
}

void KeyedTransitions::cancel(platform::TransitionId id) {
    if (forget(keyed_, loose_, id)) transitions_->cancel(id);
}

void KeyedTransitions::cancelAll() {
    auto keyed = std::move(keyed_);
    auto loose = std::move(loose_);
    keyed_.clear();
    loose_.clear();
    for (const auto& [key, id] : keyed) transitions_->cancel(id);
    for (auto id : loose) transitions_->cancel(id);
}

}  // namespace adventure
