/*
 * Shows a spinner above the content, with a backdrop for modal use. The first show builds the
 * display objects and an enterFrame listener; later calls reuse them and change only the backdrop
 * and the stacking order. The listener turns the spinner by the runtime's clock until hide removes
 * it and lets go of the objects, so the next show builds anew.
 */
#include "platform/widgets/activity_indicator.h"

#include <cmath>

#include "platform/app/runtime.h"
#include "platform/widgets/style.h"

namespace platform::widgets {

ActivityIndicator::ActivityIndicator(Runtime& runtime) : runtime_(runtime) {}

// The frame listener captures this, so it must be removed before the object goes.
ActivityIndicator::~ActivityIndicator() { hide(); }

void ActivityIndicator::show(bool modal) {
    auto& d = runtime_.display();
    auto& c = d.content();
    if (!root_) {
        root_ = d.newGroup(&d.nativeLayer());
        root_->name = "activityIndicator";
        // Four times the longer side, centred, reaches twice that length each way, well past the
        // content's edges.
        float side = 4 * std::max(c.contentWidth(), c.contentHeight());
        auto backdrop = d.newRect(root_.get(), c.centerX(), c.centerY(), side, side);
        backdrop->setFillColor(Style::dim);
        backdrop->addTouchListener([](const TouchEvent&) { return true; });
        backdrop->addTapListener([](const TouchEvent&) { return true; });
        backdrop->setVisible(false);
        backdrop_ = backdrop;
        auto plate = d.newRoundedRect(root_.get(), c.centerX(), c.centerY(), 64, 64, Style::corner);
        plate->setFillColor({0, 0, 0, 0.6f});
        spinner_ = d.newGroup(root_.get());
        spinner_->setPosition(c.centerX(), c.centerY());
        for (int i = 0; i < kSpokes; ++i) {
            // A spoke is a short bar pointing out from the centre; the trailing ones fade.
            auto spoke = d.newRoundedRect(spinner_.get(), 0, -13, 3.5f, 10, 1.75f);
            auto arm = d.newGroup(spinner_.get());
            arm->insert(spoke);
            arm->setRotation(static_cast<float>(i) * 360.f / kSpokes);
            // Opacity climbs from 0.25 at the first spoke to 1 at the last.
            spoke->setFillColor({1, 1, 1, 0.25f + 0.75f * static_cast<float>(i) / (kSpokes - 1)});
        }
        frameListener_ = runtime_.events().addListener("enterFrame", [this](const Event&) {
            turn();
            return false;
        });
        turn();
    }
    // Becoming modal takes a drag under way from what lies beneath, as a modal dialog does.
    if (modal && !backdrop_->isVisible()) runtime_.input().cancelTouches();
    backdrop_->setVisible(modal);
    runtime_.display().nativeLayer().toFront(root_.get());
}

void ActivityIndicator::hide() {
    if (!root_) return;
    // Comes before the resets because the listener calls turn, which dereferences spinner_.
    runtime_.events().removeListener(frameListener_);
    frameListener_ = 0;
    root_->removeSelf();
    root_.reset(), spinner_.reset(), backdrop_.reset();
}

float ActivityIndicator::angle() const { return spinner_ ? spinner_->rotation() : 0; }

void ActivityIndicator::turn() {
    // The angle comes from the time, not from a count of frames, so a slow frame skips positions
    // instead of slowing the spin. If kSpokes were 12, step 15 would give 15 % 12 = 3, or 90
    // degrees.
    auto step = static_cast<long long>(std::floor(runtime_.clock().now() / kStepMs));
    spinner_->setRotation(static_cast<float>(step % kSpokes) * 360.f / kSpokes);
}

}  // namespace platform::widgets
