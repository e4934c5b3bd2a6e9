#include "adventure/callbacks.h"

#include "adventure/game.h"
#include "adventure/managers/photoAlbum/core.h"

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

json Callbacks::PhotoAlbum_IsOpen() {
    auto a = album();
    return a ? json(a->isOpen()) : json();
}

}  // namespace adventure
