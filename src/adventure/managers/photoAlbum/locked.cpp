// The slot's photo lists beside its folders: which photos are locked against deletion, and which
// frame image each polaroid shows. Both are small JSON objects keyed by the photo's file name.
#include "adventure/game.h"
#include "adventure/managers/photoAlbum/core.h"
#include "adventure/utils.h"

namespace adventure {

using json = nlohmann::json;

json PhotoAlbum::photoList(const char* list) const {
    const std::string path = slotFolder(game_.currentSlotIndex()) + list;
    const auto& files = game_.files();
    if (!files.exists(path, platform::BaseDir::Documents)) return json::object();
    auto text = files.readText(path, platform::BaseDir::Documents);
    // parseJson reports text that is no JSON; JSON that is no object is said here, once a file.
    json value = text ? platform::parseJson(*text, path) : json();
    if (value.is_object()) return value;
    if (!value.is_discarded() && reportedLists_.insert(path).second)
        platform::debugLog("photo album: " + path + " holds no list of photos; read as empty");
    return json::object();
}

bool PhotoAlbum::writePhotoList(const char* list, const json& entries) const {
    makeFolders();
    const std::string path = slotFolder(game_.currentSlotIndex()) + list;
    return game_.files().writeJson(path, entries.is_object() ? entries : json::object(),
                                   platform::BaseDir::Documents);
}

bool PhotoAlbum::isPhotoLocked(const std::string& name) const {
    return Utils::truthy(Utils::member(photoList(kLockedList), name));
}

bool PhotoAlbum::setPhotoLocked(const std::string& name, bool locked) const {
    json entries = photoList(kLockedList);
    entries[name] = locked;
    return writePhotoList(kLockedList, entries);
}

std::optional<int> PhotoAlbum::polaroidIndex(const std::string& name) const {
    const json entries = photoList(kPolaroidIndexList);
    const json& value = Utils::member(entries, name);
    if (!value.is_number()) return std::nullopt;
    const double v = value.get<double>();
    // A frame number is a whole number from 1; anything else picks a fresh frame.
    if (!(v >= 1 && v <= 1e6) || v != static_cast<double>(static_cast<int>(v))) return std::nullopt;
    return static_cast<int>(v);
}

bool PhotoAlbum::setPolaroidIndex(const std::string& name, int index) const {
    json entries = photoList(kPolaroidIndexList);
    entries[name] = index;
    return writePhotoList(kPolaroidIndexList, entries);
}

}  // namespace adventure
