// Deleting one photograph: its full picture, its thumbnail and the notes layer shown with it, all
// inside the slot's folder. Its flags, other notes layers and list entries stay.
#include "adventure/game.h"
#include "adventure/managers/photoAlbum/core.h"

namespace adventure {

// Decides whether a name can be joined to a folder path and still mean one file directly in it.
// "a-2.jpg" passes; "", "..", "../a.jpg" and a name with a backslash do not. The NUL test is
// needed because a std::string can carry one, while C file calls would stop reading there.
bool PhotoAlbum::isPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

bool PhotoAlbum::deletePhoto(const std::string& name, const std::optional<std::string>& notesName) {
    if (!isPlainFileName(name) || name == "saveImage.jpg") {
        platform::debugLog("photo album: '" + name + "' is no photograph to delete");
        return false;
    }
    const std::string base = slotFolder(game_.currentSlotIndex());
    const auto& files = game_.files();
    // The result tells only whether the full picture went; the thumbnail and notes are removed
    // regardless, and their outcome is dropped.
    const bool removed = files.remove(base + "full/" + name, platform::BaseDir::Documents);
    files.remove(base + "thumbnails/" + name, platform::BaseDir::Documents);
    if (notesName && isPlainFileName(*notesName))
        files.remove(base + "notes/" + *notesName, platform::BaseDir::Documents);
    // Runs even after a failed removal, so a count kept from before is not reused.
    forgetPhotoCount();
    return removed;
}

void PhotoAlbum::deletePhotoNotes(const std::string& name) {
    if (!isPlainFileName(name)) return;
    const std::string base = slotFolder(game_.currentSlotIndex()) + "notes/";
    // The part before the first hyphen ties layers to a photo: "170-2.png" gives "170". Without a
    // hyphen find returns npos, and the whole name, extension included, is compared.
    const std::string stamp = name.substr(0, name.find('-'));
    const auto& files = game_.files();
    for (const auto& layer : files.list(base, platform::BaseDir::Documents))
        if (isPlainFileName(layer) && layer.substr(0, layer.find('-')) == stamp)
            files.remove(base + layer, platform::BaseDir::Documents);
}

}  // namespace adventure
