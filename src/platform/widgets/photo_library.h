#pragma once
// "Saving to the photo library" on a desktop: the picture is copied into <pictures>/<app>/ under a
// fresh name ("<seconds>-photo.png", "-2" ... when taken), placed whole and never over an earlier
// picture.
#include <filesystem>
#include <string>

#include "platform/graphics/renderer.h"
#include "platform/widgets/export_folder.h"

namespace platform::widgets {

struct SaveResult {
    bool success = false;
    std::filesystem::path path;  // where the picture now is
};

// The source must be a readable regular file holding a picture (see readImageFile).
SaveResult saveToPhotoLibrary(const ExportFolder& folder, const std::filesystem::path& image);
// Pixels (a capture) saved as a PNG.
SaveResult saveToPhotoLibrary(const ExportFolder& folder, const PixelBuffer& pixels);

}  // namespace platform::widgets
