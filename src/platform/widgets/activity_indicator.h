#pragma once
// The busy indicator: a spinner in the middle of the content area, on the native layer, turning on
// the engine's clock (a spoke a step, as the platforms' own spinners do). Shown modal, a dim
// backdrop takes every touch beneath it and a drag under way is cancelled; keys are left alone, so
// the back key still works.
// Showing twice needs one hide. It must not outlive the runtime it draws on.
#include "platform/core/events.h"
#include "platform/display/group.h"

namespace platform {
class Runtime;
}

namespace platform::widgets {

class ActivityIndicator {
  public:
    static constexpr int kSpokes = 12;
    static constexpr double kStepMs = 1000.0 / kSpokes;  // one turn a second

    explicit ActivityIndicator(Runtime& runtime);
    ~ActivityIndicator();
    ActivityIndicator(const ActivityIndicator&) = delete;
    ActivityIndicator& operator=(const ActivityIndicator&) = delete;

    void show(bool modal = false);  // while shown, changes only whether it is modal
    void hide();
    bool shown() const { return root_ != nullptr; }
    // The spinner's turn in degrees (0 when hidden).
    float angle() const;

  private:
    void turn();
    Runtime& runtime_;
    GroupPtr root_, spinner_;
    ObjectPtr backdrop_;
    ListenerId frameListener_ = 0;
};

}  // namespace platform::widgets
