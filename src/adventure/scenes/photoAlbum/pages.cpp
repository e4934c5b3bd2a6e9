// The album's pages of five thumbnails, the selection, and the photo view in its frame.
#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/game.h"
#include "adventure/managers/photoAlbum/core.h"
#include "adventure/scene.h"
#include "adventure/scenes/photoAlbum/scene.h"
#include "adventure/utils.h"
#include "platform/app/runtime.h"
#include "platform/display/display.h"
#include "platform/display/shapes.h"

namespace adventure {

using json = nlohmann::json;
using namespace albumPages;

namespace {

// The part of a file name before its first hyphen: the key that ties notes layers to their photo.
std::string keyOf(const std::string& name) { return name.substr(0, name.find('-')); }

// A key of the record's `visual`, else of the record itself.
const json& recordValue(const Element& element, const char* key) {
    // A null inside visual counts as missing, so the record's own value is used.
    const json& inVisual = Utils::member(element.field("visual"), key);
    return inVisual.is_null() ? element.field(key) : inVisual;
}

// Text such as "2" is not converted and gives the fallback.
float numberOr(const json& value, float fallback) {
    return value.is_number() ? value.get<float>() : fallback;
}

}  // namespace

// Photo numbers start at 1, so index 1 reads full[0]. An index outside the list gives an empty
// name, which callers treat as "no photo", and this is how empty slots pass through.
std::string PhotoAlbumScene::fileAt(int index) const {
    const json& full = Utils::member(photos_, "full");
    if (!full.is_array() || index < 1 || index > static_cast<int>(full.size())) return "";
    return Utils::text(full[static_cast<size_t>(index - 1)]);
}

// Needs both a built view and a number that still names a file, so a caller that gets a value may
// use view_ without testing it.
std::optional<std::string> PhotoAlbumScene::shownPhoto() const {
    if (!view_ || !photoIndex_) return std::nullopt;
    std::string name = fileAt(*photoIndex_);
    return name.empty() ? std::nullopt : std::optional(name);
}

// slotPhotos_ is indexed by the slot number itself, unlike thumbnails_, which runs in reverse from
// 0.
std::optional<int> PhotoAlbumScene::slotPhoto(int slot) const {
    if (slot < 1 || slot > kPerPage) return std::nullopt;
    return slotPhotos_[static_cast<size_t>(slot)];
}

// Searches from the end, so the last layer listed for the photo wins: with "7-1000.png" and
// "7-1006.png" listed in that order, photo "7-abc.png" gets the second. The file is not opened
// here, so callers must cope with one that does not load.
std::optional<std::string> PhotoAlbumScene::getNotes(int index) const {
    const std::string name = fileAt(index);
    if (name.empty()) return std::nullopt;
    const std::string key = keyOf(name);
    const json& notes = Utils::member(photos_, "notes");
    if (!notes.is_array()) return std::nullopt;
    for (auto it = notes.rbegin(); it != notes.rend(); ++it) {
        const std::string layer = Utils::text(*it);
        if (keyOf(layer) == key) return Utils::text(Utils::member(photos_, "notesPath")) + layer;
    }
    return std::nullopt;
}

void PhotoAlbumScene::removeThumbnails() {
    // Empty slots have a null entry, kept so that positions still match slots.
    for (auto& group : thumbnails_)
        if (group) group->removeSelf();
    thumbnails_.clear();
}

// Rebuilds everything shown from a new listing: slots, thumbnails, selection and photo. Methods
// that change page_, slot_ or the files call it afterwards, and onPage_ and slotPhotos_ describe
// the new page only once it has run.
void PhotoAlbumScene::refresh(std::optional<int> index) {
    for (auto& photo : slotPhotos_) photo.reset();
    removeThumbnails();
    json listing = Callbacks::PhotoAlbum_GetPhotos();
    // A listing that is not an object becomes an empty one, which then reads as an album without
    // photos.
    photos_ = listing.is_object() ? listing : json::object();
    const json& full = Utils::member(photos_, "full");
    total_ = full.is_array() ? static_cast<int>(full.size()) : 0;
    photoIndex_ = index ? index : std::optional(total_);
    totalPages_ = pageCount(total_);
    onPage_ = 0;
    // The downward order fixes the layout of thumbnails_, where slot s lies at kPerPage - s. The
    // clearing methods in notes.cpp rely on it.
    for (int slot = kPerPage; slot >= 1; --slot) {
        // The slot comes forward first, so that its picture lies on it rather than under it.
        auto element = scene->getElement("thumbnail" + std::to_string(slot));
        if (element) element->toFront();
        auto group = createThumbnail(indexAt(total_, page_, slot), slot);
        if (group) {
            ++onPage_;
        } else if (element && element->getVisual()) {
            // Hides the slot's own visual. createThumbnail() sets it back to 1 when the slot is
            // filled again.
            element->getVisual()->setAlpha(0);
        }
        thumbnails_.push_back(group);
    }
    // slot_ decides which photo appears, because selectThumbnail() copies that slot's number into
    // photoIndex_. An empty slot leaves it absent, and displayPhoto(0) then hides the frame.
    if (total_ > 0)
        selectThumbnail(slot_);
    else
        removeThumbnails();
    scene->moveElementsToFront("filmstrip");
    displayPhoto(photoIndex_.value_or(0));
}

// Moves the glow and records the choice, but does not change the large photo. The caller does
// that, as refresh() does with displayPhoto().
void PhotoAlbumScene::selectThumbnail(int slot) {
    auto element = scene->getElement("thumbnail" + std::to_string(slot));
    if (auto glow = scene->getElement("thumbnailGlow"); glow && element) {
        if (auto at = element->getPosition()) glow->setPosition(at->x, at->y);
        glow->toFront();
    }
    slot_ = slot;
    photoIndex_ = slotPhoto(slot);
}

// Returns null for an empty slot, which refresh() takes as the sign to hide it. The group is
// placed at the slot's position, and its pictures sit at the group's origin.
platform::GroupPtr PhotoAlbumScene::createThumbnail(int index, int slot) {
    const std::string name = fileAt(index);
    auto element = scene->getElement("thumbnail" + std::to_string(slot));
    auto* rt = scene->services().runtime();
    if (name.empty() || !element || !element->getVisual() || !rt) return nullptr;
    auto& display = rt->display();
    const auto& slotVisual = element->getVisual();
    auto group = display.newGroup(scene->getVisual().get());
    auto at = element->getPosition().value_or(platform::Point{0, 0});
    group->setPosition(at.x, at.y);
    const std::string thumbnail = Utils::text(Utils::member(photos_, "thumbnailsPath")) + name;
    // A slot whose thumbnail is missing or unreadable shows no picture but still holds its photo.
    if (auto picture = display.newImageRect(group.get(), thumbnail, kThumbnailWidth, kThumbnailHeight,
                                            platform::BaseDir::Documents)) {
        picture->setPosition(0, 0);
        float sx = slotVisual->xScale(), sy = slotVisual->yScale();
        auto notes = getNotes(index);
        // The notes layer is drawn at scale 1, so the picture beneath keeps a tenth of the slot's
        // extra scale to stay nearly aligned with it: 1.2 becomes 1.02.
        if (notes) sx = 1 + (sx - 1) / 10, sy = 1 + (sy - 1) / 10;
        picture->setScale(sx, sy);
        if (auto* album = runningPhotoAlbum()) album->applyPhotoEffect(*picture);
        if (notes)
            if (auto layer = display.newImageRect(group.get(), *notes, kThumbnailWidth, kThumbnailHeight,
                                                  platform::BaseDir::Documents))
                layer->setPosition(0, 0);
    }
    slotPhotos_[static_cast<size_t>(slot)] = index;
    // refresh() clears slotPhotos_ but not these fields, so ask slotPhoto() whether a slot is
    // filled.
    element->setField("photoIndex", index);
    element->setField("photoName", name);
    slotVisual->setAlpha(1);
    scene->moveElementsToFront("filmstrip");
    return group;
}

// Either form leaves the photo visible: an outline without fill for the border, or a white sheet
// at 30% for the filter.
platform::ObjectPtr PhotoAlbumScene::standInDecoration(platform::Display& display, platform::Group* parent,
                                                       float w, float h, bool outline) {
    auto rect = display.newRect(parent, 0, 0, w, h);
    if (outline) {
        rect->setFill(platform::Paint::none());
        rect->setStroke(platform::Color{0, 0, 0, 1}, 5);
    } else {
        rect->setFillColor(platform::Color{1, 1, 1, 1});
        rect->setAlpha(0.3f);
    }
    return rect;
}

platform::ObjectPtr PhotoAlbumScene::makeDecoration(const char* elementName, float w, float h,
                                                    bool forFrame) {
    auto* rt = scene->services().runtime();
    auto element = scene->getElement(elementName);
    if (!rt || !element) return nullptr;
    auto& display = rt->display();
    const json& path = recordValue(*element, "path");
    platform::ObjectPtr object;
    if (path.is_string())
        object = display.newImageRect(nullptr, layoutFolder() + "/" + path.get<std::string>(), w, h);
    if (!object) object = standInDecoration(display, nullptr, w, h, forFrame);
    object->setAnchor(0.5f, 0.5f);
    object->setScale(numberOr(recordValue(*element, "xScale"), 1),
                     numberOr(recordValue(*element, "yScale"), 1));
    return object;
}

// Replaces view_ with a new group holding photo, notes, filter and border, from back to front,
// then fits it to the frame. An index without a file hides the frame pieces and builds nothing.
void PhotoAlbumScene::displayPhoto(int index) {
    const std::string name = fileAt(index);
    if (name.empty()) {
        for (const char* e : {"filter", "border", "thumbnailGlow"}) scene->hideElements(e);
        return;
    }
    auto* rt = scene->services().runtime();
    auto photoElement = scene->getElement("photo");
    if (!rt || !photoElement) return;
    Callbacks::Game_SetFlag("PhotoAlbum_LastViewedPhoto", name);
    for (const char* e : {"filter", "border", "thumbnailGlow"}) scene->showElements(e);
    auto& display = rt->display();
    const float w = rt->content().contentWidth(), h = rt->content().contentHeight();
    auto filter = makeDecoration("filter", w, h, false);
    auto border = makeDecoration("border", w, h, true);

    // The old group takes its children with it, so the notes path and layer are reset too and are
    // set again below only if the new photo's layer loads.
    if (view_) view_->removeSelf();
    view_ = display.newGroup(scene->getVisual().get());
    notesPath_.reset();
    notesLayer_.reset();
    filter_ = filter, border_ = border;
    photoIndex_ = index;
    const std::string full = Utils::text(Utils::member(photos_, "fullPath")) + name;
    if (auto photo = display.newImageRect(view_.get(), full, w, h, platform::BaseDir::Documents)) {
        photo->setPosition(0, 0);
        if (auto* album = runningPhotoAlbum()) album->applyPhotoEffect(*photo);
    }
    // A notes layer that cannot be read (half written, not a picture) shows as no notes.
    if (auto notes = getNotes(index)) {
        if (auto layer = display.newImageRect(view_.get(), *notes, w, h, platform::BaseDir::Documents)) {
            layer->setPosition(0, 0);
            notesPath_ = notes;
            notesLayer_ = layer;
        }
    }
    // Inserted after the photo and notes so that they lie on top, the border last.
    for (const auto& decoration : {filter, border}) {
        if (!decoration) continue;
        decoration->setPosition(0, 0);
        view_->insert(decoration);
    }
    // Fitted into the frame: the view's bounds become the frame's size, centred on it.
    const json& v = photoElement->field("visual");
    const float frameW = numberOr(Utils::member(v, "width"), 0),
                frameH = numberOr(Utils::member(v, "height"), 0);
    // Measured while the new group is still at scale 1 and after all its parts are in, so the
    // border counts towards the frame's size: bounds 1100 wide in a frame of 550 give 0.5. Zero
    // sizes skip the scaling and avoid a division by zero.
    platform::Rect bounds = view_->contentBounds();
    if (frameW > 0 && frameH > 0 && bounds.width() > 0 && bounds.height() > 0)
        view_->setScale(frameW / bounds.width(), frameH / bounds.height());
    auto at = photoElement->getPosition().value_or(
        platform::Point{rt->content().centerX(), rt->content().centerY()});
    view_->setPosition(at.x, at.y);
    // closeEnlargedPhoto() zooms back to these values.
    photoScaleX_ = view_->xScale(), photoScaleY_ = view_->yScale();
    photoX_ = view_->x(), photoY_ = view_->y();
}

// Pages and photos --------------------------------------------------------------------------------

void PhotoAlbumScene::incrementPage() {
    // Wraps from the last page to the first: of three pages, 3 leads to 1.
    page_ = page_ + 1 > totalPages_ ? 1 : page_ + 1;
    refresh();
    // Photos fill a page from slot kPerPage downwards. If the selected slot is empty on the new
    // page, the lowest filled one is taken: two photos of five give 5 + 1 - 2 = 4. onPage_ is
    // known only after the first refresh(), hence the second.
    if (onPage_ < kPerPage && !slotPhoto(slot_)) {
        slot_ = kPerPage + 1 - onPage_;
        refresh();
    }
}

void PhotoAlbumScene::decrementPage() {
    // Wraps from the first page to the last. The max keeps page_ at 1 when the album is empty.
    page_ = page_ - 1 < 1 ? std::max(totalPages_, 1) : page_ - 1;
    refresh();
    if (onPage_ < kPerPage && !slotPhoto(slot_)) {
        slot_ = kPerPage + 1 - onPage_;
        refresh();
    }
}

// Goes down the slot numbers. An album smaller than one page stops at its lowest filled slot
// (three photos: slot 3), while larger ones turn the page and wrap around.
void PhotoAlbumScene::nextPhoto() {
    if (total_ <= 1 || (total_ < kPerPage && slot_ == kPerPage + 1 - total_)) return;
    --slot_;
    // Stepping onto an empty slot ends a part-filled page, just as stepping below slot 1 ends a
    // full one. Both continue at slot kPerPage of the next page.
    if (slot_ < 1 || indexAt(total_, page_, slot_) < 1) {
        slot_ = kPerPage;
        incrementPage();
    }
    refresh();
}

// The reverse of nextPhoto(): up the slot numbers, stopping at slot kPerPage when the album is
// smaller than one page.
void PhotoAlbumScene::previousPhoto() {
    if (total_ <= 1 || (total_ < kPerPage && slot_ == kPerPage)) return;
    ++slot_;
    if (slot_ > kPerPage) {
        if (page_ == 1) {
            slot_ = kPerPage;
            decrementPage();
            // After wrapping to a part-filled last page, selects its lowest filled slot: with two
            // photos there, slot 4.
            if (slot_ == kPerPage && onPage_ < kPerPage) slot_ = kPerPage + 1 - onPage_;
        } else {
            // The slot from which nextPhoto() would have left that page, so the two directions
            // mirror each other.
            slot_ = 1;
            decrementPage();
        }
    }
    // slot_ may have changed since decrementPage() refreshed, so the view is rebuilt for the final
    // slot.
    refresh();
}

}  // namespace adventure
