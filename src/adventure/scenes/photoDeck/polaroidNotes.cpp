// Drawing on a maximised polaroid, the brush menus, and the photo's notes layers on disk.
#include <algorithm>
#include <chrono>
#include <cmath>

#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/scenes/photoDeck/polaroid.h"
#include "adventure/utils.h"

namespace adventure {

using platform::BaseDir;

namespace {
long long nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Takes everything before the first hyphen, so "120-120.jpg" and "120-455.png" both give "120",
// which is how a notes layer is matched to its photo. A name without a hyphen comes back whole.
std::string keyOf(const std::string& name) { return name.substr(0, name.find('-')); }

// Saves what the canvas draws over the photo's area, from `from` to `to` in content coordinates. A
// stroke's end that pokes past the photo would otherwise widen the picture, and the layer, shown
// stretched over the photo, would no longer lie where it was drawn.
bool savePhotoArea(platform::Display& display, const platform::Files& files, const platform::Group& canvas,
                   platform::Point from, platform::Point to, const std::string& relative) {
    const auto file = files.pathFor(relative, BaseDir::Documents);
    if (!file) return false;
    const platform::PixelBuffer all = display.capturePixels(&canvas);
    const platform::Rect bounds = canvas.contentBounds();
    if (all.width <= 0 || all.height <= 0 || bounds.width() <= 0 || bounds.height() <= 0) return false;
    // Pixels per content unit, since the capture may be finer than the content grid. A capture 400
    // pixels wide over bounds 200 units wide gives sx = 2, so a photo edge 10 units from the left
    // of the bounds lies at pixel 20.
    const double sx = all.width / bounds.width(), sy = all.height / bounds.height();
    // Rounds to the nearest pixel and keeps it within the capture. The upper limit may equal the
    // full size because x1 and y1 are exclusive ends.
    auto px = [](double v, int hi) { return std::clamp(static_cast<int>(std::lround(v)), 0, hi); };
    const int x0 = px((from.x - bounds.xMin) * sx, all.width), x1 = px((to.x - bounds.xMin) * sx, all.width);
    const int y0 = px((from.y - bounds.yMin) * sy, all.height),
              y1 = px((to.y - bounds.yMin) * sy, all.height);
    // A photo that lies wholly outside the capture is clamped to an empty range, and nothing is
    // written.
    if (x1 <= x0 || y1 <= y0) return false;
    platform::PixelBuffer crop;
    crop.width = x1 - x0, crop.height = y1 - y0;
    crop.premultiplied = all.premultiplied;
    crop.rgba.reserve(static_cast<size_t>(crop.width) * crop.height * 4);
    // Copies row by row, four bytes a pixel, because the wanted part of a row is followed in
    // memory by pixels outside the photo.
    for (int y = y0; y < y1; ++y)
        crop.rgba.insert(crop.rgba.end(), all.at(x0, y), all.at(x0, y) + crop.width * 4);
    return platform::Display::savePixels(crop, *file);
}
}  // namespace

// brushColour_ counts from 1, as the palette menu reports it, so 3 picks colours[2]. A number
// outside the list falls back to the first colour, and an empty list to red.
platform::Color Polaroid::brushColour() const {
    const auto& colours = params_.brushColours;
    if (colours.empty()) return {1, 0, 0, 1};
    const size_t i =
        brushColour_ >= 1 && brushColour_ <= static_cast<int>(colours.size()) ? brushColour_ - 1 : 0;
    return colours[i];
}

// Does not take an old canvas off the polaroid; deleteNotes does that before calling. The stroke
// lists are emptied because they refer to objects of the canvas being replaced.
void Polaroid::freshCanvas() {
    if (!visual_ || destroyed_) return;
    canvas_ = std::make_shared<platform::Group>();
    visual_->insert(canvas_);
    points_.clear();
    lines_.clear();
}

// isMaximised_ is set as soon as maximise starts and stays set until minimise's transition
// completes, so touches during either transition go to draw and never drag the polaroid.
bool Polaroid::touch(const platform::TouchEvent& e) {
    if (destroyed_) return false;
    if (isMaximised_) return draw(e);
    if (isPoppedOut_) return move(e);
    return false;  // the deck's band and what lies below take it
}

void Polaroid::dot(float x, float y) {
    auto& display = Game::runningRuntime()->display();
    auto c =
        display.newCircle(canvas_.get(), x, y, static_cast<float>(params_.brushWidth * 0.5 * brushScale_));
    c->setFillColor(brushColour());
    points_.push_back(c);
}

void Polaroid::line(float x0, float y0, float x1, float y1) {
    auto& display = Game::runningRuntime()->display();
    auto l = display.newLine(canvas_.get(), {{x0, y0}, {x1, y1}},
                             static_cast<float>(params_.brushWidth * brushScale_));
    l->setColor(brushColour());
    lines_.push_back(l);
}

// Puts a dot at each touch point inside the photo and joins it to the previous point of the same
// touch. It returns true in every case, so a maximised polaroid lets no touch through to what lies
// below.
bool Polaroid::draw(const platform::TouchEvent& e) {
    auto* rt = Game::runningRuntime();
    if (!rt || !visual_ || !canvas_) return true;
    auto& input = rt->input();
    const platform::Point p = visual_->contentToLocal(e.x, e.y);
    // Nothing is drawn once minimising_ is set: the notes have been saved by then, and a later
    // stroke would be missing from the file.
    const bool inside = !minimising_ && photoRect().contains(p.x, p.y);
    const bool focused = input.focus(e.id) == visual_;
    if (e.phase == "began") {
        // The focus is taken even when the touch starts outside the photo, so a finger that slides
        // in from the edge still draws.
        input.setFocus(visual_, e.id);
        if (inside) dot(p.x, p.y);
    } else if (e.phase == "moved" && focused) {
        if (inside) {
            dot(p.x, p.y);
            if (auto prev = prevTouch_.find(e.id); prev != prevTouch_.end())
                line(prev->second.x, prev->second.y, p.x, p.y);
        }
    } else if ((e.phase == "ended" || e.phase == "cancelled") && focused) {
        input.setFocus(nullptr, e.id);
    }
    // Kept for points outside the photo too, so a stroke coming back in starts from its last
    // outside point, and savePhotoArea crops what sticks out. The entry left by an ended touch is
    // overwritten at the next "began" before any line reads it.
    prevTouch_[e.id] = p;
    return true;
}

// Builds the menu on the first press and afterwards only opens or closes it. minimise destroys
// both menus, so the next press after that builds a new one from the button's current place.
void Polaroid::toggleMenu(bool palette) {
    auto& menu = palette ? paletteMenu_ : brushSizeMenu_;
    if (menu) {
        menu->isOpen() ? menu->close() : menu->open();
        return;
    }
    auto it = buttons_.find(palette ? "palette" : "brush");
    auto* rt = Game::runningRuntime();
    if (it == buttons_.end() || !it->second.touchRect || !rt) return;
    auto& rect = *it->second.touchRect;
    const platform::Rect onScreen = rect.contentBounds();
    DropdownMenuParams p;
    p.parent = visual_.get();
    p.x = rect.x();
    p.y = rect.y() + rect.height() / 2;
    p.width = onScreen.width();
    p.height = onScreen.height();
    p.alpha = rect.alpha();
    // Circles are drawn at four times their radius and shown at a quarter, so that they stay round.
    auto circle = [](float radius, platform::Color colour, float alpha) -> platform::ObjectPtr {
        auto c = std::make_shared<platform::CircleObject>(radius * 4);
        c->setFillColor(colour);
        c->setAlpha(alpha);
        c->setScale(0.25f, 0.25f);
        return c;
    };
    // The polaroid owns the menu and the menu holds these callbacks, so a shared pointer in them
    // would keep the polaroid alive for good.
    std::weak_ptr<Polaroid> weak = weak_from_this();
    if (palette) {
        for (const auto& colour : params_.brushColours)
            p.items.push_back(circle(onScreen.width() / 4, colour, 1));
        p.onPress = [weak](int i) {
            auto self = weak.lock();
            if (!self || self->destroyed_) return;
            self->brushColour_ = i;
            Callbacks::Game_SetFlag("photoDeck-brushColour", i);
            if (self->paletteMenu_) self->paletteMenu_->close();
        };
    } else {
        // Each sample has the radius that dot would draw at that scale: 2.5 * 0.5 * 4 = 5 for a
        // scale of 4.
        for (double s : params_.brushScales)
            p.items.push_back(circle(static_cast<float>(params_.brushWidth * 0.5 * s), {0, 0, 0, 1}, 0.6f));
        p.onPress = [weak](int i) {
            auto self = weak.lock();
            if (!self || self->destroyed_) return;
            const auto& scales = self->params_.brushScales;
            // The menu counts from 1, so with the default scales item 4 picks scales[3], which is
            // 3. An index outside the list leaves the scale as it was.
            if (i >= 1 && i <= static_cast<int>(scales.size())) self->brushScale_ = scales[i - 1];
            Callbacks::Game_SetFlag("photoDeck-brushScale", i);
            if (self->brushSizeMenu_) self->brushSizeMenu_->close();
        };
    }
    menu = std::make_unique<DropdownMenu>(std::move(p));
    menu->open();
}

// Merges the layer on show and the new strokes into one picture under a new name. The older file
// stays, which lets deleteNotes step back to it. Without new strokes nothing is written, so
// maximising just to look adds no layer.
void Polaroid::saveNotes() {
    auto* rt = Game::runningRuntime();
    if (!rt || !canvas_ || destroyed_ || (points_.empty() && lines_.empty())) return;
    auto& display = rt->display();
    const std::string name = keyOf(params_.filename) + "-" + std::to_string(nowSeconds()) + ".png";
    const platform::Rect photo = photoRect();
    // A clear rectangle over the whole photo, so that the picture covers all of it.
    auto cover = display.newRect(canvas_.get(), (photo.xMin + photo.xMax) / 2, (photo.yMin + photo.yMax) / 2,
                                 photo.width(), photo.height());
    cover->setAlpha(0);
    // The cover goes to the bottom and the earlier layer directly above it, which leaves the new
    // strokes on top.
    canvas_->insert(0, cover);
    if (notes_ && !notes_->removed()) canvas_->insert(1, notes_);
    const auto path = Utils::pathInside(params_.notesPath, name);
    // The photo's corners are turned into content coordinates because savePhotoArea compares them
    // with the canvas's content bounds. On failure the function returns before the list is
    // touched, so a name is added only after its file was written.
    if (!path ||
        !savePhotoArea(display, rt->files(), *canvas_, visual_->localToContent(photo.xMin, photo.yMin),
                       visual_->localToContent(photo.xMax, photo.yMax), *path)) {
        platform::debugLog("polaroid: could not save notes " + params_.notesPath + name);
        return;
    }
    // Two saves in one second share a name; the list holds it once.
    auto& names = *params_.notePaths;
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

// Works on the file and the list only. The picture in notes_ stays on screen until deleteNotes
// replaces or removes it.
void Polaroid::removeNotesLayer() {
    auto* rt = Game::runningRuntime();
    const auto name = getNotesFilename();
    if (rt && name) {
        if (auto path = Utils::pathInside(params_.notesPath, *name))
            Utils::removeFile(rt->files(), *path, BaseDir::Documents);
        // The name goes with its file, shown or not: a name left behind would stand for a layer
        // that is gone, and every later clear would stop at it.
        auto& names = *params_.notePaths;
        if (auto it = std::find(names.begin(), names.end(), *name); it != names.end()) names.erase(it);
    }
    currentNotesPath_.reset();
}

// Without fromClear it removes every layer of this photo at once. With it, each call goes back one
// step: on a maximised polaroid with new strokes over two saved layers, the first call wipes the
// strokes, and the next two take one layer each.
void Polaroid::deleteNotes(bool fromClear) {
    auto* rt = Game::runningRuntime();
    if (!rt || destroyed_) return;
    if (!fromClear) {
        if (currentNotesPath_) removeNotesLayer();
        const std::string key = keyOf(params_.filename);
        auto& names = *params_.notePaths;
        // Runs backwards so that erasing an entry does not shift those still to be visited. Three
        // names are visited as 2, 1, 0, and an empty list ends the loop before the unsigned index
        // can wrap. Layers of other photos share this list and are skipped by key.
        for (size_t i = names.size(); i-- > 0;) {
            if (keyOf(names[i]) != key) continue;
            if (auto path = Utils::pathInside(params_.notesPath, names[i]))
                Utils::removeFile(rt->files(), *path, BaseDir::Documents);
            names.erase(names.begin() + static_cast<long>(i));
        }
        if (notes_) notes_->removeSelf(), notes_.reset();
        if (canvas_) canvas_->removeSelf(), canvas_.reset();
        if (visual_ && !visual_->removed()) freshCanvas();
        return;
    }
    if (isMaximised_ && !(points_.empty() && lines_.empty())) {
        for (auto& o : points_) o->removeSelf();
        for (auto& o : lines_) o->removeSelf();
        points_.clear();
        lines_.clear();
        return;
    }
    removeNotesLayer();
    if (!isMaximised_) return;
    // The next older layer takes the place of the one just removed.
    platform::ObjectPtr old = notes_;
    // The local pointer keeps the previous picture alive, so its position and scale can be handed
    // to the new one before it is removed.
    notes_.reset();
    createNotes();
    if (old) {
        if (notes_) notes_->setPosition(old->x(), old->y()), notes_->setScale(old->xScale(), old->yScale());
        old->removeSelf();
    } else if (notes_) {
        // With no earlier picture to copy from, the layer is centred on the photo's height and
        // given the polaroid's own scale.
        const platform::Rect photo = photoRect();
        notes_->setPosition(0, (photo.yMin + photo.yMax) / 2);
        notes_->setScale(polaroidScale_, polaroidScale_);
    }
    // createNotes may have put the new layer above the canvas, where it would cover strokes drawn
    // from now on.
    if (canvas_) visual_->toFront(canvas_.get());
}

}  // namespace adventure
