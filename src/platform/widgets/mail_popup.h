#pragma once
// The mail composer on a desktop: a dialog showing the mail, with "Cancel" and "Send". Sending writes
// the mail as a draft, <pictures>/<app>/Shared/<seconds>-mail.eml, with the image attached, for the
// player's mail program to open and send.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/widgets/dialog_queue.h"
#include "platform/widgets/export_folder.h"
#include "platform/widgets/popup_result.h"

namespace platform::widgets {

struct MailOptions {
    std::vector<std::string> to;
    std::string subject;
    std::string body;
    bool html = false;
    std::filesystem::path attachment;  // optional; must be a readable picture when given
};

DialogId showMailPopup(DialogQueue& queue, ExportFolder folder, MailOptions options, PopupListener listener);

}  // namespace platform::widgets
