#pragma once
// What the share and mail popups show besides their texts: a thumbnail and where the files will go.
#include <filesystem>

#include "platform/widgets/dialog_frame.h"

namespace platform::widgets {

// Adds a thumbnail of the picture, fitted to the frame's width and `maxHeight`; nothing when the
// file is no picture.
void addThumbnail(Runtime& runtime, DialogFrame& frame, const std::filesystem::path& image,
                  float maxHeight = 90);
// Adds a small line naming the folder, the home folder shown as "~".
void addDestination(DialogFrame& frame, const std::filesystem::path& folder);
// A text cut to `limit` bytes on a character boundary, with an ellipsis when cut.
std::string shortened(const std::string& text, size_t limit);

}  // namespace platform::widgets
