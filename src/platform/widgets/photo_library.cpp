/*
 * Saves a picture into the library folder, either from an image file or from pixels in memory. A
 * file is read and checked whole, then written out under the extension its content calls for;
 * pixels are encoded to a temporary PNG that placeFresh moves to its final name.
 */
#include "platform/widgets/photo_library.h"

#include "platform/core/files.h"
#include "platform/display/display.h"

namespace platform::widgets {

namespace {
std::string stem() { return std::to_string(exportSeconds()) + "-photo"; }
}  // namespace

SaveResult saveToPhotoLibrary(const ExportFolder& folder, const std::filesystem::path& image) {
    auto file = readImageFile(image);
    if (!file) return {};
    auto placed = writeFresh(folder.library(), stem(), file->extension, file->bytes);
    return placed ? SaveResult{true, *placed} : SaveResult{};
}

SaveResult saveToPhotoLibrary(const ExportFolder& folder, const PixelBuffer& pixels) {
    std::error_code ec;
    // The temporary file lives in this folder, so it has to exist first; if it cannot be made,
    // savePixels fails below.
    std::filesystem::create_directories(folder.library(), ec);
    auto tmp = temporaryIn(folder.library(), ".png");
    if (!Display::savePixels(pixels, tmp)) {
        std::filesystem::remove(tmp, ec);
        debugLog("photo library: cannot write in '" + folder.library().string() + "'");
        return {};
    }
    auto placed = placeFresh(tmp, folder.library(), stem(), ".png");
    return placed ? SaveResult{true, *placed} : SaveResult{};
}

}  // namespace platform::widgets
