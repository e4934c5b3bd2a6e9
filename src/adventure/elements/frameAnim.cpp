/*
 * Plays a numbered series of images by keeping at most one of them visible inside a display group.
 * create reads the settings and, unless paused, calls start, which enters showNextFrame: it takes
 * down the old image, moves the index, shows the new image and sets a one-shot timer that calls it
 * again. timer_ holds the single pending step, so cancelling it halts the run. frames_ caches
 * images by index, while shown_ is the one to hide next.
 */
#include "adventure/elements/frameAnim.h"

#include "adventure/elements/fieldReader.h"
#include "adventure/elements/kindHelpers.h"
#include "adventure/elements/services.h"
#include "platform/app/runtime.h"
#include "platform/display/group.h"

namespace adventure {

using fields::Json;

FrameAnim::FrameAnim(Json record, const ElementContext& context)
    : Element(ElementType::FrameAnim, std::move(record), context) {}

std::shared_ptr<FrameAnim> FrameAnim::create(Json record, const ElementContext& context) {
    std::shared_ptr<FrameAnim> e(new FrameAnim(std::move(record), context));
    e->preInit();
    if (auto* rt = e->runtime()) e->setVisual(rt->display().newGroup());
    const Json& v = e->visualRecord();
    e->path_ = e->folder();
    if (fields::truthy(fields::member(v, "isAbsolutePath"))) {
        e->path_ = e->services().contentDirectory();
        // frame() puts its own slash between path and file name, so a trailing one is dropped
        // here.
        if (!e->path_.empty() && e->path_.back() == '/') e->path_.pop_back();
    }
    e->currentIndex_ = static_cast<int>(fields::asNumber(fields::member(v, "initialFrame"), 1));
    e->frameCount_ = static_cast<int>(fields::asNumber(fields::member(v, "frameCount"), 0));
    e->frameTime_ = fields::asNumber(fields::member(v, "frameTime"), 0);
    std::string baseFrame = fields::asString(fields::member(v, "baseFrame"));
    e->baseFilename_ = kinds::fileStem(baseFrame);
    e->baseExtension_ = kinds::fileExtension(baseFrame);
    e->isPaused_ = fields::truthy(fields::member(v, "isPaused"));
    if (baseFrame.empty()) platform::debugLog("frameAnim: " + e->getName() + " has no baseFrame");
    e->postInit();
    // Comes last because the first step already uses the fields read above, and its timer takes
    // weak_from_this, which needs the shared_ptr to exist.
    if (!e->isPaused_) e->start();
    return e;
}

platform::ObjectPtr FrameAnim::frame(int index) {
    if (index < 1 || index > frameCount_) return nullptr;
    auto found = frames_.find(index);
    if (found != frames_.end()) return found->second;
    platform::ObjectPtr image;
    auto* group = dynamic_cast<platform::Group*>(getVisual().get());
    auto* rt = runtime();
    if (group && rt) {
        // With the path "scene", a baseFrame of "walk.png" and index 2 this gives
        // "scene/walk2.png".
        std::string file = path_ + "/" + baseFilename_ + std::to_string(index) +
                           (baseExtension_.empty() ? "" : "." + baseExtension_);
        const Json& v = visualRecord();
        auto w = fields::optNumber(fields::member(v, "width"));
        auto h = fields::optNumber(fields::member(v, "height"));
        if (!rt->display().resolveImage(file, baseDir()))
            platform::debugLog("frameAnim: " + getName() + ": no frame file " + file);
        else if (w && h)
            image = rt->display().newImageRect(group, file, float(*w), float(*h), baseDir());
        else
            image = rt->display().newImage(group, file, baseDir());
    }
    // A missing file is kept as no image, so that it is looked for (and reported) once.
    frames_[index] = image;
    return image;
}

void FrameAnim::hideShown() {
    if (shown_) shown_->setVisible(false);
    shown_.reset();
}

void FrameAnim::showImage(const platform::ObjectPtr& image) {
    shown_ = image;
    // Needed for a cached image, which hideShown made invisible when it was last taken down.
    if (shown_) shown_->setVisible(true);
}

void FrameAnim::cancelTimer() {
    if (timer_)
        if (auto* rt = runtime()) rt->timers().cancel(*timer_);
    timer_.reset();
}

void FrameAnim::start(int step, std::optional<int> loops, OnComplete onComplete) {
    if (destroyed()) return;
    isPaused_ = false;
    showNextFrame(step, loops, onComplete);
}

// One step of a run. With 3 frames, loops = 2 and index 1, forward steps show 2 and 3; index 4
// then ends the first pass and wraps to 1. After 2 and 3 again, index 4 ends the second pass and
// the run finishes with frame 3 on screen.
void FrameAnim::showNextFrame(int step, std::optional<int> loops, const OnComplete& onComplete) {
    cancelTimer();
    hideShown();
    const int previous = currentIndex_;
    currentIndex_ += step;
    bool finished = false;
    auto passComplete = [&](int wrapTo) {
        ++currentLoops_;
        // The count is cleared only when a run finishes. Without `loops` this test fails and the
        // index wraps, forwards to 1 and backwards to frameCount_.
        if (loops && currentLoops_ >= *loops) {
            finished = true;
            currentLoops_ = 0;
        } else {
            currentIndex_ = wrapTo;
        }
    };
    if (step == 1 && currentIndex_ > frameCount_)
        passComplete(1);
    else if (step == -1 && currentIndex_ < 1)
        passComplete(frameCount_);

    if (finished) {
        // The old image was hidden above, so the last frame is shown again. No timer is pending at
        // this point, which leaves onComplete free to start another run.
        showImage(frame(previous));
        if (onComplete) onComplete();
        return;
    }
    showImage(frame(currentIndex_));
    auto* rt = runtime();
    if (!rt) return;
    // A new timer waits for the next frame even without delay, so however short the frame time
    // (or absent), the animation moves at most once a frame.
    std::weak_ptr<Element> weak = weak_from_this();
    // frameTime_ is read anew for each step. The weak pointer keeps a waiting timer from
    // prolonging the element's life.
    timer_ = rt->timers().performWithDelay(frameTime_,
                                           [weak, step, loops, onComplete](const platform::TimerEvent&) {
                                               auto self = std::static_pointer_cast<FrameAnim>(weak.lock());
                                               if (!self || self->destroyed()) return;
                                               // This timer has fired, so its id is dropped before
                                               // the next step would try to cancel it.
                                               self->timer_.reset();
                                               self->showNextFrame(step, loops, onComplete);
                                           });
}

void FrameAnim::stop() { cancelTimer(); }

// Unlike stop, this keeps the timer, so resume can continue the same pending step.
void FrameAnim::pause() {
    isPaused_ = true;
    if (timer_)
        if (auto* rt = runtime()) rt->timers().pause(*timer_);
}

void FrameAnim::resume() {
    isPaused_ = false;
    if (timer_)
        if (auto* rt = runtime()) rt->timers().resume(*timer_);
}

void FrameAnim::toggle() {
    if (isPaused_)
        resume();
    else
        pause();
}

// A pending timer is left alone: after setFrame(5, true) a running forward animation moves on to
// 6.
void FrameAnim::setFrame(int index, bool show) {
    hideShown();
    currentIndex_ = index;
    if (show) showImage(frame(index));
}

void FrameAnim::destroy() {
    if (destroyed()) return;
    // The timer goes first so that no step runs on the images being removed.
    cancelTimer();
    for (auto& [index, image] : frames_)
        if (image) image->removeSelf();
    frames_.clear();
    shown_.reset();
    Element::destroy();
}

}  // namespace adventure
