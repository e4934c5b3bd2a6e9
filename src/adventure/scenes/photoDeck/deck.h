#pragma once
// The photo deck: a horizontal strip of polaroids over the room that the player drags, flings or
// scrolls with the arrow keys. The strip holds at most `photosOnScreen` polaroids; when one end
// runs past the slot positions of the first build, the polaroid there is dropped and the photo on
// the other side of the ring is built in its place, so the photo list behaves as an endless ring.
// The largest polaroid is the primary one and carries the buttons.
//
// Listing indices count from 1, as the ring's arithmetic does: below 1 wraps to the last photo.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "adventure/scenes/frontend/common/answerEvents.h"
#include "adventure/scenes/photoDeck/deckSettings.h"
#include "adventure/scenes/photoDeck/polaroid.h"
#include "platform/core/events.h"
#include "platform/display/shapes.h"

namespace adventure {

class Scene;

// Held by shared pointer (its polaroids keep it weakly).
class PhotoDeck : public PolaroidDeck, public std::enable_shared_from_this<PhotoDeck> {
  public:
    static constexpr double kScrollAcceleration = 0.1;  // content units a frame, each frame
    static constexpr double kScrollDeceleration = 0.2;
    static constexpr double kDeletionDelay = 10;  // ms

    explicit PhotoDeck(const nlohmann::json& config);
    ~PhotoDeck() override;
    PhotoDeck(const PhotoDeck&) = delete;
    PhotoDeck& operator=(const PhotoDeck&) = delete;

    void activate(Scene& scene);
    void show();
    // A number is a listing index, a text a photo name matched by its timestamp; anything else,
    // or no match, centres the last listed photo. Positions and scales are by slot; they are used
    // only when they cover every slot of the new strip.
    void createStrip(const nlohmann::json& focus, const std::vector<float>* positions = nullptr,
                     const std::vector<float>* scales = nullptr);
    std::vector<float> getPhotoPositions() const;
    std::vector<float> getPhotoScales() const;
    std::shared_ptr<Polaroid> createPhoto(int index);
    bool touch(const platform::TouchEvent& event);
    void key(const std::string& name, const std::string& phase);
    void update();
    void destroyPhotoStrip();
    void disable() override;
    void enable() override;
    float stripX() const override { return photoStrip_ ? photoStrip_->x() : 0; }
    bool enabled() const { return enabled_; }
    void destroy();

    // What the polaroids report back.
    void onMaximise(const std::shared_ptr<Polaroid>& polaroid);
    void onMinimise(int index);
    void onNotesClear(const std::shared_ptr<Polaroid>& polaroid);
    void onExport(const std::shared_ptr<Polaroid>& polaroid);
    void onDelete(int index);
    // A copy of the photo over the rooms, which outlives the deck; then the deck closes.
    void onPopout(int index, std::optional<double> scale, std::optional<float> x, std::optional<float> y);

    // The primary polaroid's delete, lock and export buttons (deckActions.cpp). A deletion asks
    // first in "deletePhotoPopup"; a locked photo answers with "photoLockedPopup" instead.
    void askToDelete(const std::shared_ptr<Polaroid>& polaroid);
    void showLockedPopup(const std::shared_ptr<Polaroid>& polaroid);
    // Slides the polaroid out, then removes the photo's files and rebuilds the strip; nothing is
    // removed when the polaroid is destroyed before its slide ends.
    void deletePhoto(const std::shared_ptr<Polaroid>& polaroid);
    // Saves a picture of the polaroid, without its buttons, into the desktop's photo library and
    // says how it went.
    bool exportPhoto(const std::shared_ptr<Polaroid>& polaroid);
    bool asking() const { return answers_.listening(); }
    // Removes one photo's full picture, notes layers and thumbnail from the current slot's
    // folders; a name that is no plain file name removes nothing.
    static bool deletePhotoFiles(const std::string& name);

    // State, for the scene and for tests.
    const DeckSettings& settings() const { return settings_; }
    std::vector<std::shared_ptr<Polaroid>> strip() const;
    std::shared_ptr<Polaroid> primary() const;
    const std::vector<float>& slotPositions() const { return positions_; }
    int totalPhotos() const { return totalPhotos_; }
    int currentPhotoIndex() const { return currentPhotoIndex_; }
    double scrollSpeed() const { return currentScrollSpeed_; }
    int scrollDirection() const { return scrollDirection_; }
    const std::shared_ptr<platform::RectObject>& band() const { return back_; }
    const platform::GroupPtr& stripGroup() const { return photoStrip_; }

  private:
    struct Slot {
        std::shared_ptr<Polaroid> polaroid;
        std::optional<float> x0;  // its x when the current drag began
    };
    void updatePhotos();
    void scroll(double distance, const platform::TouchEvent* event);
    void resetTouchEvent(float x);
    bool createNewPhotosIfNeeded(double distance);
    void layOut(size_t middle);
    int wrap(int index) const;
    float stripY() const;
    void listenToKeys(bool on);
    void endPopups();
    void stopListeningWith(Polaroid& polaroid);

    DeckSettings settings_;
    Scene* scene_ = nullptr;
    std::shared_ptr<platform::RectObject> back_;
    nlohmann::json photos_;
    std::shared_ptr<std::vector<std::string>> notes_;
    int totalPhotos_ = 0, currentPhotoIndex_ = 0, photosToShow_ = 0;
    std::vector<Slot> photoList_;
    platform::GroupPtr photoStrip_;
    std::vector<float> positions_;
    std::weak_ptr<Polaroid> maximised_;
    double currentScrollSpeed_ = 0;
    int scrollDirection_ = 0;  // -1, 1, or 0 for none
    bool manuallyScrolling_ = false;
    std::optional<float> xStart_;
    double touchTime0_ = 0;
    bool enabled_ = true;
    std::optional<platform::ListenerId> keys_;
    frontend::AnswerListeners answers_;
    // Expires with the deck: what a polaroid calls back after the deck has gone does nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace adventure
