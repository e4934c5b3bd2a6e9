#include "adventure/managers/photoAlbum/core.h"

#include <chrono>

#include "adventure/adventureEvent.h"
#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/utils.h"

namespace adventure {

using json = nlohmann::json;

namespace {
constexpr const char* kSetFlag = "photoAlbum-photographedScenes";
const char* const kSubfolders[] = {"full", "notes", "thumbnails"};
}  // namespace

PhotoAlbum::PhotoAlbum(Game& game) : Manager("photoAlbum"), game_(game) {
    makeFolders();
    load();
    listener_ = listenToAdventureEvents(game_.events(), [this](const AdventureEvent& e) {
        if (e.is("game", "saved")) {
            save();
        } else if (e.is("game", "reset")) {
            deleteSlotPhotos();
            photographed_.clear();
        } else if (e.is("game", "loaded")) {
            makeFolders();
        }
    });
}

PhotoAlbum::~PhotoAlbum() { game_.events().removeListener(listener_); }

void PhotoAlbum::makeFolders() const {
    std::string base = slotFolder(game_.currentSlotIndex());
    for (const char* sub : kSubfolders) game_.files().makeDirs(base + sub, platform::BaseDir::Documents);
}

void PhotoAlbum::deleteSlotPhotos() const {
    std::string base = slotFolder(game_.currentSlotIndex());
    const auto& files = game_.files();
    for (const char* sub : kSubfolders) {
        std::string folder = base + sub;
        for (const auto& name : files.list(folder, platform::BaseDir::Documents)) {
            files.remove(folder + "/" + name, platform::BaseDir::Documents);
        }
    }
}

void PhotoAlbum::save() {
    json set = json::object();
    for (const auto& alias : photographed_) set[alias] = true;
    game_.setFlag(kSetFlag, set);
}

void PhotoAlbum::load() {
    photographed_.clear();
    json set = game_.getFlag(kSetFlag);
    if (!set.is_object()) return;
    for (auto it = set.begin(); it != set.end(); ++it) {
        if (Utils::truthy(*it)) photographed_.insert(it.key());
    }
}

void PhotoAlbum::takePhoto(bool, bool, const std::optional<std::string>& fileName,
                           const std::optional<std::string>& folder, bool saveImage) {
    auto visual = game_.getCurrentSceneVisual();
    if (!visual) return;
    if (!saveImage) game_.setFlag("CameraFirstUsed", true);
    std::string dir = folder.value_or(slotFolder(game_.currentSlotIndex()) + "full/");
    std::string name = fileName.value_or([] {
        auto s = std::to_string(std::chrono::duration_cast<std::chrono::seconds>(
                                    std::chrono::system_clock::now().time_since_epoch())
                                    .count());
        return s + "-" + s + ".jpg";
    }());
    game_.runtime().display().captureToFile(visual.get(), dir + name, platform::BaseDir::Documents);
    game_.setFlag("FirstPhotoTaken", true);
}

bool PhotoAlbum::isOpen() const { return game_.isOverlaySceneLoaded("photoAlbum"); }

void PhotoAlbum::close() {
    for (const char* viewer : {"photoAlbum", "photoDeck"}) {
        if (!game_.isOverlaySceneLoaded(viewer)) continue;
        game_.setFlag("PhotoAlbumFirstClosed", true);
        Callbacks::Audio_PlaySound("photoAlbumClose");
        game_.closeOverlayScene(viewer);
        return;
    }
}

}  // namespace adventure
