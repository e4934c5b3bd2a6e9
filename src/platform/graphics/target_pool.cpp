/*
 * Recycles offscreen targets by exact size: a shared count of one marks an entry as free, and
 * endFrame() advances the clock that ages them.
 */
#include "platform/graphics/target_pool.h"

#include <algorithm>

namespace platform {

std::shared_ptr<RenderTarget> TargetPool::acquire(int w, int h) {
    for (auto& e : entries_)
        if (e.target.use_count() == 1 && e.target->pixelWidth() == w && e.target->pixelHeight() == h) {
            e.lastUsed = frame_;
            return e.target;
        }
    auto t = renderer_.createTarget(w, h);
    if (t) entries_.push_back({t, frame_});
    return t;
}

void TargetPool::endFrame() {
    ++frame_;
    // The stamp dates from acquire(), so a target held for over 60 frames goes at the first call
    // after its release.
    std::erase_if(entries_, [&](const Entry& e) {
        return e.target.use_count() == 1 && frame_ - e.lastUsed > kMaxIdleFrames;
    });
    // An object that changes size every frame would otherwise leave a trail of stale targets.
    size_t free = 0;
    // Newest first, so the oldest-created surplus goes; erasing waits until the walk ends.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (it->target.use_count() == 1 && ++free > kMaxFree) it->target.reset();
    std::erase_if(entries_, [](const Entry& e) { return !e.target; });
}

}  // namespace platform
