/*
 * Runs a horizontal strip of polaroids that scrolls endlessly through the album's photo listing.
 * activate must come before show, since it supplies the scene and the touch band that show builds
 * on; destroy ends everything and may be repeated. Drags move the strip directly, while flings and
 * arrow keys only set a speed and direction that update turns into movement. Either way scroll
 * shifts the polaroids, reorders them by scale and swaps one end photo for a new one at the other
 * end. Polaroids report back through weakly bound callbacks, and several of those reports rebuild
 * the strip from a fresh listing.
 */
#include "adventure/scenes/photoDeck/deck.h"

#include <algorithm>
#include <cmath>

#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/managers/photoAlbum/core.h"
#include "adventure/scene.h"
#include "adventure/utils.h"
#include "platform/app/runtime.h"

namespace adventure {

using json = nlohmann::json;

namespace {

// A one-time request, as an index or a file name: createStrip clears it on each build, so it wins
// over the last viewed photo once.
constexpr const char* kFocusFlag = "PhotoAlbum_PhotoToFocusOn";
// Holds the file name of the primary photo and is rewritten by updatePhotos, so it changes as soon
// as a strip is laid out.
constexpr const char* kLastViewedFlag = "PhotoAlbum_LastViewedPhoto";

PhotoAlbum* album() { return Game::runningManager<PhotoAlbum>("photoAlbum"); }
// The part of a file name before its first dash, so "123-a.png" and "123-b.png" both give "123". A
// name without a dash is returned whole, because substr accepts npos as its length.
std::string stampOf(const std::string& name) { return name.substr(0, name.find('-')); }
// Rounds to three decimals, so 0.0126 becomes 0.013; halves go upwards for negative values too,
// because of the floor.
double round3(double v) { return std::floor(v * 1000 + 0.5) / 1000; }

}  // namespace

PhotoDeck::PhotoDeck(const json& config) : settings_(DeckSettings::from(config)) {}

PhotoDeck::~PhotoDeck() { destroy(); }

void PhotoDeck::activate(Scene& scene) {
    scene_ = &scene;
    auto* rt = Game::runningRuntime();
    auto visual = scene.getVisual();
    if (rt && visual) {
        auto& content = rt->content();
        // The band spans the full width and half the height, around the centre. It is almost
        // transparent and is made hit-testable explicitly, as it exists to receive touches and not
        // to be seen.
        back_ = rt->display().newRect(visual.get(), content.centerX(), content.centerY(),
                                      content.contentWidth(), content.contentHeight() / 2);
        back_->name = "photoDeckTouchBand";
        back_->setAlpha(0.01f);
        back_->setHitTestable(true);
    }
    // createStrip only fills in slots this list lacks, so it has to be empty here for the next
    // strip to record its own resting places.
    positions_.clear();
}

void PhotoDeck::show() {
    if (back_) {
        back_->addTouchListener([alive = std::weak_ptr<bool>(alive_), this](const platform::TouchEvent& e) {
            return !alive.expired() && touch(e);
        });
    }
    listenToKeys(true);
    // Both flags are read before createStrip runs: it clears the first, and its updatePhotos call
    // overwrites the second with whatever photo ends up primary.
    json focus = Callbacks::Game_GetFlag(kFocusFlag);
    if (focus.is_null() && Callbacks::PhotoAlbum_IsLoadLastViewedPhotoEnabled())
        focus = Callbacks::Game_GetFlag(kLastViewedFlag);
    createStrip(focus);
    Callbacks::Hud_Hide();
    Callbacks::Game_HideFloatingDisplayObjects();
}

void PhotoDeck::listenToKeys(bool on) {
    Game* game = Game::instance();
    if (!game) return;
    if (!on) {
        if (keys_) game->events().removeListener(*keys_);
        keys_.reset();
        return;
    }
    // At most one listener is held, so show and enable can both ask for it without each key
    // arriving twice.
    if (keys_) return;
    keys_ = game->events().addListener(
        "key", [alive = std::weak_ptr<bool>(alive_), this](const platform::Event& e) {
            if (!alive.expired())
                key(Utils::text(Utils::member(e.data, "name")), Utils::text(Utils::member(e.data, "phase")));
            return false;  // the arrows stay free for whatever else listens
        });
}

// The strip ------------------------------------------------------------------------------------

float PhotoDeck::stripY() const {
    auto* rt = Game::runningRuntime();
    return rt ? rt->content().centerY() - rt->content().safeInsetBottom() : 0;
}

// Brings an index one step past either end back into 1 to totalPhotos_: with 10 photos, 0 becomes
// 10 and 11 becomes 1. It corrects by a single length only, which suffices because callers never
// stray further than that from a valid index.
int PhotoDeck::wrap(int index) const {
    if (totalPhotos_ <= 0) return index;
    if (index < 1) return index + totalPhotos_;
    if (index > totalPhotos_) return index - totalPhotos_;
    return index;
}

void PhotoDeck::createStrip(const json& focus, const std::vector<float>* positions,
                            const std::vector<float>* scales) {
    Callbacks::Game_SetFlag(kFocusFlag, nullptr);
    photos_ = Callbacks::PhotoAlbum_GetPhotos();
    const json& full = Utils::member(photos_, "full");
    totalPhotos_ = full.is_array() ? static_cast<int>(full.size()) : 0;
    // A new list for each build, not the old one emptied: polaroids made for an earlier strip,
    // such as a popped-out one, were given the earlier list.
    notes_ = std::make_shared<std::vector<std::string>>();
    for (const auto& n : Utils::member(photos_, "notes"))
        if (n.is_string()) notes_->push_back(n.get<std::string>());
    int current = totalPhotos_;
    if (focus.is_number()) {
        const double f = focus.get<double>();
        // An index outside the listing (0, negative, fractional beyond it) centres the last photo.
        if (std::isfinite(f) && f >= 1 && f <= totalPhotos_) current = static_cast<int>(f);
    } else if (focus.is_string()) {
        const std::string stamp = stampOf(focus.get<std::string>());
        // Compares stamps and not whole names, so a focus name that differs after the dash still
        // finds its photo. The loop runs to the end, so the last of several matches wins; without
        // a match the last photo stays current.
        for (int i = 0; i < totalPhotos_; ++i)
            if (full[i].is_string() && stampOf(full[i].get<std::string>()) == stamp) current = i + 1;
    }
    currentPhotoIndex_ = std::min(current, totalPhotos_);

    destroyPhotoStrip();
    photoList_.clear();
    auto* rt = Game::runningRuntime();
    auto visual = scene_ ? scene_->getVisual() : nullptr;
    if (rt && visual) photoStrip_ = rt->display().newGroup(visual.get());

    // Never more slots than photos, so no photo appears twice in the strip; an empty listing gives
    // zero slots and an empty list.
    const int n = std::min(settings_.photosOnScreen, totalPhotos_);
    // Five slots put the current photo in slot 3, four put it in slot 2. With 10 photos, five
    // slots and photo 1 current, the slots ask for -1, 0, 1, 2, 3 and wrap turns these into 9, 10,
    // 1, 2, 3.
    const int m = (n + 1) / 2;  // slot of the current photo, from 1
    photosToShow_ = n;
    for (int slot = 1; slot <= n; ++slot) {
        auto polaroid = createPhoto(wrap(currentPhotoIndex_ + slot - m));
        if (!polaroid) continue;
        if (photoStrip_ && polaroid->getVisual()) photoStrip_->insert(polaroid->getVisual());
        photoList_.push_back({polaroid, std::nullopt});
    }
    const size_t middle =
        photoList_.empty() ? 0 : std::min(static_cast<size_t>(m - 1), photoList_.size() - 1);
    // Old places and scales are reused only when the new strip has as many polaroids as the old
    // one; after a change in number they would belong to other slots, so the strip is laid out
    // afresh.
    if (positions && scales && positions->size() == photoList_.size() &&
        scales->size() == photoList_.size()) {
        for (size_t i = 0; i < photoList_.size(); ++i) {
            photoList_[i].polaroid->setPosition((*positions)[i], stripY());
            photoList_[i].polaroid->setScale((*scales)[i]);
        }
        updatePhotos();
    } else if (!photoList_.empty()) {
        // Done twice because the spacing comes from the middle polaroid's measured width, and
        // updatePhotos adjusts the polaroids to their positions in between. The second pass
        // measures the adjusted size.
        layOut(middle);
        updatePhotos();
        layOut(middle);
        updatePhotos();
    }
    // Only missing slots are added. A rebuild in mid-scroll thus keeps the original resting
    // places, whose first and last entries createNewPhotosIfNeeded uses as the limits of the
    // strip.
    for (size_t i = positions_.size(); i < photoList_.size(); ++i)
        positions_.push_back(photoList_[i].polaroid->getPosition().value_or(0));
    // The new polaroids were added above the band, so it is raised again to get the touches first.
    if (back_ && back_->parent()) back_->parent()->toFront(back_.get());
}

// Spreads the strip around the screen centre, a quarter of the middle polaroid's width per slot,
// so neighbours overlap. With a width of 200 and the middle at position 2 of five, the offsets are
// -100, -50, 0, 50 and 100.
void PhotoDeck::layOut(size_t middle) {
    auto* rt = Game::runningRuntime();
    if (!rt || photoList_.empty()) return;
    const float cx = rt->content().centerX();
    auto visual = photoList_[middle].polaroid->getVisual();
    const float w = visual ? visual->contentBounds().width() : 0;
    for (size_t i = 0; i < photoList_.size(); ++i) {
        const float offset = w * 0.25f * std::abs(static_cast<float>(i) - static_cast<float>(middle));
        photoList_[i].polaroid->setPosition(i < middle ? cx - offset : cx + offset, stripY());
    }
}

// Builds a polaroid for a listing index counted from 1, or returns null if the index is outside
// the listing or its entry is not a string. It neither places the polaroid nor adds it to the
// strip; the callers do both.
std::shared_ptr<Polaroid> PhotoDeck::createPhoto(int index) {
    const json& full = Utils::member(photos_, "full");
    if (index < 1 || index > totalPhotos_ || !full[index - 1].is_string()) return nullptr;
    const std::string name = full[index - 1].get<std::string>();
    auto* a = album();
    PolaroidParams p;
    // weak_from_this yields a usable pointer only if a shared_ptr owns the deck; otherwise the
    // callbacks below would do nothing.
    p.deck = weak_from_this();
    p.path = Utils::text(Utils::member(photos_, "fullPath"));
    p.notesPath = Utils::text(Utils::member(photos_, "notesPath"));
    p.notePaths = notes_;
    p.filename = name;
    p.thumbnailPath = Utils::text(Utils::member(photos_, "thumbnailsPath")) + name;
    p.photoIndex = index;
    p.scaleRange = {settings_.minScale, settings_.maxScale};
    p.photosOnScreen = settings_.photosOnScreen;
    p.deletionDelay = kDeletionDelay, p.deletionSpeed = settings_.deletionSpeed;
    p.brushWidth = settings_.brushWidth;
    p.brushColours = settings_.colours();
    p.brushScales = settings_.scales();
    p.overlayAlpha = settings_.overlayAlpha;
    p.filter = settings_.photoFilter;
    p.isLocked = a && a->isPhotoLocked(name);
    p.polaroidIndex = a ? a->polaroidIndex(name) : std::nullopt;
    // The polaroids hold the deck weakly: a popped-out one calls back after the deck has gone.
    std::weak_ptr<PhotoDeck> deck = weak_from_this();
    // Wraps a handler so that it locks the deck for the length of the call and is skipped once the
    // deck has gone.
    auto with = [deck](auto fn) {
        return [deck, fn](auto&&... args) {
            if (auto d = deck.lock()) fn(*d, std::forward<decltype(args)>(args)...);
        };
    };
    p.onMaximise = with([](PhotoDeck& d, Polaroid& q) { d.onMaximise(q.shared_from_this()); });
    p.onMinimise = with([](PhotoDeck& d, int i) { d.onMinimise(i); });
    p.onNotesClear = with([](PhotoDeck& d, Polaroid& q) { d.onNotesClear(q.shared_from_this()); });
    p.onPopout = with([](PhotoDeck& d, int i, std::optional<double> s, std::optional<float> x,
                         std::optional<float> y) { d.onPopout(i, s, x, y); });
    p.onDelete = with([](PhotoDeck& d, int i) { d.onDelete(i); });
    p.onExport = with([](PhotoDeck& d, Polaroid& q) { d.onExport(q.shared_from_this()); });
    p.onDeletePress = with([](PhotoDeck& d, Polaroid& q) { d.askToDelete(q.shared_from_this()); });
    p.onLockedPress = with([](PhotoDeck& d, Polaroid& q) { d.showLockedPopup(q.shared_from_this()); });
    p.onExportPress = with([](PhotoDeck& d, Polaroid& q) { d.exportPhoto(q.shared_from_this()); });
    return Polaroid::create(std::move(p));
}

std::vector<std::shared_ptr<Polaroid>> PhotoDeck::strip() const {
    std::vector<std::shared_ptr<Polaroid>> out;
    for (const auto& s : photoList_) out.push_back(s.polaroid);
    return out;
}

std::shared_ptr<Polaroid> PhotoDeck::primary() const {
    for (const auto& s : photoList_)
        if (s.polaroid->isPrimary()) return s.polaroid;
    return nullptr;
}

std::vector<float> PhotoDeck::getPhotoPositions() const {
    std::vector<float> out;
    for (const auto& s : photoList_) out.push_back(s.polaroid->getPosition().value_or(0));
    return out;
}

std::vector<float> PhotoDeck::getPhotoScales() const {
    std::vector<float> out;
    for (const auto& s : photoList_) out.push_back(s.polaroid->getScale().value_or(0));
    return out;
}

void PhotoDeck::destroyPhotoStrip() {
    // A popup asks about a polaroid of this strip: it goes with it, and the deck takes input again.
    endPopups();
    // Taken out of the list first: a polaroid's destruction may call back into the deck.
    auto list = std::move(photoList_);
    // A moved-from vector has no guaranteed contents, so it is emptied before any callback can
    // look at it.
    photoList_.clear();
    for (auto it = list.rbegin(); it != list.rend(); ++it) it->polaroid->destroy();
    if (photoStrip_) photoStrip_->removeSelf();
    photoStrip_.reset();
}

// Polaroids that are maximised, scaling, popped out or destroyed are left as they are. The rest
// are raised in order of growing scale, so scales 0.6, 1.0, 0.8 end with the 1.0 one on top and
// primary. On a tie the later one in the strip wins, since the sort is stable.
void PhotoDeck::updatePhotos() {
    std::vector<std::shared_ptr<Polaroid>> placed;
    for (const auto& s : photoList_) {
        const auto& p = s.polaroid;
        if (p->isMaximised() || p->isScaling() || p->isPoppedOut() || p->isDestroyed()) continue;
        p->adjustForPosition();
        placed.push_back(p);
    }
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
        return a->getScale().value_or(0) < b->getScale().value_or(0);
    });
    for (const auto& p : placed) {
        p->toFront();
        p->setAsPrimary(false);
    }
    if (placed.empty()) return;
    placed.back()->setAsPrimary(true);
    Callbacks::Game_SetFlag(kLastViewedFlag, placed.back()->getFilename());
}

// Input --------------------------------------------------------------------------------------------

bool PhotoDeck::touch(const platform::TouchEvent& e) {
    if (maximised_.lock()) return false;  // the maximised polaroid takes the touch
    auto* rt = Game::runningRuntime();
    if (!rt || !back_) return true;
    auto& input = rt->input();
    const bool focused = input.focus(e.id) == back_;
    if (e.phase == "began") {
        input.setFocus(back_, e.id);
        for (auto& s : photoList_) s.x0 = s.polaroid->getPosition();
        xStart_.reset();
        touchTime0_ = e.time;
        scrollDirection_ = 0, currentScrollSpeed_ = 0, manuallyScrolling_ = false;
    } else if (e.phase == "moved" && focused) {
        // Distance is counted from the touch's start, or from the point resetTouchEvent set after
        // the last swap of an end photo; x0 holds each polaroid's place at that same moment.
        const double d = e.x - xStart_.value_or(e.xStart);
        for (auto& s : photoList_)
            if (!s.x0) s.x0 = s.polaroid->getPosition();
        if (totalPhotos_ > 1) scroll(d, &e);
    } else if ((e.phase == "ended" || e.phase == "cancelled") && focused) {
        input.setFocus(nullptr, e.id);
        for (auto& s : photoList_) s.x0.reset();
        const double dx = e.x - e.xStart;
        // A release in the frame of the touch's start counts one frame, not a division by zero.
        const double dt = std::max(e.time - touchTime0_, 1000.0 / 60);
        manuallyScrolling_ = false;
        if (dx != 0) {
            // The fling speed is the average over the whole gesture: 100 across in a time of 200
            // gives 10. update then slows it and caps it at the configured scroll speed.
            currentScrollSpeed_ = std::abs(dx) / dt * 20;
            scrollDirection_ = dx < 0 ? -1 : 1;
        } else {
            currentScrollSpeed_ = 0, scrollDirection_ = 0;
        }
    }
    return true;
}

void PhotoDeck::key(const std::string& name, const std::string& phase) {
    if (name != "left" && name != "right") return;
    if (phase == "down") {
        scrollDirection_ = name == "left" ? -1 : 1;
        manuallyScrolling_ = true;
    } else if (phase == "up") {
        // The direction is kept on release, so the strip glides on until update has brought the
        // speed down to zero.
        manuallyScrolling_ = false;
    }
}

void PhotoDeck::scroll(double distance, const platform::TouchEvent* event) {
    const double d = round3(distance) * Callbacks::PhotoAlbum_GetPhotoScrollSpeed();
    for (auto& s : photoList_) {
        // During a drag the distance is a total, so it is added to the stored start; without one
        // it is a step from the present position.
        const float from = s.x0 ? *s.x0 : s.polaroid->getPosition().value_or(0);
        s.polaroid->setPosition(from + static_cast<float>(d), stripY());
    }
    updatePhotos();
    if (createNewPhotosIfNeeded(d) && event) resetTouchEvent(event->x);
}

// Starts the drag afresh from here once an end photo was swapped. Without it the new polaroid
// would have no matching start, and the full distance since the touch began would be applied to
// it.
void PhotoDeck::resetTouchEvent(float x) {
    for (auto& s : photoList_)
        if (auto px = s.polaroid->getPosition()) s.x0 = std::trunc(*px);
    xStart_ = std::trunc(x);
}

bool PhotoDeck::createNewPhotosIfNeeded(double) {
    if (photoList_.size() <= 1 || positions_.empty()) return false;
    const float first = positions_.front(), last = positions_.back();
    const size_t n = photoList_.size();
    std::shared_ptr<Polaroid> made;
    const float secondToLast = photoList_[n - 2].polaroid->getPosition().value_or(0);
    const float second = photoList_[1].polaroid->getPosition().value_or(0);
    // The strip has moved right by a whole slot once the second to last polaroid reaches the last
    // resting place. The overshoot carries over to the new one: with resting ends 100 and 300 and
    // that polaroid at 310, the new photo starts at 110. The other branch mirrors this for
    // leftward movement. One call swaps at most one photo.
    if (secondToLast >= last) {
        const float o = secondToLast - last;
        photoList_.back().polaroid->destroy();
        photoList_.pop_back();
        made = createPhoto(wrap(photoList_.front().polaroid->getIndex() - 1));
        if (made) {
            made->setPosition(first + o, stripY());
            photoList_.insert(photoList_.begin(), {made, std::nullopt});
        }
    } else if (second <= first) {
        const float o = first - second;
        photoList_.front().polaroid->destroy();
        photoList_.erase(photoList_.begin());
        made = createPhoto(wrap(photoList_.back().polaroid->getIndex() + 1));
        if (made) {
            made->setPosition(last - o, stripY());
            photoList_.push_back({made, std::nullopt});
        }
    }
    if (!made) return false;
    if (photoStrip_ && made->getVisual()) photoStrip_->insert(made->getVisual());
    made->adjustForPosition();
    made->toBack();
    updatePhotos();
    return true;
}

void PhotoDeck::update() {
    // Speed grows while an arrow is held and falls otherwise; reaching zero also clears the
    // direction, so the strip rests until the next key or fling.
    currentScrollSpeed_ += manuallyScrolling_ ? kScrollAcceleration : -kScrollDeceleration;
    if (currentScrollSpeed_ > settings_.scrollSpeed) currentScrollSpeed_ = settings_.scrollSpeed;
    if (currentScrollSpeed_ < 0) currentScrollSpeed_ = 0, scrollDirection_ = 0;
    auto maximised = maximised_.lock();
    if (currentScrollSpeed_ > 0 && !maximised) {
        if (totalPhotos_ > 1) {
            scroll(currentScrollSpeed_ * scrollDirection_, nullptr);
        } else {
            currentScrollSpeed_ = 0, scrollDirection_ = 0, manuallyScrolling_ = false;
        }
    }
    if (maximised) maximised->toFront();
    // Repeated on every update, so a HUD shown by something else meanwhile is hidden again.
    Callbacks::Hud_Hide();
}

// Popups and the end -------------------------------------------------------------------------------

void PhotoDeck::disable() {
    enabled_ = false;
    if (back_) back_->setVisible(false), back_->setHitTestable(false);
    listenToKeys(false);
}

void PhotoDeck::enable() {
    enabled_ = true;
    if (back_) back_->setVisible(true), back_->setHitTestable(true);
    listenToKeys(true);
}

void PhotoDeck::destroy() {
    // alive_ doubles as the mark of a live deck: the destructor's call does nothing after an
    // explicit destroy, and resetting it below makes the touch and key listeners ignore late
    // events.
    if (!alive_) return;
    Callbacks::Game_ShowFloatingDisplayObjects();
    destroyPhotoStrip();
    listenToKeys(false);
    if (back_) back_->removeSelf();
    back_.reset();
    alive_.reset();
}

// What the polaroids report -----------------------------------------------------------------------

void PhotoDeck::onMaximise(const std::shared_ptr<Polaroid>& polaroid) { maximised_ = polaroid; }

void PhotoDeck::onMinimise(int index) {
    Callbacks::PhotoAlbum_ShowCloseButton();
    maximised_.reset();
    // Taken before createStrip, which destroys the polaroids they are read from.
    const auto positions = getPhotoPositions(), scales = getPhotoScales();
    createStrip(index, &positions, &scales);
}

void PhotoDeck::onNotesClear(const std::shared_ptr<Polaroid>& polaroid) {
    // With a polaroid maximised the strip is not rebuilt, as that would destroy it; only the
    // reference is renewed.
    if (maximised_.lock()) {
        maximised_ = polaroid;
        return;
    }
    const auto positions = getPhotoPositions(), scales = getPhotoScales();
    createStrip(polaroid->getIndex(), &positions, &scales);
}

void PhotoDeck::onExport(const std::shared_ptr<Polaroid>& polaroid) {
    const auto positions = getPhotoPositions(), scales = getPhotoScales();
    createStrip(polaroid->getIndex(), &positions, &scales);
}

void PhotoDeck::onDelete(int index) {
    // The list still counts the deleted photo, so a size of one means nothing is left to show.
    // Otherwise the same index is focused: after deleting photo 10 of 10 the index lies outside
    // the nine remaining, and createStrip falls back to the last.
    if (photoList_.size() > 1)
        createStrip(index);
    else
        Callbacks::PhotoAlbum_Close();
}

void PhotoDeck::onPopout(int index, std::optional<double> scale, std::optional<float> x,
                         std::optional<float> y) {
    auto* rt = Game::runningRuntime();
    // A separate polaroid is made for floating, because closing the album destroys those in the
    // strip.
    auto polaroid = createPhoto(index);
    if (!rt || !polaroid || !polaroid->getVisual()) return;
    polaroid->setDarkness(0);
    polaroid->setScale(static_cast<float>(scale.value_or(settings_.poppedOutScale)));
    polaroid->markAsPoppedOut();
    polaroid->setPosition(x.value_or(rt->content().centerX()), y.value_or(rt->content().centerY()));
    Callbacks::Game_AddFloatingDisplayObject(polaroid->getVisual());
    Callbacks::Audio_PlaySound("hudPressButton");
    Callbacks::PhotoAlbum_Close();
}

}  // namespace adventure
