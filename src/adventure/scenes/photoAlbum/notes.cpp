// The album's enlarged view with its red notes, clearing notes, deleting a photo and minimising one
// to float over the room.
#include <algorithm>
#include <chrono>

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/game.h"
#include "adventure/gameLayers.h"
#include "adventure/managers/photoAlbum/core.h"
#include "adventure/scene.h"
#include "adventure/scenes/photoAlbum/scene.h"
#include "adventure/utils.h"
#include "platform/app/runtime.h"
#include "platform/display/display.h"
#include "platform/display/shapes.h"

namespace adventure {

using json = nlohmann::json;

namespace {

// Milliseconds, used for both the zoom in and the zoom back.
constexpr double kZoom = 250;
constexpr const char* kZoomTransition = "photoAlbumZoom";
constexpr float kBorderBufferX = 11, kBorderBufferY = 10;
const platform::Color kInk{1, 0, 0, 1};

// Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole string comes
// back.
std::string afterLastSlash(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// Whole seconds since the epoch, the number a saved notes layer carries after its hyphen.
long long nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// Builds a canvas in local units equal to content units, puts it inside view_, and zooms view_ to
// scale 1 at the centre of the content area. A set canvas_ means the enlarged view exists or is
// still closing, so a second call does nothing. Callers that want a fresh canvas must reset
// canvas_ first, as clearEnlargedPhoto() does.
void PhotoAlbumScene::enlargePhoto(bool instant) {
    auto* rt = scene->services().runtime();
    if (!rt || !shownPhoto() || canvas_) return;
    auto& display = rt->display();
    const auto& content = rt->content();
    const float w = content.contentWidth(), h = content.contentHeight();
    canvas_ = display.newGroup(scene->getVisual().get());
    // The pad covers the whole content area and is almost invisible, so a stroke can start
    // anywhere on the photo. It must stay the canvas's first child, because draw() gives the touch
    // focus to child 0.
    auto pad = display.newRect(canvas_.get(), 0, 0, w, h);
    pad->setFillColor(platform::Color{1, 1, 1, 1});
    pad->setAlpha(0.01f);
    // The listener belongs to a display object that may outlive the script. The weak pointer is
    // tested before this is used, and the touch is consumed either way.
    pad->addTouchListener([this, alive = std::weak_ptr<bool>(alive_)](const platform::TouchEvent& e) {
        if (!alive.expired()) draw(e);
        return true;
    });
    // The saved notes become part of the canvas, so the capture in closeEnlargedPhoto() holds old
    // and new strokes together and the old file can then be dropped.
    if (notesPath_)
        if (auto layer = display.newImageRect(canvas_.get(), *notesPath_, w, h, platform::BaseDir::Documents))
            layer->setPosition(0, 0);
    // As a child of view_ the canvas scales and moves with the photo during the zoom.
    view_->insert(canvas_);
    Callbacks::Hud_Hide();
    // Shows the buttons once the photo has its full size. It runs when the transition completes,
    // or directly when there is none.
    auto done = [this, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.expired()) return;
        for (const char* name : {"closeEnlargedPhoto", "clearEnlargedPhoto"}) {
            scene->showElements(name);
            scene->moveElementsToFront(name);
        }
    };
    platform::TransitionParams zoom;
    zoom.values = {{"xScale", 1}, {"yScale", 1}, {"x", content.centerX()}, {"y", content.centerY()}};
    zoom.time = kZoom;
    zoom.onComplete = done;
    // Opening and closing share one transition key, so neither may still be running on view_ when
    // the other starts.
    scene->cancelTransition(kZoomTransition);
    // With instant set the transition is not even created. If the scene refuses to start one, the
    // end state is set here by hand, so both cases finish as a completed zoom would.
    if (instant || !scene->newTransition(view_, std::move(zoom), "to", kZoomTransition)) {
        view_->setScale(1, 1);
        view_->setPosition(content.centerX(), content.centerY());
        done();
    }
    enlarged_ = true;
    scene->hideElements("thumbnailGlow");
}

// Turns one touch event into ink. Each point leaves a dot, and each move also leaves a line from
// the previous point, the dots rounding the joints. Pressing at (10, 10) and moving to (14, 10)
// gives two dots and one line.
void PhotoAlbumScene::draw(const platform::TouchEvent& e) {
    auto* rt = scene->services().runtime();
    if (!rt || !canvas_) return;
    auto& display = rt->display();
    // Relative to the photo's centre, wherever the finger goes on the content area.
    const platform::Point p = canvas_->contentToLocal(e.x, e.y);
    auto dot = [&] {
        auto c = display.newCircle(canvas_.get(), p.x, p.y, kDotRadius);
        c->setFillColor(kInk);
        points_.push_back(c);
    };
    if (e.phase == "began") {
        // The focus goes to the pad, so later events of this finger still arrive when it passes
        // over dots and lines drawn on top.
        rt->input().setFocus(canvas_->numChildren() ? canvas_->child(0) : nullptr, e.id);
        drawing_ = true;
        dot();
    } else if (e.phase == "moved" && drawing_) {
        dot();
        if (lastPoint_) {
            auto line = display.newLine(canvas_.get(), {*lastPoint_, p}, kBrushWidth);
            line->setColor(kInk);
            lines_.push_back(line);
        }
    } else if (drawing_) {
        // Any phase other than "began" or an active "moved" ends the stroke, so a cancelled touch
        // gives the focus back too.
        rt->input().setFocus(nullptr, e.id);
        drawing_ = false;
    }
    // Set on every event. A new press draws no line before reaching this, so separate strokes are
    // not joined.
    lastPoint_ = p;
}

// Saves the strokes as a new notes layer when there are any, then shrinks the view back to the
// place displayPhoto() recorded. enlarged_ stays true until finish runs at the end of that
// transition.
void PhotoAlbumScene::closeEnlargedPhoto() {
    if (!enlarged_) return;
    auto* rt = scene->services().runtime();
    for (const char* name : {"closeEnlargedPhoto", "clearEnlargedPhoto"}) scene->hideElements(name);
    if (rt && view_ && canvas_ && (!points_.empty() || !lines_.empty())) {
        const std::string name = shownPhoto().value_or("");
        // The same key as keyOf() in pages.cpp, which is how getNotes() later matches the layer to
        // its photo: "7-abc.png" gives "7".
        const std::string key = name.substr(0, name.find('-'));
        // Later than every layer of this photo, so the new one is the one found, and never the
        // name of the layer it replaces.
        long long t2 = nowSeconds();
        // Compares the key with its hyphen, so key "7" does not match "71-5.png". If the clock
        // says 1000 and a layer "7-1005.png" exists, t2 becomes 1006.
        for (const auto& layer : Utils::member(photos_, "notes")) {
            const std::string n = Utils::text(layer);
            if (n.compare(0, key.size() + 1, key + "-") != 0) continue;
            t2 = std::max(t2, std::atoll(n.c_str() + key.size() + 1) + 1);
        }
        const std::string target =
            Utils::text(Utils::member(photos_, "notesPath")) + key + "-" + std::to_string(t2) + ".png";
        // The frame pieces share view_ with the canvas. They are hidden around the capture and
        // shown again whether or not it succeeds.
        for (auto& d : {filter_, border_})
            if (d) d->setVisible(false);
        // The zoom in may still be running when the player closes, so the layer is captured at
        // scale 1 and the current scale is then put back for the transition to start from.
        const float sx = view_->xScale(), sy = view_->yScale();
        view_->setScale(1, 1);
        // The new layer is in place (written whole, then renamed) before the old one goes, so a
        // failed write keeps the notes the player had.
        const bool saved = rt->display().saveCapture(canvas_.get(), target, platform::BaseDir::Documents);
        view_->setScale(sx, sy);
        for (auto& d : {filter_, border_})
            if (d) d->setVisible(true);
        // notesPath_ is left empty here, and the refresh() in finish finds the new layer through
        // getNotes().
        if (saved && notesPath_ && *notesPath_ != target) {
            if (notesLayer_) notesLayer_->removeSelf();
            deleteFile(*notesPath_);
            notesPath_.reset();
        }
        if (!saved) platform::debugLog("photo album: the notes of " + name + " could not be saved");
        if (auto* album = runningPhotoAlbum()) album->forgetPhotoCount();
        if (auto parent = view_->parent()) parent->toFront(view_.get());
    }
    // Order matters: the canvas goes first, then refresh() rebuilds the thumbnails and the view
    // from the new listing, notes included. Resetting canvas_ is also what lets enlargePhoto() run
    // again.
    auto finish = [this, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.expired()) return;
        Callbacks::Hud_Show();
        if (canvas_) canvas_->removeSelf();
        canvas_.reset();
        refresh();
        enlarged_ = false;
        scene->showElements("thumbnailGlow");
    };
    if (!view_) return finish();
    platform::TransitionParams back;
    back.values = {{"xScale", photoScaleX_}, {"yScale", photoScaleY_}, {"x", photoX_}, {"y", photoY_}};
    back.time = kZoom;
    back.onComplete = finish;
    scene->cancelTransition(kZoomTransition);
    if (!scene->newTransition(view_, std::move(back), "to", kZoomTransition)) finish();
}

// Two cases. With a saved layer, the file has to go and the view is rebuilt from the listing. With
// unsaved strokes alone, replacing the canvas is enough.
void PhotoAlbumScene::clearEnlargedPhoto() {
    if (!enlarged_) return;
    points_.clear(), lines_.clear();
    lastPoint_.reset();
    if (notesPath_) {
        const std::string notes = *notesPath_;
        if (view_) view_->removeSelf();
        view_.reset(), canvas_.reset();
        // refresh() fills thumbnails_ from slot kPerPage down to 1, so a slot's entry is kPerPage
        // - slot: of five, slot 2 is entry 3. The size test covers an album whose thumbnails have
        // been removed.
        if (slot_ >= 1 && static_cast<size_t>(albumPages::kPerPage - slot_) < thumbnails_.size())
            if (auto& t = thumbnails_[static_cast<size_t>(albumPages::kPerPage - slot_)]) t->removeSelf();
        deleteFile(notes);
        notesPath_.reset();
        refresh();
        // A desktop shows the framed photo again; the enlarged view's buttons stay until "done".
        if (!desktop()) enlargePhoto(true);
        return;
    }
    if (canvas_) canvas_->removeSelf();
    canvas_.reset();
    enlargePhoto(true);
}

// The same removal for the photo in its frame: layer, thumbnail and file go, then refresh() reads
// the listing again.
void PhotoAlbumScene::clearPhoto() {
    if (!shownPhoto() || !notesPath_) return;
    if (notesLayer_) notesLayer_->removeSelf();
    if (slot_ >= 1 && static_cast<size_t>(albumPages::kPerPage - slot_) < thumbnails_.size())
        if (auto& t = thumbnails_[static_cast<size_t>(albumPages::kPerPage - slot_)]) t->removeSelf();
    deleteFile(*notesPath_);
    notesPath_.reset();
    refresh();
}

// The names are copied first, because shownPhoto() needs view_ and the notes name comes from
// notesPath_, and both are reset before the album is called. The album gets the notes as a bare
// file name, without the folder.
void PhotoAlbumScene::deletePhoto() {
    auto shown = shownPhoto();
    if (!shown) return;
    std::optional<std::string> notes;
    if (notesPath_) notes = afterLastSlash(*notesPath_);
    view_->removeSelf();
    view_.reset(), canvas_.reset();
    notesPath_.reset();
    if (slot_ >= 1 && static_cast<size_t>(albumPages::kPerPage - slot_) < thumbnails_.size())
        if (auto& t = thumbnails_[static_cast<size_t>(albumPages::kPerPage - slot_)]) t->removeSelf();
    // The album deletes whatever the locked list says of the photo.
    if (auto* album = runningPhotoAlbum()) album->deletePhoto(*shown, notes);
    // Moves one slot the way previousPhoto() does, but stops at the end of the page instead of
    // turning it: slot 3 becomes 4, slot 5 stays 5.
    slot_ = std::min(slot_ + 1, albumPages::kPerPage);
    refresh();
}

void PhotoAlbumScene::deleteFile(const std::string& relative) {
    if (Game* game = Game::instance()) game->files().remove(relative, platform::BaseDir::Documents);
    if (auto* album = runningPhotoAlbum()) album->forgetPhotoCount();
}

// Builds a second, independent copy of the framed photo under the room's visual, since the album's
// own objects belong to a scene about to close. Nothing is closed if the picture cannot be loaded.
void PhotoAlbumScene::minimisePhoto() {
    auto* rt = scene->services().runtime();
    Game* game = Game::instance();
    auto shown = shownPhoto();
    auto photoElement = scene->getElement("photo");
    if (!rt || !game || !shown || !photoElement) return;
    auto& display = rt->display();
    const auto& content = rt->content();
    const float w = content.contentWidth(), h = content.contentHeight();
    auto group = display.newGroup(nullptr);
    const std::string full = Utils::text(Utils::member(photos_, "fullPath")) + *shown;
    auto photo = display.newImageRect(group.get(), full, w, h, platform::BaseDir::Documents);
    if (!photo) {
        group->removeSelf();
        return;
    }
    photo->setPosition(0, 0);
    if (notesPath_)
        if (auto layer = display.newImageRect(group.get(), *notesPath_, w, h, platform::BaseDir::Documents))
            layer->setPosition(0, 0);

    // The frame's pieces from the layout's records: a picture at the record's size, or a stand-in.
    auto piece = [&](const char* elementName, bool outline) -> platform::ObjectPtr {
        auto element = scene->getElement(elementName);
        if (!element) return nullptr;
        // Looks in the record's visual first and then in the record, like recordValue() in
        // pages.cpp.
        auto value = [&](const char* key) -> const json& {
            const json& v = Utils::member(element->field("visual"), key);
            return v.is_null() ? element->field(key) : v;
        };
        const json &path = value("path"), &pw = value("width"), &ph = value("height");
        const std::string file =
            path.is_string() ? layoutFolder() + "/" + path.get<std::string>() : std::string();
        platform::ObjectPtr object;
        if (pw.is_number() && ph.is_number()) {
            if (!file.empty())
                object = display.newImageRect(group.get(), file, pw.get<float>(), ph.get<float>());
            if (!object)
                object = standInDecoration(display, group.get(), pw.get<float>(), ph.get<float>(), outline);
        } else if (!file.empty()) {
            object = display.newImage(group.get(), file);
        }
        if (object) object->setScale(1, 1);
        return object;
    };
    auto filter = piece("filter", false);
    auto border = piece("border", true);

    // The floating copy is 1.2 times the framed photo: a frame 256 wide on content 1024 wide gives
    // a scale of 0.3.
    platform::Rect shownFrame = photoElement->getBounds().value_or(platform::Rect{0, 0, w / 4, h / 4});
    const float sx = 1.2f * shownFrame.width() / w, sy = 1.2f * shownFrame.height() / h;
    group->setScale(sx, sy);
    // Sizes a piece in the group's local units. The extra is divided by the group's scale so that
    // it keeps its width on screen: 11 at scale 0.3 is about 36.7 local units. Each call brings
    // its piece to the front, so the border must come after the filter.
    auto fit = [&](const platform::ObjectPtr& o, float extraX, float extraY) {
        if (!o || o->width() <= 0 || o->height() <= 0) return;
        o->setScale((w + extraX / sx) / o->width(), (h + extraY / sy) / o->height());
        o->setPosition(0, 0);
        group->toFront(o.get());
    };
    fit(filter, 0, 0);
    fit(border, kBorderBufferX, kBorderBufferY);
    photo->setYScale(photo->yScale() + 0.01f);
    if (filter) filter->setYScale(filter->yScale() + 0.01f);

    auto& random = rt->system().random();
    // Scatters copies up to a quarter of the content size from the centre, so several do not land
    // on one spot.
    const auto qx = static_cast<int64_t>(w / 4), qy = static_cast<int64_t>(h / 4);
    group->setPosition(content.centerX() + static_cast<float>(random.between(-qx, qx)),
                       content.centerY() + static_cast<float>(random.between(-qy, qy)));
    if (auto room = game->getCurrentSceneVisual()) room->insert(group);

    // It takes input only after a moment, so the press that minimised it does not also take it away.
    platform::Handle<> handle(group);
    // The copy may be gone when the timer fires, hence the handle. The listeners hold the handle
    // too, since an owning pointer stored on the object itself would keep it alive.
    Callbacks::Scene_NewTimer(100, [handle, rt] {
        auto object = handle.lock();
        if (!object) return;
        // Shared by successive calls of the touch listener: the offset from finger to object, and
        // whether this drag has moved yet.
        auto dragFrom = std::make_shared<platform::Point>();
        auto dragging = std::make_shared<bool>(false);
        object->addTapListener([handle](const platform::TouchEvent&) {
            if (auto o = handle.lock(); o && Game::instance())
                Game::instance()->layers().markFloatingDisplayObjectForRemoval(o);
            return true;
        });
        object->addTouchListener([handle, rt, dragFrom, dragging](const platform::TouchEvent& e) {
            auto o = handle.lock();
            if (!o) return false;
            if (e.phase == "began") {
                rt->input().setFocus(o, e.id);
                *dragFrom = {o->x() - e.x, o->y() - e.y};
                *dragging = false;
            } else if (e.phase == "moved") {
                if (!*dragging) {
                    *dragging = true;
                    // Called once per drag, on its first move, so a plain tap does not make the
                    // copy the primary one.
                    Callbacks::Game_SetPrimaryFloatingDisplayObject(o);
                }
                o->setPosition(e.x + dragFrom->x, e.y + dragFrom->y);
            } else {
                rt->input().setFocus(nullptr, e.id);
            }
            return true;
        });
    });
    // The copy is handed to the game before the album closes, and closing comes last because no
    // member may be needed after it.
    Callbacks::Game_AddFloatingDisplayObject(group);
    Callbacks::PhotoAlbum_Close();
}

}  // namespace adventure
