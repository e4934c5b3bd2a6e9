#pragma once
// The social share popup on a desktop: a dialog showing what would be posted, with "Cancel" and
// "Share". Sharing writes the message and the links to <pictures>/<app>/Shared/<seconds>-share.txt
// and copies the image beside it under the same name, so the player can post them by hand.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/widgets/dialog_queue.h"
#include "platform/widgets/export_folder.h"
#include "platform/widgets/popup_result.h"

namespace platform::widgets {

struct ShareOptions {
    std::string service;  // "facebook", "twitter", or "" for any
    std::string message;
    std::filesystem::path image;  // optional; must be a readable picture when given
    std::vector<std::string> links;
};

DialogId showSharePopup(DialogQueue& queue, ExportFolder folder, ShareOptions options,
                        PopupListener listener);

}  // namespace platform::widgets
