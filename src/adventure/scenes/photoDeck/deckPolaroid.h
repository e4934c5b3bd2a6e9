/*
 * Declares the polaroid and the parameters it is built from. The parameters are kept unchanged for
 * its whole life, so file name, index and lock are fixed at construction, while visual_ doubles as
 * the sign of life: once it is null, position and scale read as nullopt. The buttons reach the
 * deck through the pointer in the parameters.
 */
#pragma once
// A plain polaroid for the deck until the full one (frame images, notes, buttons, drawing) joins
// it: the photo on a white back with its darkness layer, placed, scaled and dimmed by position.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/group.h"

namespace adventure {

class PhotoDeck;
class Polaroid;

struct PolaroidParams {
    // Not owned. Null leaves the buttons without effect; otherwise it must be valid whenever a
    // button is touched.
    PhotoDeck* deck = nullptr;
    std::string path, filename, thumbnailPath, notesPath;
    std::shared_ptr<std::vector<std::string>> notePaths;
    int photoIndex = 0;
    // The two must differ, because adjustForPosition divides by maxScale - minScale.
    double minScale = 0.2, maxScale = 0.7;
    int photosOnScreen = 7;
    double deletionDelay = 10, deletionSpeed = 250;
    nlohmann::json filter;
    bool isLocked = false;
    std::optional<int> polaroidIndex;
};

// Has to be held by a shared_ptr, since a button touch calls shared_from_this.
class Polaroid : public std::enable_shared_from_this<Polaroid> {
  public:
    explicit Polaroid(PolaroidParams params);
    ~Polaroid();
    platform::GroupPtr getVisual() const { return visual_; }
    std::optional<float> getScale() const;
    void setScale(float s);
    std::optional<float> getPosition() const;
    void setPosition(float x, float y);
    void toFront();
    void toBack();
    void setDarkness(float a);
    float darkness() const;
    void adjustForPosition();
    void setAsPrimary(bool primary);
    bool isPrimary() const { return primary_; }
    bool isMaximised() const { return false; }
    bool isScaling() const { return false; }
    bool isPoppedOut() const { return false; }
    bool isDeleting() const { return deleting_; }
    // One way: no method clears the flag again.
    void setDeleting() { deleting_ = true; }
    const std::string& getFilename() const { return params_.filename; }
    int getIndex() const { return params_.photoIndex; }
    bool isLocked() const { return params_.isLocked; }
    std::optional<int> getPolaroidIndex() const { return params_.polaroidIndex; }
    const PolaroidParams& params() const { return params_; }
    void destroy();
    // Also true for a polaroid built while there was no Game, as it has no visual.
    bool destroyed() const { return !visual_; }

  private:
    PolaroidParams params_;
    platform::GroupPtr visual_;
    platform::ObjectPtr front_;
    platform::ObjectPtr delete_, locked_, export_;
    bool primary_ = false, deleting_ = false;
};

}  // namespace adventure
