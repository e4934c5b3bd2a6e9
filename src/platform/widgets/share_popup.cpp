/*
 * Shows a post in a dialog and, once confirmed, writes it out as a text note with an optional
 * picture. showSharePopup queues a SharePopup; ExportPopup::answer later calls write and hands its
 * result to the listener. write reads the image first, then places the note, then the picture, and
 * undoes the note if the picture fails.
 */
#include "platform/widgets/share_popup.h"

#include "platform/app/runtime.h"
#include "platform/core/files.h"
#include "platform/widgets/export_popup.h"
#include "platform/widgets/popup_preview.h"

namespace platform::widgets {

namespace {

class SharePopup : public ExportPopup<ShareOptions> {
  public:
    using ExportPopup::ExportPopup;

    void fill(DialogFrame& frame) override {
        const std::string& s = options_.service;
        // The service changes the title alone; what gets written is the same for each.
        frame.setTitle(s == "facebook" ? "Share on Facebook" : s == "twitter" ? "Share on Twitter" : "Share");
        if (!options_.message.empty()) frame.addText(shortened(options_.message, 600));
        addThumbnail(rt_, frame, options_.image);
        for (const auto& link : options_.links)
            frame.addText(shortened(link, 200), Style::fontSize - 2, Style::accent);
        addDestination(frame, folder_.shared());
        frame.setButtons({"Cancel", "Share"}, 1);
    }

  private:
    PopupResult write() const override {
        std::optional<ImageFile> image;
        // The image is read before anything is written, so an unreadable one fails without leaving
        // a note. An empty path just means there is no picture.
        if (!options_.image.empty() && !(image = readImageFile(options_.image))) return {"failed", {}};
        std::string text = options_.message + "\n";
        // A blank line sets the links apart from the message; without links the text ends after
        // the message's own line break.
        if (!options_.links.empty()) text += "\n";
        for (const auto& link : options_.links) text += link + "\n";
        std::string stem = std::to_string(exportSeconds()) + "-share";
        auto note = writeFresh(folder_.shared(), stem, ".txt", text);
        if (!note) return {"failed", {}};
        PopupResult sent{"sent", {*note}};
        // Uses the note's final stem, which may have gained a "-2", so that the two files still
        // pair up.
        if (image) {
            // Beside the note, under the same name as far as the folder allows.
            auto picture =
                writeFresh(folder_.shared(), note->stem().string(), image->extension, image->bytes);
            // "failed" promises that nothing is left behind, so the note already placed is taken
            // away again.
            if (!picture) {
                std::error_code ec;
                std::filesystem::remove(*note, ec);
                return {"failed", {}};
            }
            sent.files.push_back(*picture);
        }
        return sent;
    }
};

}  // namespace

DialogId showSharePopup(DialogQueue& queue, ExportFolder folder, ShareOptions options,
                        PopupListener listener) {
    return queue.push(std::make_unique<SharePopup>(queue.runtime(), std::move(folder), std::move(options),
                                                   std::move(listener)));
}

}  // namespace platform::widgets
