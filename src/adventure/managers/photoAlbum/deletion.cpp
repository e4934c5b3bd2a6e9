// Deleting one photograph: its full picture, its thumbnail and the notes layer shown with it, all
// inside the slot's folder. Its flags, other notes layers and list entries stay.
#include "adventure/game.h"
#include "adventure/managers/photoAlbum/core.h"

namespace adventure {

namespace {
// A name from the listing or from a caller is one file of its folder, never a way out of it.
bool plainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
           name.find('\0') == std::string::npos;
}
}  // namespace

bool PhotoAlbum::deletePhoto(const std::string& name, const std::optional<std::string>& notesName) {
    if (!plainName(name) || name == "saveImage.jpg") {
        platform::debugLog("photo album: '" + name + "' is no photograph to delete");
        return false;
    }
    const std::string base = slotFolder(game_.currentSlotIndex());
    const auto& files = game_.files();
    const bool removed = files.remove(base + "full/" + name, platform::BaseDir::Documents);
    files.remove(base + "thumbnails/" + name, platform::BaseDir::Documents);
    if (notesName && plainName(*notesName))
        files.remove(base + "notes/" + *notesName, platform::BaseDir::Documents);
    forgetPhotoCount();
    return removed;
}

}  // namespace adventure
