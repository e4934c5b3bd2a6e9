// Maximising a polaroid for drawing, and the popped-out copy that floats over the rooms.
#include <algorithm>
#include <cmath>

#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/managers/photoAlbum/core.h"
#include "adventure/scenes/photoDeck/polaroid.h"
#include "adventure/utils.h"

namespace adventure {

namespace {
constexpr double kScaleTime = 250, kOverlayTime = 125;
const char* const kHeaderButtons[] = {"close", "headerClear", "palette", "brush"};

// The transition tags of each gesture's overlay icon.
std::string overlayTag(const std::string& id) {
    // Anything other than "move" and "resize" gets the rotation tag, which is how "rotate" is
    // served.
    return id == "move" ? "MovementOverlay" : id == "resize" ? "ResizingOverlay" : "RotationOverlay";
}
}  // namespace

// Starts only from the resting state in the strip. isMaximised_ is set at once, which blocks a
// second call, while isScaling_ holds off minimise until the transition has completed.
void Polaroid::maximise() {
    auto* rt = Game::runningRuntime();
    if (!rt || destroyed_ || !visual_ || isMaximised_ || isPoppedOut_) return;
    Callbacks::PhotoAlbum_HideCloseButton();
    isMaximised_ = isScaling_ = true;
    // Kept for minimise, which returns the polaroid to this scale and position.
    preScaleScale_ = visual_->xScale();
    preScalePosition_ = visual_->x();
    setDarkness(0.001f);
    if (params_.onMaximise) params_.onMaximise(*this);
    // onMaximise runs the deck's code, which may destroy this polaroid, so the state is checked
    // again before a transition is started on it.
    if (destroyed_) return;
    const auto& content = rt->display().content();
    const auto deck = params_.deck.lock();
    // The polaroid's x is measured inside the strip's group, so the group's own x is taken off the
    // target. With the content centre at 240 and the strip at -300, the target is 540 before the
    // buffer is added. Without a deck the offset is 0.
    const float stripX = deck ? deck->stripX() : 0;
    platform::TransitionParams t;
    t.values = {{"xScale", 1.01},
                {"yScale", 1.01},
                {"x", content.centerX() - stripX + xBuffer_ / 2},
                {"y", content.centerY() + yBuffer_ / 2}};
    t.time = kScaleTime;
    std::weak_ptr<Polaroid> weak = weak_from_this();
    // The header buttons appear only at full size. The weak pointer lets the polaroid go while the
    // transition is still running.
    t.onComplete = [weak] {
        auto self = weak.lock();
        if (!self || self->destroyed_) return;
        self->isScaling_ = false;
        for (const char* id : kHeaderButtons) self->showButton(id, true);
    };
    Callbacks::Scene_CancelTransition("maximise");
    Callbacks::Scene_NewTransition(visual_, std::move(t), "to", "maximise");
}

// A popped-out polaroid has no place in the strip to return to, so it is destroyed instead.
// Otherwise the menus and buttons go first, the notes are saved, and only then does the polaroid
// shrink back.
void Polaroid::minimise() {
    auto* rt = Game::runningRuntime();
    if (!rt || destroyed_) return;
    if (isPoppedOut_) {
        destroy();
        return;
    }
    if (!isMaximised_ || isScaling_ || minimising_) return;
    if (brushSizeMenu_) brushSizeMenu_->destroy(), brushSizeMenu_.reset();
    if (paletteMenu_) paletteMenu_->destroy(), paletteMenu_.reset();
    for (const char* id : kHeaderButtons) showButton(id, false);
    // Must run before the transition starts: saveNotes captures the canvas and finds the photo's
    // corners through the polaroid's present scale, which is still the full one here.
    saveNotes();
    minimising_ = true;
    const auto& content = rt->display().content();
    const auto deck = params_.deck.lock();
    const float stripX = deck ? deck->stripX() : 0;
    platform::TransitionParams t;
    const double scale = preScaleScale_.value_or(visual_->xScale());
    t.values = {{"xScale", scale},
                {"yScale", scale},
                {"x", preScalePosition_.value_or(visual_->x()) - stripX},
                {"y", content.centerY() - content.safeInsetBottom()}};
    t.time = kScaleTime;
    std::weak_ptr<Polaroid> weak = weak_from_this();
    t.onComplete = [weak] {
        auto self = weak.lock();
        if (!self || self->destroyed_) return;
        // The state is reset before onMinimise is called, so the deck finds a polaroid that can be
        // maximised again.
        self->isMaximised_ = self->minimising_ = false;
        self->preScaleScale_.reset();
        self->preScalePosition_.reset();
        if (self->params_.onMinimise) self->params_.onMinimise(self->params_.photoIndex);
    };
    // The same tag as the way in: a deletion that cancels one cancels either.
    Callbacks::Scene_CancelTransition("maximise");
    Callbacks::Scene_NewTransition(visual_, std::move(t), "to", "maximise");
}

bool Polaroid::tap(const platform::TouchEvent& e) {
    if (destroyed_) return false;
    if (e.numTaps == 2 && isPrimary_ && !deleting_ && !isPoppedOut_) {
        // The deck's callbacks, or destroy, may drop the last other reference, so this one keeps
        // the object alive until the call is over. A single tap does nothing but is still
        // consumed.
        auto keep = shared_from_this();
        isMaximised_ ? minimise() : maximise();
    }
    return true;
}

// Changes nothing on this polaroid. It passes the index and present position to the deck's
// callback and leaves the scale empty.
void Polaroid::popout() {
    if (destroyed_ || !visual_) return;
    auto keep = shared_from_this();
    if (params_.onPopout) params_.onPopout(params_.photoIndex, std::nullopt, visual_->x(), visual_->y());
}

// Turns the polaroid into a floating one, once: a second call returns early, so the listeners are
// not added twice.
void Polaroid::markAsPoppedOut() {
    auto* rt = Game::runningRuntime();
    if (!rt || destroyed_ || isPoppedOut_) return;
    isPoppedOut_ = true;
    // It floats over the rooms: on the stage, whatever held it before.
    if (visual_ && !visual_->parent()) rt->display().stage().insert(visual_);
    const float right = rt->display().content().safeInsetRight();
    if (auto it = buttons_.find("close"); it != buttons_.end()) {
        // The image and its touch area move by the same inset, so that the button still answers
        // where it is seen.
        it->second.image->setX(it->second.image->x() + right);
        if (it->second.touchRect) it->second.touchRect->setX(it->second.touchRect->x() + right);
    }
    for (const char* id : {"focus", "close", "resize", "rotate", "move"}) showButton(id, true);
    for (const char* id : {"headerClear", "delete", "edit", "popout", "clear", "export", "locked"})
        showButton(id, false);
    std::weak_ptr<Polaroid> weak = weak_from_this();
    // The frame and mouse listeners return false, so the events go on to other listeners. They
    // hold the polaroid weakly and do nothing once it is gone.
    frameListener_ = rt->events().addListener("enterFrame", [weak](const platform::Event&) {
        if (auto self = weak.lock()) self->enterFrame();
        return false;
    });
    mouseListener_ = rt->events().addListener("mouse", [weak](const platform::Event& e) {
        // The last pointer position is kept for key, which needs to know what the pointer is on.
        // Until a first mouse event arrives pointer_ is empty and key refuses.
        if (auto self = weak.lock())
            self->pointer_ = platform::Point{static_cast<float>(Utils::number(Utils::member(e.data, "x"))),
                                             static_cast<float>(Utils::number(Utils::member(e.data, "y")))};
        return false;
    });
    keyListener_ = rt->events().addListener("key", [weak](const platform::Event& e) {
        auto self = weak.lock();
        // Only the press counts, not the release. The result tells the sender whether this
        // polaroid used the key, so unused keys pass on.
        return self && Utils::text(Utils::member(e.data, "phase")) == "down" &&
               self->key(Utils::text(Utils::member(e.data, "name")),
                         Utils::truthy(Utils::member(e.data, "ctrl")));
    });
    // The listeners above hold only weak references, so the album is handed a shared one.
    if (auto* album = Game::runningManager<PhotoAlbum>("photoAlbum")) album->keepAlive(shared_from_this());
    Callbacks::Scene_NewTimer(1, [weak] {
        auto self = weak.lock();
        if (self && !self->destroyed_) Callbacks::Game_SetPrimaryFloatingDisplayObject(self->visual_);
    });
}

// The index is copied first because minimise destroys a popped-out polaroid. The flag is set
// before the album opens, so that it is already there to be read on opening.
void Polaroid::focus() {
    if (destroyed_) return;
    const int index = params_.photoIndex;
    auto keep = shared_from_this();
    minimise();
    Callbacks::Game_SetFlag("PhotoAlbum_PhotoToFocusOn", index);
    Callbacks::PhotoAlbum_Open();
}

// Both the show and the hide fade of the icon are cancelled first, since either may still be
// running and would work against the new one on the same alpha. A button without an overlay is
// skipped.
void Polaroid::fadeOverlay(const std::string& id, bool show) {
    const std::string tag = overlayTag(id);
    Callbacks::Scene_CancelTransition("show" + tag);
    Callbacks::Scene_CancelTransition("hide" + tag);
    auto it = buttons_.find(id);
    if (it == buttons_.end() || !it->second.overlay) return;
    platform::TransitionParams t;
    t.values = {{"alpha", show ? params_.overlayAlpha : 0.0}};
    t.time = kOverlayTime;
    Callbacks::Scene_NewTransition(it->second.overlay, std::move(t), "to", (show ? "show" : "hide") + tag);
}

// Both move and feedGesture shift the polaroid only while isMoving_ and moveStart_ are set. This
// sets the first; move records the second just before calling here.
void Polaroid::startMoving() {
    if (destroyed_ || !visual_) return;
    Callbacks::Game_SetPrimaryFloatingDisplayObject(visual_);
    isMoving_ = true;
    fadeOverlay("move", true);
    toFront();
}

void Polaroid::stopMoving() {
    if (destroyed_) return;
    isMoving_ = false;
    fadeOverlay("move", false);
    moveStart_.reset();
}

void Polaroid::startResizing() {
    if (destroyed_ || !visual_) return;
    Callbacks::Game_SetPrimaryFloatingDisplayObject(visual_);
    isResizing_ = true;
    fadeOverlay("resize", true);
    const platform::Rect b = visual_->contentBounds();
    // The fixed point from which enterFrame measures the finger's distance, half the bounds up and
    // left of the polaroid's position. At (200, 150) with bounds of 100 by 80 it is (150, 110). It
    // is taken once, so it stays put while the polaroid grows.
    scalingTargetA_ = platform::Point{visual_->x() - b.width() / 2, visual_->y() - b.height() / 2};
}

// The target points are left in place; enterFrame clears them, with the starting distance and
// scale, on the next frame that finds no resize running.
void Polaroid::stopResizing() {
    if (destroyed_) return;
    isResizing_ = false;
    fadeOverlay("resize", false);
}

void Polaroid::startRotating() {
    if (destroyed_ || !visual_) return;
    Callbacks::Game_SetPrimaryFloatingDisplayObject(visual_);
    isRotating_ = true;
    fadeOverlay("rotate", true);
    // The turn is measured around the polaroid's own position, in its parent's coordinates, the
    // same ones feedGesture uses for the finger.
    rotationTargetA_ = platform::Point{visual_->x(), visual_->y()};
}

void Polaroid::stopRotating() {
    if (destroyed_) return;
    isRotating_ = false;
    fadeOverlay("rotate", false);
    rotationTargetA_.reset();
    rotationTargetB_.reset();
}

namespace {
// A content point in the coordinates that the object's own x and y are measured in.
platform::Point inParent(const platform::DisplayObject& o, float x, float y) {
    // An object without a parent has no other space to convert to, so the content point is used
    // unchanged.
    return o.parent() ? o.parent()->contentToLocal(x, y) : platform::Point{x, y};
}
}  // namespace

// Rotating takes precedence over resizing, and resizing over moving. The first two only store the
// finger's point, which enterFrame applies once a frame; a move takes effect at once.
void Polaroid::feedGesture(const platform::TouchEvent& e) {
    if (!visual_) return;
    const platform::Point p = inParent(*visual_, e.x, e.y);
    if (isRotating_) {
        rotationTargetB_ = p;
    } else if (isResizing_) {
        scalingTargetB_ = p;
    } else if (isMoving_ && moveStart_) {
        const platform::Point start = inParent(*visual_, e.xStart, e.yStart);
        // Counts from where the touch began, not from the last event, so skipped events add no
        // error. From (100, 100), a finger going from (40, 50) to (60, 45) puts the polaroid at
        // (120, 95).
        visual_->setPosition(moveStart_->x + p.x - start.x, moveStart_->y + p.y - start.y);
    }
}

bool Polaroid::move(const platform::TouchEvent& e) {
    auto* rt = Game::runningRuntime();
    if (!rt || !visual_) return true;
    auto& input = rt->input();
    const bool focused = input.focus(e.id) == visual_;
    if (e.phase == "began") {
        moveStart_ = platform::Point{visual_->x(), visual_->y()};
        input.setFocus(visual_, e.id);
        visual_->setAlpha(1);
        startMoving();
    } else if (e.phase == "moved") {
        // A move that arrives without the focus claims it, so that the rest of the drag keeps
        // coming here. The position changes only if an earlier "began" recorded moveStart_.
        if (!focused) input.setFocus(visual_, e.id);
        if (isMoving_ && moveStart_) {
            const platform::Point p = inParent(*visual_, e.x, e.y);
            const platform::Point start = inParent(*visual_, e.xStart, e.yStart);
            visual_->setPosition(moveStart_->x + p.x - start.x, moveStart_->y + p.y - start.y);
        }
    } else if (e.phase == "ended" || e.phase == "cancelled") {
        if (focused) input.setFocus(nullptr, e.id), visual_->setAlpha(1);
        stopMoving();
    }
    return true;
}

void Polaroid::enterFrame() {
    auto* rt = Game::runningRuntime();
    if (!rt || destroyed_ || !isPoppedOut_ || !visual_) return;
    // Repeated on each frame of a move, so that nothing added meanwhile stays above the polaroid
    // being dragged.
    if (isMoving_) toFront();
    if (isResizing_ && scalingTargetA_ && scalingTargetB_) {
        const double w = rt->display().content().contentWidth();
        const double d = Utils::getDistanceBetween(scalingTargetA_->x, scalingTargetA_->y, scalingTargetB_->x,
                                                   scalingTargetB_->y);
        // The first frame with both points fixes the starting distance and scale, so the size does
        // not jump when the button is taken. After that, moving one content width further out
        // doubles it: with a width of 480, a scale of 0.5 and a distance grown from 100 to 148,
        // the result is 0.5 * 528 / 480 = 0.55.
        if (!scaleDistance0_) scaleDistance0_ = d, scale0_ = visual_->xScale();
        // The resize follows the finger, but a scale of zero or below would turn the polaroid
        // inside out or shrink it to nothing, with its own buttons, the only way back, gone with it.
        const double s = std::max(*scale0_ * (w + d - *scaleDistance0_) / w, kMinPoppedOutScale);
        visual_->setScale(static_cast<float>(s), static_cast<float>(s));
    } else if (!isResizing_) {
        scaleDistance0_.reset();
        scale0_.reset();
        scalingTargetA_.reset();
        scalingTargetB_.reset();
    }
    if (isRotating_ && rotationTargetA_ && rotationTargetB_) {
        const auto a = Utils::getAngleBetween({{"x", rotationTargetA_->x}, {"y", rotationTargetA_->y}},
                                              {{"x", rotationTargetB_->x}, {"y", rotationTargetB_->y}});
        if (a) {
            // Measured against the turn it has already (the keys may have turned it first), so
            // that taking hold of the button never makes it jump.
            if (!rotation0_) rotation0_ = *a - visual_->rotation();
            visual_->setRotation(static_cast<float>(*a - *rotation0_));
        }
    }
}

// Turns or scales the polaroid with ctrl and the arrow keys. A false result means the key was not
// for this polaroid.
bool Polaroid::key(const std::string& name, bool ctrl) {
    auto* rt = Game::runningRuntime();
    if (!rt || destroyed_ || !isPoppedOut_ || !visual_ || !ctrl || !pointer_ || !visual_->isVisible())
        return false;
    if (name != "left" && name != "right" && name != "up" && name != "down") return false;
    // Only the polaroid the pointer is on, the topmost where several overlap.
    const auto hits = rt->display().hitTest(pointer_->x, pointer_->y, "touch");
    if (hits.empty()) return false;
    // The hit is often a child, such as a button, so the search climbs the parents until it meets
    // this polaroid or runs out.
    const platform::DisplayObject* o = hits.front().get();
    while (o && o != visual_.get()) o = o->parent();
    if (!o) return false;
    if (name == "left" || name == "right") {
        // The running gesture sets the rotation on each frame and would override the key, so the
        // key is consumed without effect. Resizing is treated the same way below.
        if (isRotating_) return true;
        visual_->setRotation(visual_->rotation() +
                             static_cast<float>(name == "right" ? kKeyTurn : -kKeyTurn));
    } else {
        if (isResizing_) return true;
        // "down" divides by the factor "up" multiplies by, so one of each restores the size unless
        // the lower limit stepped in.
        const double s =
            std::max(visual_->xScale() * (name == "up" ? kKeyGrowth : 1 / kKeyGrowth), kMinPoppedOutScale);
        visual_->setScale(static_cast<float>(s), static_cast<float>(s));
    }
    Callbacks::Game_SetPrimaryFloatingDisplayObject(visual_);
    toFront();
    return true;
}

}  // namespace adventure
