/*
 * Builds one photo print as a display group, places it by its distance from the screen centre, and
 * handles its buttons and its teardown. The group is assembled in stages that rely on each other:
 * paths, flags and header height first, then photo and notes, frame, texts, buttons, and a dark
 * cover on top. Button touches find their entry by id, hold the touch focus while pressed and run
 * their action on release. Teardown runs once, marks the object destroyed before anything else,
 * and empties the containers and callbacks that the other methods test before use.
 */
#include "adventure/scenes/photoDeck/polaroid.h"

#include <algorithm>
#include <cmath>

#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/managers/photoAlbum/core.h"
#include "adventure/utils.h"
#include "platform/system/time_format.h"

namespace adventure {

using json = nlohmann::json;
using platform::BaseDir;

namespace {
constexpr float kFooterScale = 0.3f, kHeaderScale = 0.225f;
// Buttons are created at this side length and then scaled, so a footer button measures 128 * 0.3 =
// 38.4 units and a header button 128 * 0.225 = 28.8.
constexpr float kButtonSide = 128;

}  // namespace

// Building is a separate step because the listeners need weak_from_this, which yields nothing
// until a shared_ptr owns the object. Calling build from the constructor would leave the listeners
// without a target.
std::shared_ptr<Polaroid> Polaroid::create(PolaroidParams params) {
    std::shared_ptr<Polaroid> p(new Polaroid(std::move(params)));
    p->build();
    return p;
}

Polaroid::Polaroid(PolaroidParams params) : params_(std::move(params)) {
    // A missing list becomes an empty one, so getNotesFilename can dereference the pointer without
    // a check.
    if (!params_.notePaths) params_.notePaths = std::make_shared<std::vector<std::string>>();
}

// When the last owner lets go without calling destroy, the same teardown runs from here, including
// the whenDestroyed hooks.
Polaroid::~Polaroid() {
    if (!destroyed_) destroy();
}

// Turns distance into a closeness v, 1 at the centre and falling by 1 over photosOnScreen content
// widths, then derives scale and darkness from it. With minScale 0.2 and maxScale 0.7, the centre
// gives scale 0.8 / 0.5 - 1 = 0.6 and darkness 0. At a tenth of that span v is 0.9, so the scale
// is 0.7 / 0.5 - 1 = 0.4 and the darkness 0.2 * 2.5 = 0.5.
Polaroid::Placement Polaroid::placementAt(double d, double w, int photosOnScreen, double minScale,
                                          double maxScale) {
    // At least one photo is assumed, so a count of zero does not divide by zero.
    const double v = 1 - std::abs(d) / (w * std::max(photosOnScreen, 1));
    const double range = maxScale - minScale;
    // An empty scale range skips the division and gives -1, which the next check turns into the
    // tiny scale.
    double s = (range != 0 ? Utils::round((v - minScale) / range, 4) : 0) - 1;
    // Results outside the range, both far photos and those above maxScale, shrink to almost
    // nothing; the scale returned is never zero or negative.
    if (s <= 0 || s > maxScale) s = 0.0001;
    double darkness = std::abs(Utils::round(v / 0.5, 4) - 2) * 2.5;
    // The darkness is capped by maxScale, the same limit as the scale, and not by 1.
    darkness = std::min(darkness, maxScale);
    return {s, darkness};
}

// Layers are matched by the text before the first dash, which must equal the photo's own. For
// photo "1700000000-a.png", the layers "1700000000-100.png" and "1700000000-200.png" both match
// and the second wins. Times are compared as text, so "9" beats "10"; the order is chronological
// only while all times have the same number of digits.
std::optional<std::string> Polaroid::currentNotesName(const std::vector<std::string>& names,
                                                      const std::string& photoName) {
    // A photo name without a dash is used whole as the key, because substr accepts npos as a
    // length.
    const std::string key = photoName.substr(0, photoName.find('-'));
    std::optional<std::string> best;
    std::string bestTime;
    for (const auto& n : names) {
        const auto dash = n.find('-');
        if (dash == std::string::npos || n.substr(0, dash) != key) continue;
        // Only finished pictures: a write that never completed leaves "<name>.png.part..." behind,
        // which would otherwise sort above the real layer and hide it.
        std::string time = n.substr(dash + 1);
        if (time.size() < 4 || time.compare(time.size() - 4, 4, ".png") != 0) continue;
        // The extension is cut off so that only the times are compared.
        time.resize(time.size() - 4);
        // The strict comparison keeps the earlier entry when two times are equal.
        if (!best || time > bestTime) best = n, bestTime = time;
    }
    return best;
}

std::optional<std::string> Polaroid::getNotesFilename() const {
    return currentNotesName(*params_.notePaths, params_.filename);
}

// Assembles the print once, in an order that matters: later stages read fields and objects set by
// earlier ones, and drawing order follows from insertion and the toFront calls. Without a running
// runtime it returns at once and visual_ stays null, which is why the placement methods test it.
void Polaroid::build() {
    auto* rt = Game::runningRuntime();
    if (!rt) return;
    auto& display = rt->display();
    const auto& content = display.content();
    const float w = content.contentWidth(), h = content.contentHeight();

    config_ = Callbacks::Config_GetValue("photoDeck");
    // A missing or malformed entry becomes an empty object, so the member lookups below work on an
    // object in every case.
    if (!config_.is_object()) config_ = json::object();
    contentDir_ = Callbacks::Game_GetLayoutsDirectory() + Utils::text(Utils::member(config_, "layout"));
    // The first ten characters of the file name identify the photo in the flag names and supply
    // the time stamp.
    timestamp_ = params_.filename.substr(0, 10);

    // The two flags hold 1-based indices; anything else, or one past the list, falls back.
    auto index = [](const json& flag, int fallback) {
        // Fractions, NaN, infinities and values of a million or more take the fallback, so the
        // cast to int stays in range.
        const double v = Utils::number(flag, fallback);
        return v == std::floor(v) && std::abs(v) < 1e6 ? static_cast<int>(v) : fallback;
    };
    brushColour_ = index(Callbacks::Game_GetFlag("photoDeck-brushColour"), 1);
    // Index 1 is kept even when the list of colours is empty, so code that uses brushColour_ must
    // still check the list's size.
    if (brushColour_ < 1 || brushColour_ > static_cast<int>(params_.brushColours.size())) brushColour_ = 1;
    const int scaleIndex = index(Callbacks::Game_GetFlag("photoDeck-brushScale"), 2);
    const auto& scales = params_.brushScales;
    // The index is 1-based, so 2 picks scales[1]. An index out of range takes the second entry,
    // and if there are fewer than two entries brushScale_ keeps its initial value of 1.
    if (scaleIndex >= 1 && scaleIndex <= static_cast<int>(scales.size()))
        brushScale_ = scales[scaleIndex - 1];
    else if (scales.size() >= 2)
        brushScale_ = scales[1];

    visual_ = std::make_shared<platform::Group>();  // the deck inserts it where it belongs
    createImage();
    createNotes();
    // Must be set before buildFrame, which adds it to the height of the frame.
    headerHeight_ = 0.05f * h;
    buildFrame(w, h);
    xBuffer_ = 0.001f * w;
    yBuffer_ = 0.23f * h;

    // The same vertical offset that photoRect computes; the two must change together, or the texts
    // and header buttons drift away from the photo.
    const float photoY = -0.115f * h;
    if (image_) {
        image_->setPosition(0, photoY);
        image_->setScale(polaroidScale_, polaroidScale_);
        // The effect is set by name first, then the remaining keys of the filter are passed on as
        // its parameters.
        if (params_.filter.is_object() && params_.filter.contains("name")) {
            image_->setEffect(Utils::text(params_.filter["name"]));
            for (const auto& [key, value] : params_.filter.items())
                if (key != "name") image_->effectParams()[key] = value;
        }
    }
    if (notes_) notes_->setPosition(0, photoY), notes_->setScale(polaroidScale_, polaroidScale_);
    // Slightly larger than the photo, which is scaled to 0.9, so a thin dark edge shows around it.
    imageShadow_ = display.newRect(visual_.get(), 0, photoY, 0.909f * w, 0.918f * h);
    static_cast<platform::RectObject&>(*imageShadow_).setFillColor({0, 0, 0, 1});
    imageShadow_->setAlpha(0.2f);
    // Shadow behind the photo, the notes above it.
    if (image_) visual_->toFront(image_.get());
    if (notes_) visual_->toFront(notes_.get());

    buildTexts(w, h);
    buildButtons(w, h);
    visual_->setPosition(0, content.centerY() - content.safeInsetBottom());

    // Created last so that it lies over everything added before. It starts fully opaque, and the
    // photo stays covered until setDarkness or adjustForPosition lowers its alpha.
    front_ = display.newRect(visual_.get(), 0, photoY, 0.9f * w, 0.9f * h);
    static_cast<platform::RectObject&>(*front_).setFillColor({0, 0, 0, 1});
    front_->setAlpha(1);

    // The group belongs to this object, so a strong reference in its listeners would form a cycle
    // and the polaroid would never be freed.
    std::weak_ptr<Polaroid> weak = weak_from_this();
    touchListener_ = visual_->addTouchListener([weak](const platform::TouchEvent& e) {
        auto self = weak.lock();
        return self && self->touch(e);
    });
    tapListener_ = visual_->addTapListener([weak](const platform::TouchEvent& e) {
        auto self = weak.lock();
        return self && self->tap(e);
    });
    freshCanvas();
}

void Polaroid::createImage() {
    auto& display = Game::runningRuntime()->display();
    const auto& content = display.content();
    image_ = display.newImageRect(visual_.get(), params_.path + params_.filename, content.contentWidth(),
                                  content.contentHeight(), BaseDir::Documents);
}

// Loads the newest layer at full content size, the same as the photo, so that strokes line up with
// it.
void Polaroid::createNotes() {
    // Cleared first, so a photo without a finished layer does not keep the path of an earlier one.
    currentNotesPath_.reset();
    const auto name = getNotesFilename();
    if (!name) return;
    auto& display = Game::runningRuntime()->display();
    const auto& content = display.content();
    currentNotesPath_ = params_.notesPath + *name;
    notes_ = display.newImageRect(visual_.get(), *currentNotesPath_, content.contentWidth(),
                                  content.contentHeight(), BaseDir::Documents);
}

// Lays a white rectangle at the back and, if a frame picture resolves, puts the picture in at the
// same size and fades the rectangle to almost nothing. If no picture is found, the white rectangle
// remains as the frame.
void Polaroid::buildFrame(float w, float h) {
    auto& display = Game::runningRuntime()->display();
    auto back = display.newRect(visual_.get(), 0, 0, 1.02f * w, 1.3f * h + headerHeight_);
    back->setFillColor({1, 1, 1, 1});
    visual_->toBack(back.get());
    back_ = back;

    std::string image = contentDir_ + "/polaroidBack.png";
    const json count = Utils::member(config_, "polaroidBackCount");
    // With a count of at least 1 a numbered picture is used; a fractional count is cut down, so
    // 3.7 means 3. Otherwise the single polaroidBack.png serves.
    if (count.is_number() && count.get<double>() >= 1) {
        const int n = static_cast<int>(count.get<double>());
        int index = params_.polaroidIndex.value_or(0);
        // An index supplied by the caller is kept and a random one is drawn only when there is
        // none, so a print can keep its look.
        if (!params_.polaroidIndex)
            index = static_cast<int>(Game::runningRuntime()->system().random().between(1, n));
        params_.polaroidIndex = index;
        const std::string file =
            "photos/" + std::to_string(static_cast<int>(Utils::number(Callbacks::Game_GetSaveSlotIndex()))) +
            "/polaroidIndexes.dat";
        const auto& files = Game::runningRuntime()->files();
        // The whole file is read, changed and written back, so the entries of other photos
        // survive. A file that does not hold an object is replaced by a new one with just this
        // entry.
        json indexes = Utils::readInJson(files, file, BaseDir::Documents);
        if (!indexes.is_object()) indexes = json::object();
        indexes[params_.filename] = index;
        // A failed write is only logged; the chosen index still applies to this object.
        if (!Utils::writeOutJson(files, indexes, file, BaseDir::Documents))
            platform::debugLog("polaroid: could not write " + file);
        image = contentDir_ + "/polaroidBack/" + std::to_string(index) + ".png";
    }
    if (display.resolveImage(image, BaseDir::Resource)) {
        polaroidBack_ = display.newImageRect(visual_.get(), image, back->width(), back->height());
        if (polaroidBack_) {
            visual_->insert(1, polaroidBack_);
            back->setAlpha(0.01f);
        }
    }
}

// Places the caption below the photo and the time stamp inside its lower left corner, both
// measured from photoRect.
void Polaroid::buildTexts(float w, float h) {
    auto& display = Game::runningRuntime()->display();
    const platform::Rect photo = photoRect();
    const float boxWidth = 0.85f * photo.width();
    (void)h;
    (void)w;

    std::string caption;
    const json status = Callbacks::Game_GetFlag("photoStatus-" + timestamp_);
    // A status set for the photo takes precedence over the scene name. A status that is not a
    // string is shown as its JSON text, so the number 5 reads "5". With neither flag set the
    // caption is empty, but the text object still exists.
    if (!status.is_null()) {
        caption = status.is_string() ? status.get<std::string>() : status.dump();
    } else {
        const json alias = Callbacks::Game_GetFlag("photo-" + timestamp_);
        if (alias.is_string())
            caption = Utils::text(Callbacks::Scene_GetSceneVerboseName(alias.get<std::string>()));
    }
    platform::TextOptions o;
    o.text = caption;
    o.font = Utils::text(Callbacks::Fonts_GetFont("photo"));
    o.fontSize = 23;
    o.width = boxWidth;
    o.align = platform::TextAlign::Center;
    o.color = {0, 0, 0, 1};
    sceneText_ = display.newText(visual_.get(), o);
    sceneText_->setAlpha(0.8f);
    // Anchored at its top centre, so longer captions grow downwards, away from the photo.
    sceneText_->setAnchor(0.5f, 0);
    sceneText_->setPosition(0, photo.yMax);
    sceneText_->setVisible(Callbacks::PhotoAlbum_IsDisplayStatusTextEnabled());

    const auto& content = display.content();
    platform::TextOptions t;
    // atoll returns 0 for text that does not begin with a number, so such a file name still gets a
    // stamp, for time zero.
    t.text = platform::formatTime("%X %x", std::atoll(timestamp_.c_str()));
    t.font = Utils::text(Callbacks::Fonts_GetFont("photoTime"));
    t.fontSize = 10;
    t.width = boxWidth;
    t.align = platform::TextAlign::Left;
    t.color = {1, 0, 0, 1};
    timeText_ = display.newText(visual_.get(), t);
    timeText_->setAlpha(0.7f);
    // Anchored at its bottom left, so the stamp grows up and to the right from the photo's corner.
    timeText_->setAnchor(0, 1);
    timeText_->setPosition(photo.xMin + 2.5f + content.safeInsetLeft() / 2,
                           photo.yMax - content.safeInsetBottom() / 2);
}

// Ignores the group's own position and scale. For content of 320 by 480 the photo is 288 by 432
// with its centre at y = -55.2, so it spans -144 to 144 across and -271.2 to 160.8 down. Without a
// runtime the rectangle is a default one.
platform::Rect Polaroid::photoRect() const {
    auto* rt = Game::runningRuntime();
    if (!rt) return {};
    const auto& content = rt->display().content();
    const float w = content.contentWidth() * polaroidScale_, h = content.contentHeight() * polaroidScale_;
    const float cy = -0.115f * content.contentHeight();
    return {-w / 2, cy - h / 2, w / 2, cy + h / 2};
}

// Creates the button under id with the picture called name; the two differ where buttons share a
// picture, as "clear" and "headerClear" do. Returns null when the picture is missing, and callers
// must allow for that. The returned pointer stays valid while other buttons are added, because map
// entries do not move.
Polaroid::Button* Polaroid::addButton(const std::string& id, const std::string& name, bool header,
                                      float scale) {
    auto& display = Game::runningRuntime()->display();
    const std::string file = contentDir_ + "/button-" + name + "-default.png";
    if (!display.resolveImage(file, BaseDir::Resource)) {
        // The lock picture is optional, so its absence is not logged.
        if (id != "locked") platform::debugLog("polaroid: no button image " + file);
        return nullptr;
    }
    Button b;
    b.id = id;
    std::weak_ptr<Polaroid> weak = weak_from_this();
    // Captures the id and not the Button, so the entry is looked up at the moment of the touch and
    // may be gone by then.
    auto listener = [weak, id](const platform::TouchEvent& e) {
        auto self = weak.lock();
        return self && self->buttonTouch(id, e);
    };
    if (header) {
        const float c = kButtonSide * scale;
        // Header buttons are small, so a rectangle one and a half times as large takes touches as
        // well: 43.2 by 43 units around a picture of 28.8.
        b.touchRect = display.newRect(visual_.get(), 0, 0, 1.5f * c, std::floor(1.5f * c));
        b.touchRect->setAlpha(0.2f);
        b.touchRect->addTouchListener(listener);
    }
    b.image = display.newImageRect(visual_.get(), file, kButtonSide, kButtonSide);
    if (!b.image) return nullptr;
    b.image->setScale(scale, scale);
    b.image->setAlpha(0.5f);
    b.image->addTouchListener(listener);
    // A quick second press of a button is no double tap on the polaroid beneath it.
    b.image->addTapListener([](const platform::TouchEvent&) { return true; });
    if (b.touchRect) b.touchRect->addTapListener([](const platform::TouchEvent&) { return true; });
    // The three gesture buttons also get an enlarged copy of their picture in the middle of the
    // photo, invisible at first.
    if (id == "resize" || id == "rotate" || id == "move") {
        const platform::Rect photo = photoRect();
        b.overlay = display.newImageRect(visual_.get(), file, kButtonSide, kButtonSide);
        if (b.overlay) {
            b.overlay->setPosition(0, (photo.yMin + photo.yMax) / 2);
            b.overlay->setScale(2, 2);
            b.overlay->setAlpha(0);
        }
    }
    return &(buttons_[id] = std::move(b));
}

// Computes the slots from the content size and safe insets, then creates, places and shows or
// hides each button from one table. With content of 320 by 480, no insets and a zero screen
// origin, the footer slots lie at x = 114.8, 57.2, -0.4 and -58, all at y = 274.8.
void Polaroid::buildButtons(float w, float h) {
    const auto& content = Game::runningRuntime()->display().content();
    const float E = 0.51f * w, F = 0.675f * h;
    const float b = kButtonSide * kFooterScale, c = kButtonSide * kHeaderScale;
    const float sx = content.screenOriginX() + content.safeInsetLeft();
    const float L = content.safeInsetLeft(), R = content.safeInsetRight(), T = content.safeInsetTop();
    const float footerY = F - b / 2 - 30;
    const float headerY = photoRect().yMin + c / 2 + 10 + T;
    const bool hasNotes = notes_ != nullptr;

    // Each slot is one and a half button widths to the left of the one before, counted from the
    // right edge.
    const float del = E - b - 10 - sx, edit = del - 1.5f * b, pop = edit - 1.5f * b, clear = pop - 1.5f * b;
    struct Place {
        const char* id;
        const char* image;
        bool header;
        float scale, x;
        bool shown;
    };
    // Neighbouring header buttons are 1.1 touch rectangles apart, so their touch areas do not
    // overlap.
    const float headerClear = L - E + c / 2 + 42, palette = headerClear + 1.1f * 1.5f * c;
    // Some buttons share a slot: resize, rotate and move sit where delete, edit and popout do, and
    // locked sits where delete does. Code that shows one of a pair must hide the other.
    const Place places[] = {
        {"delete", "delete", false, kFooterScale, del, !params_.isLocked},
        {"edit", "edit", false, kFooterScale, edit, true},
        {"popout", "popout", false, kFooterScale, pop, true},
        {"clear", "clear", false, kFooterScale, clear, hasNotes},
        {"export", "export", false, kFooterScale, -E + b + 10 + sx, false},
        {"focus", "focus", false, kFooterScale, -E + b / 2 + 30, false},
        {"resize", "resize", false, kFooterScale, del, false},
        {"rotate", "rotate", false, kFooterScale, del - 1.5f * b, false},
        {"move", "move", false, kFooterScale, del - 3 * b, false},
        {"locked", "locked", false, kHeaderScale, del, params_.isLocked},
        {"close", "close", true, kHeaderScale, E - c / 2 - 42 - R, false},
        {"headerClear", "clear", true, kHeaderScale, headerClear, false},
        {"palette", "palette", true, kHeaderScale, palette, false},
        {"brush", "brushSize", true, kHeaderScale, palette + 1.1f * 1.5f * c, false},
    };
    for (const auto& s : places) {
        Button* button = addButton(s.id, s.image, s.header, s.scale);
        // A button without a picture is skipped, and the rest keep their places.
        if (!button) continue;
        const float y = s.header ? headerY : footerY;
        button->image->setPosition(s.x, y);
        if (button->touchRect) button->touchRect->setPosition(s.x, y);
        showButton(s.id, s.shown);
    }
    // Header images above their touch rectangles.
    for (auto& [id, button] : buttons_)
        if (button.touchRect) visual_->toFront(button.image.get());
}

platform::ObjectPtr Polaroid::button(const std::string& id) const {
    auto it = buttons_.find(id);
    return it == buttons_.end() ? nullptr : it->second.image;
}

platform::ObjectPtr Polaroid::overlayIcon(const std::string& id) const {
    auto it = buttons_.find(id);
    return it == buttons_.end() ? nullptr : it->second.overlay;
}

// Ids without a button are ignored, so callers need not know which pictures were found. The touch
// rectangle follows the picture's visibility.
void Polaroid::showButton(const std::string& id, bool shown) {
    auto it = buttons_.find(id);
    if (it == buttons_.end()) return;
    it->second.image->setVisible(shown);
    if (it->second.touchRect) it->second.touchRect->setVisible(shown);
}

platform::GroupPtr Polaroid::getVisual() const { return destroyed_ ? nullptr : visual_; }

std::optional<float> Polaroid::getScale() const {
    if (!visual_ || destroyed_) return std::nullopt;
    return visual_->xScale();
}

void Polaroid::setScale(float s) {
    if (visual_) visual_->setScale(s, s);
}

std::optional<float> Polaroid::getPosition() const {
    if (!visual_ || destroyed_) return std::nullopt;
    return visual_->x();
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

// Reads the group's current x, so it must run after setPosition. A popped-out polaroid is left
// alone, because its scale is no longer a matter of its place in the strip.
void Polaroid::adjustForPosition() {
    auto* rt = Game::runningRuntime();
    if (isPoppedOut_ || !visual_ || destroyed_ || !rt) return;
    const auto& content = rt->display().content();
    const auto p = placementAt(content.centerX() - visual_->x(), content.contentWidth(),
                               params_.photosOnScreen, params_.scaleRange.min, params_.scaleRange.max);
    setScale(static_cast<float>(p.scale));
    setDarkness(static_cast<float>(p.darkness));
}

// Recomputes the footer from the current state, so it can be called again after a change. Delete
// and locked exclude each other, clear needs a notes layer that is still displayed, and export is
// hidden in the Mac App Store build.
void Polaroid::setAsPrimary(bool primary) {
    isPrimary_ = primary;
    if (destroyed_) return;
    showButton("locked", primary && params_.isLocked);
    showButton("delete", primary && !params_.isLocked);
    showButton("edit", primary);
    showButton("popout", primary);
    showButton("export", primary && !Utils::truthy(Callbacks::System_IsMacAppStore()));
    showButton("clear", primary && notes_ && !notes_->removed());
}

// Handles a press from began to release and returns true in every case, so the touch does not go
// on to the polaroid beneath. Gestures start on began, follow moved events through feedGesture,
// and are stopped by buttonAction on release.
bool Polaroid::buttonTouch(const std::string& id, const platform::TouchEvent& e) {
    auto* rt = Game::runningRuntime();
    auto it = buttons_.find(id);
    if (!rt || it == buttons_.end()) return true;
    Button& b = it->second;
    auto target = e.target.lock();
    auto& input = rt->input();
    if (e.phase == "began") {
        input.setFocus(target, e.id);
        heldButton_ = id;
        // The target may be the picture or the touch rectangle, whose alphas differ, so the value
        // is remembered here and put back on release.
        if (target) b.heldAlpha = target->alpha(), target->setAlpha(1);
        if (id == "resize") startResizing();
        if (id == "rotate") startRotating();
        if (id == "move") {
            // The group's position is recorded before startMoving, as the origin of the drag.
            if (visual_) moveStart_ = platform::Point{visual_->x(), visual_->y()};
            startMoving();
        }
        Callbacks::Audio_PlaySound("hudPressButton");
    } else if (e.phase == "moved") {
        // Moves and releases count only for the button that holds the focus.
        if (heldButton_ == id) feedGesture(e);
    } else if ((e.phase == "ended" || e.phase == "cancelled") && heldButton_ == id) {
        input.setFocus(nullptr, e.id);
        heldButton_.clear();
        if (target) target->setAlpha(b.heldAlpha);
        moveStart_.reset();
        // Must come last: the action may destroy the polaroid, which empties buttons_ and leaves b
        // and it dangling.
        buttonAction(id);
    }
    return true;
}

void Polaroid::buttonAction(const std::string& id) {
    // An action may destroy this polaroid (minimise of a popped-out one): keep it alive meanwhile.
    auto keep = shared_from_this();
    if (id == "delete") {
        // Set before the callback, so a callback that reports the answer or destroys the polaroid
        // at once already finds the popup's name.
        awaitedPopup_ = "deletePhotoPopup";
        if (params_.onDeletePress) params_.onDeletePress(*this);
    } else if (id == "locked") {
        awaitedPopup_ = "photoLockedPopup";
        if (params_.onLockedPress) params_.onLockedPress(*this);
    } else if (id == "edit") {
        maximise();
    } else if (id == "close") {
        minimise();
    } else if (id == "popout") {
        popout();
    } else if (id == "resize") {
        stopResizing();
    } else if (id == "rotate") {
        stopRotating();
    } else if (id == "move") {
        stopMoving();
    } else if (id == "focus") {
        focus();
    } else if (id == "clear" || id == "headerClear") {
        // Takes back a single step, the unsaved strokes or else the newest saved layer, before the
        // listener is told.
        deleteNotes(true);
        if (params_.onNotesClear) params_.onNotesClear(*this);
    } else if (id == "export") {
        if (params_.onExportPress) params_.onExportPress(*this);
        if (params_.onExport) params_.onExport(*this);
    } else if (id == "brush" || id == "palette") {
        toggleMenu(id == "palette");
    }
}

// Lets go of the photo, notes and canvas but keeps the pointer to the group, so getVisual still
// returns the removed group until destroy runs.
void Polaroid::removeVisual() {
    for (auto* o : {&image_, &notes_})
        if (*o) (*o)->removeSelf(), o->reset();
    if (canvas_) canvas_->removeSelf(), canvas_.reset();
    if (visual_) visual_->removeSelf();
}

void Polaroid::destroy() {
    if (destroyed_) return;
    // Set before any outside call, so a callback that leads back here returns at once.
    destroyed_ = true;
    // A popped-out polaroid is let go of by the album only once this returns.
    std::shared_ptr<Polaroid> keep = weak_from_this().lock();
    // The album may hold the last owning reference, hence the local one above. When the destructor
    // is the caller, lock returns null and nothing is extended.
    if (auto* album = Game::runningManager<PhotoAlbum>("photoAlbum")) album->letGo(this);
    // Only the polaroid that asked for a popup closes it and gives the deck back its input: the
    // strip coasts on behind a popup, and a far polaroid that wrap-around drops meanwhile must
    // not take away the one the player is answering.
    const auto awaited = std::move(awaitedPopup_);
    // A moved-from optional still counts as holding a value, so it has to be reset explicitly for
    // awaitedPopup to report nothing.
    awaitedPopup_.reset();
    // The deck is held weakly and may already be gone, in which case there is no input to give
    // back.
    if (auto deck = params_.deck.lock(); deck && awaited) deck->enable();
    if (brushSizeMenu_) brushSizeMenu_->destroy(), brushSizeMenu_.reset();
    if (paletteMenu_) paletteMenu_->destroy(), paletteMenu_.reset();
    if (auto* rt = Game::runningRuntime())
        for (auto* id : {&frameListener_, &keyListener_, &mouseListener_})
            if (*id) rt->events().removeListener(*id), *id = 0;
    if (visual_) {
        // A popped-out group was handed to the game as a floating object, so it is withdrawn there
        // before it is removed.
        if (isPoppedOut_) Callbacks::Game_RemoveFloatingDisplayObject(visual_);
        visual_->removeSelf();
    }
    // The popup may have been closed already, so it is closed only if it is still loaded.
    if (awaited && Game::instance() && Callbacks::Game_IsOverlaySceneLoaded(*awaited))
        Callbacks::Game_CloseOverlayScene(*awaited);
    // The hooks run from a local list, so one that touches this object cannot change the list
    // while it is being walked.
    auto hooks = std::move(onDestroyed_);
    onDestroyed_.clear();
    for (auto& fn : hooks)
        if (fn) fn();
    points_.clear();
    lines_.clear();
    // From here on button and overlayIcon return null and showButton does nothing.
    buttons_.clear();
    // Dropping the callbacks frees whatever they captured, and the checks before each call then
    // skip them, as when an action goes on after its polaroid was destroyed.
    params_.onMaximise = nullptr, params_.onMinimise = nullptr, params_.onNotesClear = nullptr;
    params_.onPopout = nullptr, params_.onDelete = nullptr, params_.onExport = nullptr;
    params_.onDeletePress = nullptr, params_.onLockedPress = nullptr, params_.onExportPress = nullptr;
}

}  // namespace adventure
