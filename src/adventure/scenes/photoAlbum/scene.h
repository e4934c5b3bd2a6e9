#pragma once
// The filmstrip album: the overlay "photoAlbum" over a blurred picture of the room. One photo shows
// large in its frame with the filter and border; below it a strip of five thumbnails pages through
// the slot's photos from the most recent (slot 5 of page 1). The shown photo can be enlarged and
// drawn on in red, its notes cleared, deleted, minimised to float over the room, saved and shared.
// Swipes on the photo and the arrow keys move between photos; Escape and back close the album.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "adventure/sceneScript.h"
#include "platform/display/group.h"

namespace adventure {

class SceneScriptRegistry;
class PhotoAlbum;

// The running game's photo album; null without one.
PhotoAlbum* runningPhotoAlbum();

// Page arithmetic: on page p, slot i (1 to 5) shows listing index n - 5p + i (from 1), none below 1.
namespace albumPages {
inline constexpr int kPerPage = 5;
inline int indexAt(int total, int page, int slot) { return total - kPerPage * page + slot; }
inline int pageCount(int total) { return (total + kPerPage - 1) / kPerPage; }
inline int photosOn(int total, int page) {
    const int left = total - kPerPage * (page - 1);
    return left < 0 ? 0 : (left > kPerPage ? kPerPage : left);
}
}  // namespace albumPages

class PhotoAlbumScene : public SceneScript {
  public:
    static constexpr const char* kScript = "adventure/scenes/photoAlbum/scene";
    static constexpr float kThumbnailWidth = 56, kThumbnailHeight = 39;
    static constexpr float kBrushWidth = 6, kDotRadius = 3;

    PhotoAlbumScene();
    void onLoad() override;
    void onActivate() override;
    void onUpdate(const platform::Event& frame) override;
    void onPreDestroy() override;
    void onDestroy() override;
    PressResult onElementPress(Element& element) override;
    void onElementTouch(Element& element, const platform::TouchEvent& event) override;
    void onElementTap(Element& element, const platform::TouchEvent& event) override;
    bool onBackButtonPress() override;

    // Pages and photos.
    void refresh(std::optional<int> index = std::nullopt);
    void incrementPage();
    void decrementPage();
    void nextPhoto();      // one older
    void previousPhoto();  // one newer
    void displayPhoto(int index);
    void selectThumbnail(int slot);
    // Notes, deletion, minimising (notes.cpp, actions.cpp).
    void enlargePhoto(bool instant = false);
    void closeEnlargedPhoto();
    void clearEnlargedPhoto();
    void clearPhoto();
    void deletePhoto();
    void minimisePhoto();
    void show();
    void hide();
    bool isVisible() const { return visible_; }

    // What the album shows now.
    int totalPhotos() const { return total_; }
    int totalPages() const { return totalPages_; }
    int currentPage() const { return page_; }
    int currentSlot() const { return slot_; }
    std::optional<int> currentPhotoIndex() const { return photoIndex_; }
    // The file name of the photo in the view, none when no photo is shown.
    std::optional<std::string> shownPhoto() const;
    const std::optional<std::string>& currentNotesPath() const { return notesPath_; }
    bool photoIsEnlarged() const { return enlarged_; }
    const platform::ObjectPtr& backdrop() const { return backdrop_; }
    const platform::GroupPtr& photoView() const { return view_; }
    const platform::GroupPtr& canvas() const { return canvas_; }
    // The photo listing index a slot holds on this page, none for an empty slot.
    std::optional<int> slotPhoto(int slot) const;
    size_t strokes() const { return points_.size() + lines_.size(); }

  private:
    struct Share {
        const char* element;
        const char* success;
    };
    std::string fileAt(int index) const;  // "" outside the listing
    std::optional<std::string> getNotes(int index) const;
    platform::GroupPtr createThumbnail(int index, int slot);
    void removeThumbnails();
    platform::ObjectPtr makeDecoration(const char* element, float w, float h, bool forFrame);
    // What stands for a frame or filter picture the layout lacks: a black outline, or a pale sheet.
    static platform::ObjectPtr standInDecoration(platform::Display& display, platform::Group* parent, float w,
                                                 float h, bool outline);
    void fadeBackdrop(float alpha, bool thenRemove = false);
    void photoGesture(const platform::TouchEvent& event);
    void stripTouch(const platform::TouchEvent& event);
    void draw(const platform::TouchEvent& event);
    bool onKey(const std::string& name, const std::string& phase);
    void confirm(const char* topic, void (PhotoAlbumScene::*action)());
    void shareShown(const std::string& element);
    void showResult(const nlohmann::json& result, const std::string& successText);
    void deleteFile(const std::string& relative);
    bool desktop() const;
    std::string layoutFolder() const;  // where the layout's pictures are

    nlohmann::json photos_ = nlohmann::json::object();
    int total_ = 0, totalPages_ = 0, page_ = 1, slot_ = albumPages::kPerPage, onPage_ = 0;
    std::optional<int> photoIndex_;
    std::vector<platform::GroupPtr> thumbnails_;  // slot 5 first; null for an empty slot
    std::vector<std::optional<int>> slotPhotos_ = std::vector<std::optional<int>>(albumPages::kPerPage + 1);
    double swipeDistance_ = 50;
    platform::GroupPtr view_, canvas_;
    platform::ObjectPtr filter_, border_, notesLayer_;  // in the view
    std::optional<std::string> notesPath_;
    float photoScaleX_ = 1, photoScaleY_ = 1, photoX_ = 0, photoY_ = 0;
    bool enlarged_ = false, visible_ = false;
    std::vector<platform::ObjectPtr> points_, lines_;
    std::optional<platform::Point> lastPoint_;
    bool drawing_ = false;
    platform::ObjectPtr backdrop_;
    std::optional<uint64_t> keyListener_;
    // Expires with the script: timers and alert answers may come after the album has gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Registers the album's script under its module name.
void registerPhotoAlbumScene(SceneScriptRegistry& registry);

}  // namespace adventure
