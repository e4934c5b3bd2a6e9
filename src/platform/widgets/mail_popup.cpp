/*
 * Shows a mail in a dialog and, once confirmed, writes it as an .eml draft. showMailPopup queues a
 * MailPopup that owns its folder, options and listener; fill displays them, and
 * ExportPopup::answer calls write for the second button and passes the result to the listener. The
 * attachment is read for the preview and again in write, so a picture that vanished in between
 * ends in "failed".
 */
#include "platform/widgets/mail_popup.h"

#include "platform/app/runtime.h"
#include "platform/core/files.h"
#include "platform/widgets/export_popup.h"
#include "platform/widgets/mail_message.h"
#include "platform/widgets/popup_preview.h"

namespace platform::widgets {

namespace {

class MailPopup : public ExportPopup<MailOptions> {
  public:
    using ExportPopup::ExportPopup;

    void fill(DialogFrame& frame) override {
        frame.setTitle("New Mail");
        std::string to;
        // The same filter composeMail applies, so the dialog lists the recipients the draft will
        // really have.
        for (const auto& a : plainAddresses(options_.to)) to += (to.empty() ? "" : ", ") + a;
        frame.addText("To: " + (to.empty() ? std::string("(add a recipient in your mail program)") : to),
                      Style::fontSize - 1, Style::mutedText, TextAlign::Left);
        frame.addText("Subject: " + shortened(options_.subject, 200), Style::fontSize - 1, Style::text,
                      TextAlign::Left);
        if (!options_.body.empty())
            frame.addText(shortened(options_.body, 500), Style::fontSize - 1, Style::text, TextAlign::Left);
        addThumbnail(rt_, frame, options_.attachment);
        addDestination(frame, folder_.shared());
        // The order counts: ExportPopup::answer writes for index 2, the second button, and treats
        // any other index as cancelled.
        frame.setButtons({"Cancel", "Send"}, 1);
    }

  private:
    PopupResult write() const override {
        // Read once, so the file name and the Date header carry the same second.
        long long seconds = exportSeconds();
        std::string stem = std::to_string(seconds) + "-mail";
        MailMessage mail;
        mail.fromName = rt_.options().title;
        mail.to = options_.to, mail.subject = options_.subject, mail.body = options_.body;
        mail.html = options_.html;
        mail.date = static_cast<std::time_t>(seconds);
        if (!options_.attachment.empty()) {
            auto image = readImageFile(options_.attachment);
            // Leaving before writeFresh means an unreadable attachment produces no draft at all.
            if (!image) return {"failed", {}};
            mail.attachment =
                MailAttachment{std::move(image->bytes), image->mimeType, "picture" + image->extension};
        }
        auto file = writeFresh(folder_.shared(), stem, ".eml", composeMail(mail));
        if (!file) return {"failed", {}};
        return {"sent", {*file}};
    }
};

}  // namespace

DialogId showMailPopup(DialogQueue& queue, ExportFolder folder, MailOptions options, PopupListener listener) {
    return queue.push(std::make_unique<MailPopup>(queue.runtime(), std::move(folder), std::move(options),
                                                  std::move(listener)));
}

}  // namespace platform::widgets
