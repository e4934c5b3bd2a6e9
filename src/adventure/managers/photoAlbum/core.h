#pragma once
// Photographs per save slot under "photos/<slot>/" of the documents directory: the slot's folders,
// the set of photographed scenes kept in a flag, the camera's settings kept in the slot's flags,
// taking a photograph (and the slot's save image), and opening and closing the viewer.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "adventure/managers/manager.h"
#include "platform/core/events.h"
#include "platform/core/timers.h"
#include "platform/display/group.h"
#include "platform/display/object.h"

namespace adventure {

class PhotoAlbum : public Manager {
  public:
    explicit PhotoAlbum(Game& game);
    ~PhotoAlbum() override;

    // The album's filter, laid over the fly-in and over shared pictures.
    static constexpr const char* kFilterImage = "game/content/layouts/photoAlbum/filter.png";

    static std::string slotFolder(int index) { return "photos/" + std::to_string(index) + "/"; }
    // "<t>-<t>.jpg" for the first second from `seconds` on whose name is not yet taken: two shots in
    // one second keep both pictures, and their ten-character keys (and the flags under them) differ.
    static std::string freshPhotoName(long long seconds,
                                      const std::function<bool(const std::string&)>& taken);

    virtual void save();  // the photographed-scenes set into its flag
    virtual void load();  // and back
    virtual void takePhoto(bool flashHidden, bool animationHidden, const std::optional<std::string>& fileName,
                           const std::optional<std::string>& folder, bool saveImage);
    virtual void open();
    virtual void close();
    virtual bool isOpen() const;
    bool isDeckOpen() const;
    void update() override;
    void deleteAllPhotos();
    // {fullPath, notesPath, thumbnailsPath, full, notes, thumbnails}, names sorted.
    nlohmann::json getPhotos() const;
    void addPhoto(const std::string& image, const std::optional<std::string>& notesImage,
                  std::optional<long long> time, bool locked);
    void setInputDisabled(bool disabled);
    // What lives on its own over the room (a popped-out polaroid) is held here until it lets go, or
    // until the game ends: a thing that held itself would outlive the game.
    void keepAlive(std::shared_ptr<void> object) { kept_.push_back(std::move(object)); }
    void letGo(const void* object) {
        std::erase_if(kept_, [object](const std::shared_ptr<void>& o) { return o.get() == object; });
    }
    void setCloseButtonVisible(bool visible);

    // Camera settings, flags of the slot; a first read stores the default.
    double photoQuality();
    void setPhotoQuality(double q);
    bool isFlashEnabled();
    void setFlashEnabled(bool on);
    bool isPhotoAnimationEnabled();
    void setPhotoAnimationEnabled(bool on);
    bool isLoadLastViewedPhotoEnabled();
    void setLoadLastViewedPhotoEnabled(bool on);
    bool isDisplayStatusTextEnabled();
    void setDisplayStatusTextEnabled(bool on);
    double flashBrightness();
    void setFlashBrightness(double b);
    double photoScrollSpeed();
    void setPhotoScrollSpeed(double s);
    // The "camera" section's numbers, read when asked: the game fills that section in only after
    // this manager is made.
    double thumbnailQuality() const;
    double configuredPhotoQuality() const;

    // Files in the slot's "full" folder but its save image. The HUD asks every frame, so the count
    // is kept until this manager changes the slot's photographs or another slot becomes current;
    // whatever else adds or deletes photographs calls forgetPhotoCount.
    long photoCount() const;
    void forgetPhotoCount() const { countCache_.reset(); }
    const std::set<std::string>& photographedScenes() const { return photographed_; }

    // Photo deck: the slot's list of locked photos ("locked.dat") and the frame image number of
    // each polaroid ("polaroidIndexes.dat"), JSON objects keyed by file name. A missing, corrupt or
    // non-object file reads as empty (said once), so that neither stops a viewer from opening;
    // writes go through a temporary file. Entries of deleted photos stay.
    static constexpr const char* kLockedList = "locked.dat";
    static constexpr const char* kPolaroidIndexList = "polaroidIndexes.dat";
    nlohmann::json photoList(const char* list) const;
    bool writePhotoList(const char* list, const nlohmann::json& entries) const;
    bool isPhotoLocked(const std::string& name) const;
    bool setPhotoLocked(const std::string& name, bool locked) const;
    // A whole number from 1, or none.
    std::optional<int> polaroidIndex(const std::string& name) const;
    bool setPolaroidIndex(const std::string& name, int index) const;

    // Sharing and deleting single photographs (sharing.cpp, deletion.cpp).
    using ShareReply = std::function<void(const nlohmann::json&)>;
    enum class ShareRoute { Facebook, Twitter, Email, Android };
    // The shareable picture: photo, notes, filter and border, fitted to 0.9 W by 0.9 H around the
    // content centre, on the stage for the caller to capture and remove; null when the photo cannot
    // be drawn. Paths are relative to the documents folder.
    platform::GroupPtr getPhotoForSharing(const std::string& path,
                                          const std::optional<std::string>& notesPath);
    // Into the pictures folder; the reply tells whether the picture is there.
    void savePhotoToDisk(const std::string& path, const std::optional<std::string>& notesPath,
                         const ShareReply& reply);
    void sharePhoto(ShareRoute route, const std::string& path, const std::optional<std::string>& notesPath,
                    const ShareReply& reply);
    // The photograph's own full picture, thumbnail and the notes layer given (a name of the slot's
    // "notes" folder), nothing else; false when the name is no photograph of the slot's folder.
    bool deletePhoto(const std::string& name, const std::optional<std::string>& notesName = std::nullopt);
    // Every notes layer of that photograph ("<its stamp>-<saved>.png"), none of another's.
    void deletePhotoNotes(const std::string& name);
    // One file of its folder, never a way out of it.
    static bool isPlainFileName(const std::string& name);
    // The camera's "effect" on a picture of the album, where shaders run.
    void applyPhotoEffect(platform::DisplayObject& picture) const;

  private:
    struct FlyIn {
        platform::Handle<> group;
        std::vector<platform::Handle<>> pieces;  // frame, photo, filter: bottom to top
    };
    void makeFolders() const;
    void deleteSlotPhotos() const;
    bool settingOn(const char* flag);
    nlohmann::json setting(const char* flag, const nlohmann::json& fallback);
    double numberSetting(const char* flag, double fallback, double lo, double hi);
    void displayPhotoTransition(const platform::ObjectPtr& photo);
    void endFlyIn(const platform::ObjectPtr& group, bool completed);
    void raisePointsOfInterest() const;
    const nlohmann::json& camera() const;

    Game& game_;
    platform::ListenerId listener_ = 0;
    std::set<std::string> photographed_;
    std::vector<FlyIn> flyIns_;
    std::vector<platform::TimerId> timers_;
    bool reportedNoViewer_ = false;
    bool reportedNoScene_ = false;
    mutable std::optional<std::pair<int, long>> countCache_;  // slot index, count
    std::vector<std::shared_ptr<void>> kept_;
    mutable std::set<std::string> reportedLists_;  // lists found unreadable, by path
};

}  // namespace adventure
