/*
 * Builds one photo as a group of display objects around the group's own centre: the back, the
 * photo, a black layer that darkens it and the footer buttons. The constructor leaves the group
 * without a parent and the buttons hidden. Once the group sits in a strip, adjustForPosition
 * derives scale and darkness from its x, and setAsPrimary decides which buttons show. When visual_
 * is null, after destroy or when no Game existed at construction, calls that place or scale the
 * polaroid do nothing.
 */
#include "adventure/scenes/photoDeck/deckPolaroid.h"

#include <cmath>

#include "adventure/game.h"
#include "adventure/scenes/photoDeck/deck.h"
#include "platform/app/runtime.h"

namespace adventure {

namespace {
double round4(double v) { return std::floor(v * 10000 + 0.5) / 10000; }
}  // namespace

Polaroid::Polaroid(PolaroidParams params) : params_(std::move(params)) {
    Game* game = Game::instance();
    if (!game) return;
    auto& display = game->runtime().display();
    auto& content = game->runtime().content();
    const float w = content.contentWidth(), h = content.contentHeight();
    // Not on the stage: the deck inserts it into its strip.
    visual_ = std::make_shared<platform::Group>();
    display.newRect(visual_.get(), 0, 0, 1.02f * w, 1.35f * h);
    auto photo = display.newImageRect(visual_.get(), params_.path + params_.filename, w, h,
                                      platform::BaseDir::Documents);
    if (photo) photo->setPosition(0, -0.115f * h), photo->setScale(0.9f, 0.9f);
    auto front = display.newRect(visual_.get(), 0, -0.115f * h, 0.9f * w, 0.9f * h);
    front->setFillColor({0, 0, 0, 1});
    front_ = front;
    // The footer: delete (or the lock) at the right, export at the left, as on the full polaroid.
    const float b = 38.4f, e = 0.51f * w, f = 0.675f * h, y = f - b / 2 - 30;
    // Adds a hidden square button to the footer. e and f are the back's right and bottom edges,
    // half of 1.02w and 1.35h, so y leaves 30 units below the button.
    auto button = [&](const char* name, float x,
                      std::function<void(PhotoDeck&, const std::shared_ptr<Polaroid>&)> act) {
        auto r = display.newRect(visual_.get(), x, y, b, b);
        r->name = name;
        r->setFillColor({0.2f, 0.2f, 0.2f, 1});
        r->setAlpha(0.5f);
        r->setVisible(false);
        r->addTouchListener([this, act](const platform::TouchEvent& ev) {
            // The shared pointer passed to the action keeps this polaroid alive until the call
            // returns, even if the deck drops it meanwhile.
            if (ev.phase == "ended" && params_.deck && visual_) act(*params_.deck, shared_from_this());
            return true;
        });
        return r;
    };
    delete_ = button("delete", e - b - 10 - content.screenOriginX(),
                     [](PhotoDeck& d, const std::shared_ptr<Polaroid>& p) { d.askToDelete(p); });
    // Shares the delete button's place, so only one of the two may be visible; isLocked picks
    // which.
    locked_ = button("locked", e - b - 10 - content.screenOriginX(),
                     [](PhotoDeck& d, const std::shared_ptr<Polaroid>& p) { d.showLockedPopup(p); });
    export_ = button("export", -e + b + 10 + content.screenOriginX(),
                     [](PhotoDeck& d, const std::shared_ptr<Polaroid>& p) { d.exportPhoto(p); });
    visual_->setPosition(0, content.centerY() - content.safeInsetBottom());
}

Polaroid::~Polaroid() { destroy(); }

std::optional<float> Polaroid::getScale() const {
    return visual_ ? std::optional(visual_->xScale()) : std::nullopt;
}
void Polaroid::setScale(float s) {
    if (visual_) visual_->setScale(s, s);
}
std::optional<float> Polaroid::getPosition() const {
    return visual_ ? std::optional(visual_->x()) : std::nullopt;
}
void Polaroid::setPosition(float x, float y) {
    if (visual_) visual_->setPosition(x, y);
}
void Polaroid::toFront() {
    if (visual_ && visual_->parent()) visual_->parent()->toFront(visual_.get());
}
void Polaroid::toBack() {
    if (visual_ && visual_->parent()) visual_->parent()->toBack(visual_.get());
}
void Polaroid::setDarkness(float a) {
    if (front_) front_->setAlpha(a);
}
float Polaroid::darkness() const { return front_ ? front_->alpha() : 0; }

// Here v is 1 at the content's centre and loses 1 over photosOnScreen content widths. With scales
// 0.2 and 0.7 and seven photos, the centre gives (1 - 0.2) / 0.5 - 1 = 0.6, and at 2.1 widths away
// v is 0.7 and the scale reaches 0.
void Polaroid::adjustForPosition() {
    Game* game = Game::instance();
    if (!visual_ || !game) return;
    auto& content = game->runtime().content();
    const double d = std::abs(content.centerX() - visual_->x());
    const double v = 1 - d / (content.contentWidth() * params_.photosOnScreen);
    const double lo = params_.minScale, hi = params_.maxScale;
    double s = round4((v - lo) / (hi - lo)) - 1;
    // The tiny value stands in for zero and for negative results, which would mirror the photo.
    if (s <= 0 || s > hi) s = 0.0001;
    setScale(static_cast<float>(s));
    // No darkness at the centre; v = 0.9 gives |1.8 - 2| * 2.5 = 0.5. The upper scale also serves
    // as the cap, so 0.7 is the darkest by default.
    setDarkness(static_cast<float>(std::min(std::abs(round4(v / 0.5) - 2) * 2.5, hi)));
}

void Polaroid::setAsPrimary(bool primary) {
    primary_ = primary;
    if (delete_) delete_->setVisible(primary && !params_.isLocked);
    if (locked_) locked_->setVisible(primary && params_.isLocked);
    if (export_) export_->setVisible(primary);
}

// The destructor calls this too, so a second call has to find nothing left to do.
void Polaroid::destroy() {
    if (visual_) visual_->removeSelf();
    visual_.reset();
    front_.reset();
    delete_.reset(), locked_.reset(), export_.reset();
}

}  // namespace adventure
