#pragma once
// Value transitions: numeric properties of a target move from their start to their end values over
// a time with an easing. Targets are held weakly; a transition whose target is gone ends quietly.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/easing.h"

namespace platform {

class Clock;

// Anything whose named numeric properties a transition can drive (display objects, volumes ...).
class Tweenable {
  public:
    virtual ~Tweenable() = default;
    virtual bool getProperty(const std::string& name, double& out) const = 0;
    virtual void setProperty(const std::string& name, double value) = 0;
    // A target that no longer exists (removed from the display) is left alone.
    virtual bool tweenAlive() const { return true; }
};

struct TransitionParams {
    std::map<std::string, double> values;  // property -> end value (to) or start value (from)
    double time = 500;
    double delay = 0;
    std::string easing = "linear";
    std::string tag;
    std::function<void()> onComplete;
    std::function<void()> onCancel;
};

using TransitionId = uint64_t;

class Transitions {
  public:
    explicit Transitions(const Clock& clock) : clock_(clock) {}
    TransitionId to(std::weak_ptr<Tweenable> target, TransitionParams params);
    TransitionId from(std::weak_ptr<Tweenable> target, TransitionParams params);
    bool cancel(TransitionId id);
    void cancelTag(const std::string& tag);
    void cancelTarget(const Tweenable* target);
    bool pause(TransitionId id);
    bool resume(TransitionId id);
    void pauseTag(const std::string& tag);
    void resumeTag(const std::string& tag);
    bool exists(TransitionId id) const;
    // Moves every running transition to the clock's time; completions run after their last step.
    void update();
    size_t count() const { return items_.size(); }

  private:
    struct Item {
        std::weak_ptr<Tweenable> target;
        std::map<std::string, std::pair<double, double>> range;  // filled when it starts
        std::map<std::string, double> endValues;
        bool isFrom = false;
        bool started = false;
        double start;  // clock time at which it begins moving (after delay)
        double time;
        Easing easing;
        std::string tag;
        std::function<void()> onComplete;
        std::function<void()> onCancel;
        bool paused = false;
        double pausedAt = 0;
    };
    TransitionId add(std::weak_ptr<Tweenable> target, TransitionParams params, bool isFrom);
    const Clock& clock_;
    std::map<TransitionId, Item> items_;
    TransitionId next_ = 1;
};

}  // namespace platform
