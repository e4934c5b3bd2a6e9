#include "adventure/game.h"
#include "adventure/managers/assets/core.h"
#include "adventure/utils.h"

namespace adventure {

std::string Assets::sheetFileName(const std::string& path, const std::string& forcedSuffix) {
    auto extension = Utils::getExtensionFromFilename(path);
    return Utils::getFileFromFilename(path) + forcedSuffix + (extension ? "." + *extension : "");
}

std::optional<Callbacks::ImageSheetResult> Assets::getImageSheet(const std::string& name) const {
    auto it = imageSheets_.find(name);
    if (it == imageSheets_.end()) return std::nullopt;
    const RegisteredSheet& entry = it->second;
    json suffix = Callbacks::Display_GetForcedSuffix();
    const std::string images = Callbacks::Game_GetContentDirectory() + "images";
    // The path comes from data: it names a file inside the images folder or nothing.
    auto file = Utils::pathInside(
        images, sheetFileName(entry.path, suffix.is_string() ? suffix.get<std::string>() : ""));
    if (!file) {
        platform::debugLog("assets: image sheet " + name + " names no file inside " + images);
        return std::nullopt;
    }
    // Not cached: every caller owns its sheet. The engine says what was missing.
    auto sheet = game_.runtime().display().newImageSheet(*file, entry.data, platform::BaseDir::Resource);
    if (!sheet) return std::nullopt;
    return Callbacks::ImageSheetResult{std::move(sheet), entry.width, entry.height};
}

}  // namespace adventure
