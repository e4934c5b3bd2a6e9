/*
 * Keeps what is drawn over the scenes: flashes, one touch blocker, and floating display objects;
 * it also passes keyed transitions on to the runtime's own. Flashes and floating objects sit in
 * lists that are walked to bring each object to the front again. The blocker is shared by holders
 * and goes when the last one releases it. A floating object can be marked for removal first; the
 * mark takes effect when cleanFloatingDisplayObjects next runs.
 */
#include "adventure/gameLayers.h"

#include <algorithm>

#include "adventure/scene.h"
#include "platform/app/runtime.h"

namespace adventure {
namespace {

// Reorders the object among its siblings only, so it never rises above its own parent's place. An
// object without a parent stays as it is.
void raise(const platform::ObjectPtr& object) {
    if (!object || object->removed()) return;
    if (auto* parent = object->parent()) parent->toFront(object.get());
}

}  // namespace

GameLayers::GameLayers(platform::Runtime& runtime) : runtime_(runtime), transitions_(runtime.transitions()) {}

// Tracked transitions -----------------------------------------------------------------------------

std::optional<platform::TransitionId> GameLayers::newTransition(const platform::ObjectPtr& target,
                                                                platform::TransitionParams params,
                                                                const std::string& kind,
                                                                const std::optional<std::string>& key) {
    // Without a target nothing starts and the caller gets no id; an empty kind counts as "to".
    if (!target) return std::nullopt;
    return transitions_.start(target, std::move(params), kind.empty() ? "to" : kind, key);
}

std::optional<platform::TransitionId> GameLayers::getTransition(const std::string& key) const {
    return transitions_.get(key);
}

void GameLayers::cancelTransition(const std::string& key) { transitions_.cancel(key); }

void GameLayers::cancelTransitions() { transitions_.cancelAll(); }

// Flashes -----------------------------------------------------------------------------------------

void GameLayers::flashCurrentScene(Scene* primary, std::optional<double> delay, std::optional<double> time,
                                   platform::ObjectPtr object, std::optional<double> alpha) {
    auto& content = runtime_.content();
    platform::ObjectPtr flash = object;
    // A caller's own object keeps its name and size, but its alpha and position are overwritten
    // below like those of a new rectangle.
    if (!flash) {
        platform::Rect screen = content.screenRect();
        flash = runtime_.display().newRect(nullptr, content.centerX(), content.centerY(), screen.width(),
                                           screen.height());
        if (!flash) return;
        flash->name = "flash";
    }
    flash->setAlpha(static_cast<float>(alpha.value_or(1)));
    flash->setPosition(content.centerX(), content.centerY());

    // Without a primary scene no fade starts, delay and time go unused, and the flash stays up
    // until removeAllFlashes.
    if (primary) {
        platform::TransitionParams params;
        params.values["alpha"] = 0;
        params.delay = delay.value_or(0);
        params.time = time.value_or(500);
        // Held weakly, so the callback does not itself keep the flash alive. The list search
        // allows for removeAllFlashes having dropped the entry already.
        std::weak_ptr<platform::DisplayObject> weak = flash;
        params.onComplete = [this, weak] {
            auto done = weak.lock();
            if (!done) return;
            auto it = std::find(flashes_.begin(), flashes_.end(), done);
            if (it != flashes_.end()) flashes_.erase(it);
            done->removeSelf();
        };
        primary->newTransition(flash, std::move(params));
    }
    flashes_.push_back(flash);
}

void GameLayers::removeAllFlashes() {
    while (!flashes_.empty()) {
        auto flash = flashes_.back();
        flashes_.pop_back();
        if (flash) flash->removeSelf();
    }
}

void GameLayers::raiseFlashes() {
    for (const auto& flash : flashes_) raise(flash);
}

// The scene blocker -------------------------------------------------------------------------------

void GameLayers::createSceneBlocker(const platform::GroupPtr& primaryGroup) {
    // Only one blocker exists at a time. Replacing it leaves the holder list alone, so earlier
    // holders now hold the new one.
    if (blocker_) blocker_->removeSelf();
    blocker_.reset();
    auto& content = runtime_.content();
    platform::Rect screen = content.screenRect();
    auto rect = runtime_.display().newRect(nullptr, content.centerX(), content.centerY(), screen.width(),
                                           screen.height());
    if (!rect) return;
    rect->name = "sceneBlocker";
    rect->setFillColor({0, 0, 0, 1});
    // Invisible to the eye, yet hit by every touch.
    rect->setAlpha(0.01f);
    rect->setHitTestable(true);
    platform::Input* input = &runtime_.input();
    // The listener belongs to the rectangle; a strong pointer here would make the rectangle own
    // itself.
    std::weak_ptr<platform::DisplayObject> weak = rect;
    // Takes the focus for this touch id when the touch begins and gives it up on any phase but
    // "moved", so a cancelled touch frees it as well as an ended one.
    rect->addTouchListener([input, weak](const platform::TouchEvent& event) {
        if (event.phase == "began") {
            if (auto self = weak.lock()) input->setFocus(self, event.id);
        } else if (event.phase != "moved") {
            input->setFocus(nullptr, event.id);
        }
        return true;
    });
    rect->addTapListener([](const platform::TouchEvent&) { return true; });
    if (primaryGroup && !primaryGroup->removed()) primaryGroup->insert(rect);
    blocker_ = rect;
}

// Forgets the holders too, so a later release by one of them does nothing.
void GameLayers::removeSceneBlocker() {
    blockerHolders_.clear();
    if (!blocker_) return;
    blocker_->removeSelf();
    blocker_.reset();
}

// Builds the blocker anew on each call, in the group given. The holder is only compared, never
// dereferenced, and counts once however often it asks: if A holds twice and B once, one release by
// A leaves B, and B's release removes the blocker.
void GameLayers::holdSceneBlocker(const void* holder, const platform::GroupPtr& primaryGroup) {
    createSceneBlocker(primaryGroup);
    if (std::find(blockerHolders_.begin(), blockerHolders_.end(), holder) == blockerHolders_.end())
        blockerHolders_.push_back(holder);
}

void GameLayers::releaseSceneBlocker(const void* holder) {
    auto it = std::find(blockerHolders_.begin(), blockerHolders_.end(), holder);
    // An unknown holder must not go further: the list may be empty for a blocker made directly by
    // createSceneBlocker, which would then be removed.
    if (it == blockerHolders_.end()) return;
    blockerHolders_.erase(it);
    if (blockerHolders_.empty()) removeSceneBlocker();
}

// Floating display objects ------------------------------------------------------------------------

void GameLayers::addFloatingDisplayObject(const platform::ObjectPtr& object) {
    // Null is refused here, which is why the loops below use an entry's object without checking
    // it.
    if (object) floating_.push_back({object});
}

// Drops the newest matching entry only; the object itself stays on display.
void GameLayers::removeFloatingDisplayObject(const platform::ObjectPtr& object) {
    for (size_t i = floating_.size(); i-- > 0;) {
        if (floating_[i].object == object) {
            floating_.erase(floating_.begin() + static_cast<long>(i));
            return;
        }
    }
}

void GameLayers::removeAllFloatingDisplayObjects(bool atOnce) {
    if (!atOnce) {
        for (auto& entry : floating_) entry.removeMe = true;
        return;
    }
    while (!floating_.empty()) {
        auto object = floating_.back().object;
        floating_.pop_back();
        if (object) object->removeSelf();
    }
}

bool GameLayers::markFloatingDisplayObjectForRemoval(const platform::ObjectPtr& object) {
    for (auto& entry : floating_) {
        if (entry.object == object) {
            entry.removeMe = true;
            return true;
        }
    }
    return false;
}

void GameLayers::setPrimaryFloatingDisplayObject(const platform::ObjectPtr& object) {
    // At most one object is primary. Passing null, or an object not in the list, clears the mark
    // everywhere.
    for (auto& entry : floating_) entry.isPrimary = entry.object == object;
}

std::vector<platform::ObjectPtr> GameLayers::getFloatingDisplayObjects() const {
    std::vector<platform::ObjectPtr> out;
    for (const auto& entry : floating_) out.push_back(entry.object);
    return out;
}

void GameLayers::hideFloatingDisplayObjects() {
    for (auto& entry : floating_) entry.object->setVisible(false);
}

void GameLayers::showFloatingDisplayObjects() {
    for (auto& entry : floating_) entry.object->setVisible(true);
}

void GameLayers::moveFloatingDisplayObjectsToFront(const std::function<void()>& raiseHud) {
    for (const auto& entry : floating_) {
        if (!entry.removeMe) raise(entry.object);
    }
    if (raiseHud) raiseHud();
}

// Walks backwards so that erasing an entry does not shift those still to be visited. With A, B
// (marked) and C: C is raised, B is erased and removed, A is raised, so A ends above C if they
// share a parent.
void GameLayers::cleanFloatingDisplayObjects() {
    for (size_t i = floating_.size(); i-- > 0;) {
        // A copy, since the entry is erased before its object is used.
        Floating entry = floating_[i];
        if (entry.removeMe) {
            floating_.erase(floating_.begin() + static_cast<long>(i));
            entry.object->removeSelf();
        } else if (entry.object->removed() || !entry.object->inTree()) {
            floating_.erase(floating_.begin() + static_cast<long>(i));
        } else {
            raise(entry.object);
        }
    }
    // Runs last, so the primary object ends above its siblings whatever its place in the list.
    for (const auto& entry : floating_) {
        if (entry.isPrimary) raise(entry.object);
    }
}

bool GameLayers::isPrimary(const platform::ObjectPtr& object) const {
    for (const auto& entry : floating_) {
        if (entry.object == object) return entry.isPrimary;
    }
    return false;
}

bool GameLayers::isMarkedForRemoval(const platform::ObjectPtr& object) const {
    for (const auto& entry : floating_) {
        if (entry.object == object) return entry.removeMe;
    }
    return false;
}

}  // namespace adventure
