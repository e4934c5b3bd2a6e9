#include "adventure/callbacks.h"

#include "adventure/game.h"
#include "adventure/managers/photoAlbum/core.h"
#include "adventure/utils.h"

namespace adventure {

using json = nlohmann::json;

namespace {
PhotoAlbum* album() { return Game::runningManager<PhotoAlbum>("photoAlbum"); }
}  // namespace

void Callbacks::PhotoAlbum_Save() {
    if (auto a = album()) a->save();
}

void Callbacks::PhotoAlbum_Load() {
    if (auto a = album()) a->load();
}

void Callbacks::PhotoAlbum_TakePhoto(bool flashHidden, bool animationHidden,
                                     const std::optional<std::string>& fileName,
                                     const std::optional<std::string>& folder, bool saveImage) {
    if (auto a = album()) a->takePhoto(flashHidden, animationHidden, fileName, folder, saveImage);
}

void Callbacks::PhotoAlbum_Close() {
    if (auto a = album()) a->close();
}

void Callbacks::PhotoAlbum_Open() {
    if (auto a = album()) a->open();
}

void Callbacks::PhotoAlbum_Toggle() {
    if (Utils::truthy(PhotoAlbum_IsOpen()))
        PhotoAlbum_Close();
    else
        PhotoAlbum_Open();
}

bool Callbacks::PhotoAlbum_IsFlashEnabled() {
    auto a = album();
    return a && a->isFlashEnabled();
}

bool Callbacks::PhotoAlbum_IsPhotoAnimationEnabled() {
    auto a = album();
    return a && a->isPhotoAnimationEnabled();
}

json Callbacks::PhotoAlbum_GetPhotoCount() {
    auto a = album();
    return a ? json(a->photoCount()) : json(0);
}

json Callbacks::PhotoAlbum_HasPhotoBeenTakenInScene(const std::string& alias) {
    auto a = album();
    return a && a->photographedScenes().count(alias) ? json(true) : json();
}

json Callbacks::PhotoAlbum_IsOpen() {
    auto a = album();
    return a ? json(a->isOpen()) : json();
}

}  // namespace adventure
