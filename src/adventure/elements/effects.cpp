// The element's effects: masks, shader effects, physics bodies, scaling, flashing, shaking, endless fading
// and the keyframe animation. Every timer and listener callback holds the element weakly, and the element's
// destruction cancels them, so nothing runs on an element that is gone.
#include <algorithm>

#include "adventure/elements/element.h"
#include "adventure/elements/fieldReader.h"
#include "adventure/elements/services.h"
#include "adventure/utils.h"
#include "platform/app/runtime.h"
#include "platform/display/content_area.h"
#include "platform/display/image.h"

namespace adventure {

using fields::Json;

namespace {

// Whole milliseconds from min to max, both included.
double randomTime(platform::Runtime& rt, double minMs, double maxMs) {
    if (minMs >= maxMs) return minMs;
    return static_cast<double>(
        rt.system().random().between(static_cast<int64_t>(minMs), static_cast<int64_t>(maxMs)));
}

}  // namespace

// Mask images are made for the image suffix in use: at "@2x" and "@4x" the stem's variant is taken
// from the masks folder itself and shrunk back to content size.
void Element::createMask() {
    auto* rt = runtime();
    const Json& record = fields::member(visualRecord(), "mask");
    auto file = fields::optString(fields::member(record, "file"));
    if (!visual_ || !rt || !file) return;
    std::string suffix = services_->forcedSuffix();
    if (suffix.empty()) suffix = platform::imageSuffixForScale(rt->content().imageScale());
    const std::string folder = services_->contentDirectory() + "images/masks";
    std::string name = Utils::getFilenameFromPath(*file);
    auto extension = Utils::getExtensionFromFilename(name);
    float scale = 1;
    std::optional<std::string> path;
    if ((suffix == "@4x" || suffix == "@2x") && extension) {
        scale = suffix == "@4x" ? 0.25f : 0.5f;
        path = Utils::pathInside(folder, Utils::getFileFromFilename(name) + suffix + "." + *extension);
    } else {
        path = Utils::pathInside(folder, *file);
    }
    if (!path) {
        platform::debugLog("element: " + getName() + ": mask file '" + *file + "' refused");
        return;
    }
    auto made = rt->display().newMask(*path, platform::BaseDir::Resource);
    if (!made) return;
    visual_->setMask(made);
    visual_->setMaskXScale(scale), visual_->setMaskYScale(scale);
    if (auto v = fields::optNumber(fields::member(record, "x"))) visual_->setMaskX(static_cast<float>(*v));
    if (auto v = fields::optNumber(fields::member(record, "y"))) visual_->setMaskY(static_cast<float>(*v));
    if (auto v = fields::optNumber(fields::member(record, "xScale")))
        visual_->setMaskXScale(static_cast<float>(*v));
    if (auto v = fields::optNumber(fields::member(record, "yScale")))
        visual_->setMaskYScale(static_cast<float>(*v));
    mask_ = std::move(made);
}

void Element::removeMask() {
    if (visual_) visual_->setMask(nullptr);
    mask_.reset();
}

void Element::applyEffect(const std::string& name, const Json& parameters) {
    if (!visual_ || fields::asString(fields::member(visualRecord(), "type")) != ElementType::Image ||
        !dynamic_cast<platform::ImageObject*>(visual_.get()))
        return;
    visual_->setEffect(name);
    if (parameters.is_object() && visual_->hasEffect()) visual_->effectParams().update(parameters);
}

// The body is made where the object is now; the display properties that postInit sets afterwards
// move it along on the next physics step.
void Element::applyPhysics(const Json& bodyType, const Json& options) {
    auto* rt = runtime();
    auto type = fields::optString(bodyType);
    if (!type || !visual_ || !rt || !rt->physics().running()) return;
    rt->physics().addBody(visual_, *type, options.is_null() ? Json::object() : options);
}

void Element::translate(float dx, float dy) {
    if (visual_) visual_->setPosition(visual_->x() + dx, visual_->y() + dy);
}

void Element::scaleTo(double scale, double timeMs, std::function<void()> onComplete) {
    if (!visual_) return;
    platform::TransitionParams params;
    params.values = {{"xScale", scale}, {"yScale", scale}};
    params.time = timeMs;
    params.onComplete = std::move(onComplete);
    if (!services_->newSceneTransition(visual_, params))
        platform::debugLog("element: " + getName() + ": no scene to own its scale transition");
}

void Element::scaleIn(double timeMs, std::function<void()> onComplete) {
    scaleTo(1, timeMs, std::move(onComplete));
}

// Not quite 0: a zero scale cannot be inverted, and hit tests and bounds would break on it.
void Element::scaleOut(double timeMs, std::function<void()> onComplete) {
    scaleTo(0.001, timeMs, std::move(onComplete));
}

void Element::startFlashing(double intervalMs) {
    auto* rt = runtime();
    if (!visual_ || !rt) return;
    stopFlashing();
    visual_->setAlpha(1);
    // One repeating timer: its steps keep to the interval without drift, and a timer of no delay
    // fires at most once a frame, so an interval of 0 flips once a frame rather than spinning.
    // The flashing keeps to the object it started on, even if the element's display object changes.
    std::weak_ptr<platform::DisplayObject> target = visual_;
    auto on = std::make_shared<bool>(true);
    flashingTimer_ = rt->timers().performWithDelay(
        std::max(0.0, intervalMs),
        [target, on](const auto&) {
            *on = !*on;
            if (auto object = target.lock()) object->setAlpha(*on ? 1.f : 0.01f);
        },
        0);
}

void Element::stopFlashing() {
    if (!flashingTimer_) return;
    if (auto* rt = runtime()) rt->timers().cancel(*flashingTimer_);
    flashingTimer_.reset();
}

bool Element::shake(double durationMs, platform::Point amplitude, int everyFrames) {
    if (shakeDurationTimer_) return false;
    auto* rt = runtime();
    if (!visual_ || !rt) return true;
    const float x0 = visual_->x(), y0 = visual_->y();
    const int every = std::max(1, everyFrames);
    const auto ax = static_cast<int64_t>(std::abs(amplitude.x)),
               ay = static_cast<int64_t>(std::abs(amplitude.y));
    std::weak_ptr<Element> weak = weak_from_this();
    std::weak_ptr<platform::DisplayObject> target = visual_;
    auto frame = std::make_shared<long>(0);
    shakeFrameListener_ = rt->events().addListener(
        "enterFrame", [target, frame, every, x0, y0, ax, ay, rt](const platform::Event&) {
            auto object = target.lock();
            if (object && (*frame)++ % every == 0)
                object->setPosition(x0 + static_cast<float>(rt->system().random().between(-ax, ax)),
                                    y0 + static_cast<float>(rt->system().random().between(-ay, ay)));
            return false;
        });
    shakeDurationTimer_ = rt->timers().performWithDelay(durationMs, [weak, target, x0, y0](const auto&) {
        auto self = weak.lock();
        if (!self) return;
        auto* rt = self->runtime();
        self->shakeDurationTimer_.reset();
        if (self->shakeFrameListener_) rt->events().removeListener(*self->shakeFrameListener_);
        self->shakeFrameListener_.reset();
        if (self->shakeStopTimer_) rt->timers().cancel(*self->shakeStopTimer_);
        self->shakeStopTimer_ = rt->timers().performWithDelay(50, [weak, target, x0, y0](const auto&) {
            if (auto self = weak.lock()) self->shakeStopTimer_.reset();
            if (auto object = target.lock()) object->setPosition(x0, y0);
        });
    });
    return true;
}

void Element::startFadingInAndOut(const Json& time, const Json& alphaRange) {
    if (!visual_ || !runtime()) return;
    double minMs = 1000, maxMs = 1000;
    if (time.is_number()) {
        minMs = maxMs = time.get<double>();
    } else if (time.is_object()) {
        minMs = fields::asNumber(fields::member(time, "min"), 1000);
        maxMs = fields::asNumber(fields::member(time, "max"), minMs);
    }
    minMs = std::max(0.0, minMs), maxMs = std::max(minMs, maxMs);
    double alphaMin = fields::asNumber(fields::member(alphaRange, "min"), 0);
    double alphaMax = fields::asNumber(fields::member(alphaRange, "max"), 1);
    if (fadeTransition_) runtime()->transitions().cancel(*fadeTransition_);
    fadeStep(true, minMs, maxMs, alphaMin, alphaMax);
}

void Element::fadeStep(bool in, double minMs, double maxMs, double alphaMin, double alphaMax) {
    auto* rt = runtime();
    if (!visual_ || !rt) return;
    platform::TransitionParams params;
    params.values = {{"alpha", in ? alphaMax : alphaMin}};
    // A fade of no length still completes a frame later, so a zero time flips once a frame.
    params.time = randomTime(*rt, minMs, maxMs);
    std::weak_ptr<Element> weak = weak_from_this();
    params.onComplete = [weak, in, minMs, maxMs, alphaMin, alphaMax] {
        if (auto self = weak.lock(); self && !self->destroyed_) {
            self->fadeTransition_.reset();
            self->fadeStep(!in, minMs, maxMs, alphaMin, alphaMax);
        }
    };
    fadeTransition_ = rt->transitions().to(visual_, params);
}

void Element::stopEffects() {
    auto* rt = runtime();
    stopFlashing();
    cancelAnimationTimers();
    animTimers_.reset();
    if (!rt) return;
    for (auto* timer : {&shakeDurationTimer_, &shakeStopTimer_, &animationTimer_}) {
        if (*timer) rt->timers().cancel(**timer);
        timer->reset();
    }
    if (shakeFrameListener_) rt->events().removeListener(*shakeFrameListener_);
    shakeFrameListener_.reset();
    if (fadeTransition_) rt->transitions().cancel(*fadeTransition_);
    fadeTransition_.reset();
}

// Keyframe animation ---------------------------------------------------------------------------

void Element::startAnimation() {
    auto* rt = runtime();
    if (!animation_.is_array() || !rt) return;
    animTimers_.emplace();
    if (animationStopped_) return;
    if (animationTimer_) rt->timers().cancel(*animationTimer_);
    std::weak_ptr<Element> weak = weak_from_this();
    animationTimer_ = rt->timers().performWithDelay(10, [weak](const auto&) {
        if (auto self = weak.lock()) {
            self->animationTimer_.reset();
            self->startAnimationLoop();
        }
    });
}

// All of a loop's keyframe timers count from its start. The next loop is started from the last
// keyframe's callback, and a timer made in a callback fires on a later frame at the earliest: a list
// whose last time is 0 loops once a frame instead of hanging the frame loop.
void Element::startAnimationLoop() {
    auto* rt = runtime();
    if (!animTimers_ || !rt || !animation_.is_array()) return;
    std::weak_ptr<Element> weak = weak_from_this();
    for (size_t i = 0; i < animation_.size(); ++i) {
        double at = std::max(0.0, fields::asNumber(fields::member(animation_[i], "time"), 0));
        auto id = std::make_shared<platform::TimerId>(0);
        *id = rt->timers().performWithDelay(at, [weak, i, id](const auto&) {
            auto self = weak.lock();
            if (!self || !self->animTimers_) return;
            auto& pending = *self->animTimers_;
            pending.erase(std::remove(pending.begin(), pending.end(), *id), pending.end());
            if (!self->visual_ || self->animationStopped_ || i >= self->animation_.size()) return;
            self->applyKeyframe(i);
            if (i + 1 == self->animation_.size()) self->startAnimationLoop();
        });
        animTimers_->push_back(*id);
    }
}

void Element::applyKeyframe(size_t index) {
    const Json frame = animation_[index];  // a sound may end up changing the element
    if (!frame.is_object()) return;
    for (auto it = frame.begin(); it != frame.end() && visual_; ++it) {
        const std::string& key = it.key();
        const Json& value = *it;
        if (key == "time") continue;
        if (key == "sound") {
            if (auto name = fields::optString(value)) {
                services_->playSound(*name);
            } else if (auto group = fields::optString(fields::member(value, "name"))) {
                auto i = fields::optNumber(fields::member(value, "index"));
                services_->playSoundFromGroup(*group, i ? std::optional(static_cast<int>(*i)) : std::nullopt);
            }
        } else if (key == "isVisible") {
            // Only a property that holds a value is set: a hidden element stays hidden.
            if (visual_->isVisible() && value.is_boolean()) visual_->setVisible(value.get<bool>());
        } else if (double current = 0; value.is_number() && visual_->getProperty(key, current)) {
            visual_->setProperty(key, value.get<double>());
        }
    }
}

void Element::cancelAnimationTimers() {
    if (!animTimers_) return;
    if (auto* rt = runtime())
        for (auto it = animTimers_->rbegin(); it != animTimers_->rend(); ++it) rt->timers().cancel(*it);
    animTimers_->clear();
}

void Element::stopAnimation() {
    if (!animation_.is_array()) return;
    animationStopped_ = true;
    if (animationTimer_)
        if (auto* rt = runtime()) rt->timers().cancel(*animationTimer_);
    animationTimer_.reset();
    cancelAnimationTimers();
}

}  // namespace adventure
