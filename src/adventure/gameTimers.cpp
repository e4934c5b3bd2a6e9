/*
 * Counts named timers down in frames: start puts a timer in the map, and update takes one frame
 * off each unpaused timer until it runs out, leaves the map and is reported. The name is a timer's
 * only identity and is free again once the timer has ended or been cancelled. records and restore
 * carry timers through a save.
 */
#include "adventure/gameTimers.h"

#include <vector>

#include "adventure/utils.h"

namespace adventure {

using json = nlohmann::json;

namespace {
// Frame counts are whole in practice; keep them whole in the saved text.
json frames(double v) {
    // 90.0 is stored as the integer 90, while 90.5 stays a double.
    auto whole = static_cast<long long>(v);
    return static_cast<double>(whole) == v ? json(whole) : json(v);
}
}  // namespace

json GameTimer::record() const {
    return {{"name", name},
            {"time", frames(time)},
            {"remainingTime", frames(remainingTime)},
            {"iterations", iterations},
            {"paused", paused}};
}

void GameTimers::start(const std::string& name, double frames, const json& iterations, bool paused,
                       std::function<void()> onComplete) {
    // A paused timer still holds its name, so its count and callback stay untouched.
    if (name.empty() || timers_.count(name)) return;
    GameTimer t;
    t.name = name;
    t.time = frames;
    t.remainingTime = frames;
    t.iterations = iterations;
    t.paused = paused;
    t.onComplete = std::move(onComplete);
    timers_.emplace(name, std::move(t));
}

void GameTimers::cancel(const std::string& name) { timers_.erase(name); }

void GameTimers::pause(const std::string& name) {
    if (auto it = timers_.find(name); it != timers_.end()) it->second.paused = true;
}

void GameTimers::resume(const std::string& name) {
    if (auto it = timers_.find(name); it != timers_.end()) it->second.paused = false;
}

const GameTimer* GameTimers::get(const std::string& name) const {
    auto it = timers_.find(name);
    return it == timers_.end() ? nullptr : &it->second;
}

json GameTimers::isActive(const std::string& name) const {
    auto t = get(name);
    return t && t->remainingTime > 0 ? json(true) : json();
}

json GameTimers::remaining(const std::string& name, bool inSeconds, int decimals, double fps) const {
    auto t = get(name);
    if (!t) return {};
    if (!inSeconds) return frames(t->remainingTime);
    // A rate of zero or less cannot divide; at 60, 90 frames left give 1.5 seconds.
    if (fps <= 0) fps = 60;
    return Utils::round(t->remainingTime / fps, decimals);
}

json GameTimers::records() const {
    json list = json::array();
    for (const auto& [name, t] : timers_) list.push_back(t.record());
    return list;
}

void GameTimers::restore(const json& records) {
    if (!records.is_array()) return;
    for (const auto& r : records) {
        std::string name = Utils::text(Utils::member(r, "name"));
        bool paused = Utils::member(r, "paused").is_boolean() && r["paused"].get<bool>();
        // No callback is passed, so a restored timer ends with onEnded_ alone.
        start(name, Utils::number(Utils::member(r, "remainingTime")), Utils::member(r, "iterations"), paused);
    }
}

void GameTimers::update() {
    // A callback may start or cancel timers, so walk a snapshot of the names.
    std::vector<std::string> names;
    names.reserve(timers_.size());
    for (const auto& [name, t] : timers_) names.push_back(name);
    for (const auto& name : names) {
        auto it = timers_.find(name);
        // An earlier callback in this pass may have cancelled this timer.
        if (it == timers_.end() || it->second.paused) continue;
        it->second.remainingTime -= 1;
        if (it->second.remainingTime > 0) continue;
        it->second.paused = true;
        // The callback is moved out and the entry erased before either call, so both can start a
        // timer under the same name again.
        auto done = std::move(it->second.onComplete);
        timers_.erase(it);
        if (onEnded_) onEnded_(name);
        if (done) done();
    }
}

}  // namespace adventure
