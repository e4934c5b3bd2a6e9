#pragma once
// A frame animation from numbered image files ("walk1.png", "walk2.png", ... after the stem and
// extension of `visual.baseFrame`). Frames are made when first needed and kept. It runs forwards
// or backwards on the engine's timers, endlessly or a number of passes, and can be paused,
// resumed, stopped and set to a frame. Unless `isPaused` is set it starts by itself.
#include <functional>
#include <map>
#include <optional>

#include "adventure/elements/element.h"
#include "platform/core/timers.h"

namespace adventure {

class FrameAnim : public Element {
  public:
    using OnComplete = std::function<void()>;
    static std::shared_ptr<FrameAnim> create(nlohmann::json record, const ElementContext& context);

    // Moves by `step` one frame time apart. The steps 1 and -1 wrap at the ends; a run with
    // `loops` finishes after that many passes, keeps its last frame on screen and calls
    // `onComplete`. Without `loops` it runs until stopped. Other steps run on past the ends.
    void start(int step = 1, std::optional<int> loops = std::nullopt, OnComplete onComplete = {});
    // The frame shown stays; the passes already completed are remembered for the next start.
    void stop();
    void pause();
    void resume();
    bool isPaused() const { return isPaused_; }
    void toggle();
    // Hides the frame shown and makes `index` current; with `show`, shows it.
    void setFrame(int index, bool show);
    int getFrame() const { return currentIndex_; }
    // Takes effect from the next step on.
    void setFrameTime(double ms) { frameTime_ = ms; }
    double getFrameTime() const { return frameTime_; }
    int getFrameCount() const { return frameCount_; }
    void destroy() override;

  protected:
    FrameAnim(nlohmann::json record, const ElementContext& context);

  private:
    // The image of a frame, made on first use; null for a missing file or an index outside the
    // frames (a step other than 1 or -1 runs past the ends, and no file is looked for there).
    platform::ObjectPtr frame(int index);
    void showNextFrame(int step, std::optional<int> loops, const OnComplete& onComplete);
    void cancelTimer();
    // The image on screen is tracked by itself, not by the current index: a finished run leaves
    // the index one past its last frame while that frame stays shown, and the next start or
    // setFrame must still take it down.
    void hideShown();
    void showImage(const platform::ObjectPtr& image);

    std::string path_;
    std::map<int, platform::ObjectPtr> frames_;
    platform::ObjectPtr shown_;
    int currentIndex_ = 1;
    int frameCount_ = 0;
    double frameTime_ = 0;
    std::string baseFilename_, baseExtension_;
    bool isPaused_ = false;
    int currentLoops_ = 0;
    std::optional<platform::TimerId> timer_;
};

}  // namespace adventure
