/*
 * Runs timed changes of a target's numeric properties, driven from outside by repeated calls to
 * update(). Both to() and from() go through add(), which stores an item under a fresh id; update()
 * then reads the clock, writes eased values to the targets that are due and erases finished items.
 * Cancelling, pausing and resuming work on the same items_ map, by id, tag or target. Callbacks
 * may call back into this object, so they are moved out of their item and run after it is erased.
 */
#include "platform/core/transitions.h"

#include <algorithm>

#include "platform/core/clock.h"

namespace platform {

TransitionId Transitions::to(std::weak_ptr<Tweenable> target, TransitionParams params) {
    return add(std::move(target), std::move(params), false);
}

TransitionId Transitions::from(std::weak_ptr<Tweenable> target, TransitionParams params) {
    return add(std::move(target), std::move(params), true);
}

TransitionId Transitions::add(std::weak_ptr<Tweenable> target, TransitionParams params, bool isFrom) {
    Item item;
    item.target = target;
    item.isFrom = isFrom;
    item.start = clock_.now() + std::max(0.0, params.delay);
    item.time = std::max(0.0, params.time);
    item.easing = easingByName(params.easing);
    item.tag = std::move(params.tag);
    item.onComplete = std::move(params.onComplete);
    item.onCancel = std::move(params.onCancel);
    if (isFrom) {
        // The target jumps to the given values now and moves back to what it had.
        if (auto t = target.lock(); t && t->tweenAlive()) {
            for (const auto& [name, startValue] : params.values) {
                double current;
                // A property the target does not have is left out of the range, so update() never
                // writes it.
                if (!t->getProperty(name, current)) continue;
                item.range[name] = {startValue, current};
                t->setProperty(name, startValue);
            }
        }
        // Marked as started so that update() does not read start values again; a delay still holds
        // the movement back through item.start.
        item.started = true;
    } else {
        item.endValues = std::move(params.values);  // start values are read once the delay is over
    }
    // Ids count up and the map is ordered by them, so when two transitions drive the same property
    // the newer one writes last in each update.
    TransitionId id = next_++;
    items_.emplace(id, std::move(item));
    return id;
}

bool Transitions::cancel(TransitionId id) {
    auto it = items_.find(id);
    if (it == items_.end()) return false;
    // Erasing destroys the item, so the callback is taken out first. By the time it runs the id is
    // gone, and a cancel of the same id from inside it just returns false.
    auto onCancel = std::move(it->second.onCancel);
    items_.erase(it);
    if (onCancel) onCancel();
    return true;
}

void Transitions::cancelTag(const std::string& tag) {
    if (tag.empty()) return;  // an untagged transition is reached by its id only
    std::vector<TransitionId> ids;
    for (const auto& [id, item] : items_)
        if (item.tag == tag) ids.push_back(id);
    for (TransitionId id : ids) cancel(id);  // gone already when an onCancel cancelled it
}

void Transitions::cancelTarget(const Tweenable* target) {
    if (!target) return;
    std::vector<TransitionId> ids;
    for (const auto& [id, item] : items_)
        if (item.target.lock().get() == target) ids.push_back(id);
    for (TransitionId id : ids) cancel(id);
}

bool Transitions::pause(TransitionId id) {
    auto it = items_.find(id);
    if (it == items_.end()) return false;
    Item& item = it->second;
    if (!item.paused) {
        item.paused = true;
        item.pausedAt = clock_.now();
    }
    return true;
}

bool Transitions::resume(TransitionId id) {
    auto it = items_.find(id);
    if (it == items_.end()) return false;
    Item& item = it->second;
    if (item.paused) {
        item.paused = false;
        // With start 1000, paused at 1200 and resumed at 1700, start becomes 1500: 200 have
        // elapsed, as before the pause.
        item.start += clock_.now() - item.pausedAt;  // the time left (and any delay left) is kept
    }
    return true;
}

void Transitions::pauseTag(const std::string& tag) {
    if (tag.empty()) return;
    // pause() only changes fields of an existing item, so the map can be walked directly without
    // copying the ids.
    for (auto& [id, item] : items_)
        if (item.tag == tag) pause(id);
}

void Transitions::resumeTag(const std::string& tag) {
    if (tag.empty()) return;
    for (auto& [id, item] : items_)
        if (item.tag == tag) resume(id);
}

bool Transitions::exists(TransitionId id) const { return items_.count(id) > 0; }

void Transitions::update() {
    if (items_.empty()) return;
    const double now = clock_.now();
    // Callbacks may start, cancel, pause or resume transitions: walk a snapshot of the ids and
    // look each one up again. Those started during this update first move in the next one.
    std::vector<TransitionId> ids;
    ids.reserve(items_.size());
    for (const auto& entry : items_) ids.push_back(entry.first);

    for (TransitionId id : ids) {
        auto it = items_.find(id);
        if (it == items_.end()) continue;
        Item& item = it->second;
        std::shared_ptr<Tweenable> target = item.target.lock();
        // Tested before the pause check, so a paused or delayed item whose target has gone is
        // removed as well.
        if (!target || !target->tweenAlive()) {
            items_.erase(it);  // the target is gone: ends quietly, no callback
            continue;
        }
        if (item.paused || now < item.start) continue;
        if (!item.started) {
            for (const auto& [name, endValue] : item.endValues) {
                double current;
                if (target->getProperty(name, current)) item.range[name] = {current, endValue};
            }
            item.endValues.clear();
            item.started = true;
        }
        // With start 1000, time 500 and now 1250 the progress is 0.5. A time of 0 counts as
        // finished at once, which also avoids dividing by zero.
        double progress = item.time <= 0 ? 1.0 : std::clamp((now - item.start) / item.time, 0.0, 1.0);
        bool done = progress >= 1.0;
        double eased = done ? 1.0 : item.easing(progress);
        for (const auto& [name, range] : item.range) {
            // The last step writes the end value itself, so no rounding or easing error remains.
            double value = done ? range.second : range.first + (range.second - range.first) * eased;
            target->setProperty(name, value);
        }
        if (done) {
            auto onComplete = std::move(item.onComplete);
            items_.erase(it);
            if (onComplete) onComplete();
        }
    }
}

}  // namespace platform
