#pragma once
// Photographs per save slot under "photos/<slot>/" of the documents directory. This holds what the
// rest of the framework relies on: the slot's folders, the set of photographed scenes kept in a
// flag, the save image, and closing the viewer.
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "adventure/managers/manager.h"
#include "platform/core/events.h"

namespace adventure {

class PhotoAlbum : public Manager {
  public:
    explicit PhotoAlbum(Game& game);
    ~PhotoAlbum() override;

    static std::string slotFolder(int index) { return "photos/" + std::to_string(index) + "/"; }

    virtual void save();  // the photographed-scenes set into its flag
    virtual void load();  // and back
    virtual void takePhoto(bool flashHidden, bool animationHidden, const std::optional<std::string>& fileName,
                           const std::optional<std::string>& folder, bool saveImage);
    virtual void open();
    virtual void close();
    virtual bool isOpen() const;
    // Flags of the slot holding 1 or 0; absent is stored as 1 first.
    bool isFlashEnabled();
    bool isPhotoAnimationEnabled();
    // Files in the slot's "full" folder but its save image. The HUD asks every frame, so the count
    // is kept until this manager changes the slot's photographs or another slot becomes current;
    // whatever else adds or deletes photographs calls forgetPhotoCount.
    long photoCount() const;
    void forgetPhotoCount() const { countCache_.reset(); }
    const std::set<std::string>& photographedScenes() const { return photographed_; }

  private:
    void makeFolders() const;
    void deleteSlotPhotos() const;
    bool settingOn(const char* flag);

    Game& game_;
    platform::ListenerId listener_ = 0;
    std::set<std::string> photographed_;
    bool reportedNoViewer_ = false;
    mutable std::optional<std::pair<int, long>> countCache_;  // slot index, count
};

}  // namespace adventure
