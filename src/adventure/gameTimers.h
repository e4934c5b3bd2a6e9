#pragma once
// Timers that count frames instead of milliseconds, belong to the game rather than a scene, and
// are saved with the slot (without their callbacks).
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace adventure {

struct GameTimer {
    std::string name;
    double time = 0;           // frames it was started with
    double remainingTime = 0;  // frames left
    nlohmann::json iterations;
    bool paused = false;
    std::function<void()> onComplete;  // never saved

    nlohmann::json record() const;  // the saved form
};

class GameTimers {
  public:
    using json = nlohmann::json;
    // Called with the timer's name when it ends, before its own callback.
    explicit GameTimers(std::function<void(const std::string&)> onEnded) : onEnded_(std::move(onEnded)) {}

    // Nothing without a name or when a timer of that name runs.
    void start(const std::string& name, double frames, const json& iterations = {}, bool paused = false,
               std::function<void()> onComplete = {});
    void cancel(const std::string& name);
    void pause(const std::string& name);
    void resume(const std::string& name);
    const GameTimer* get(const std::string& name) const;
    // True while the timer has frames left; absent (null) otherwise.
    json isActive(const std::string& name) const;
    // Frames left, or seconds at `fps` rounded half up to `decimals` places; null without the timer.
    json remaining(const std::string& name, bool inSeconds, int decimals, double fps) const;
    json records() const;  // every timer's saved form
    // Starts each saved record again from its frames left; running names are kept as they are.
    void restore(const json& records);
    // One frame off every running timer; a timer that reaches 0 ends and is forgotten.
    void update();
    size_t size() const { return timers_.size(); }

  private:
    std::map<std::string, GameTimer> timers_;
    std::function<void(const std::string&)> onEnded_;
};

}  // namespace adventure
