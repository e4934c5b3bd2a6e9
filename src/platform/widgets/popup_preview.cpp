/*
 * Helpers that fill a popup's frame with a picture, a destination line and shortened texts. They
 * only affect what is displayed; the files written later use the full texts and paths.
 */
#include "platform/widgets/popup_preview.h"

#include <cstdlib>

#include "platform/app/runtime.h"
#include "platform/widgets/export_folder.h"

namespace platform::widgets {

void addThumbnail(Runtime& runtime, DialogFrame& frame, const std::filesystem::path& image, float maxHeight) {
    if (image.empty() || !looksLikeImageFile(image)) return;
    auto& d = runtime.display();
    int pw = 0, ph = 0;
    auto texture = d.loadTexture(image, &pw, &ph);
    if (!texture || pw <= 0 || ph <= 0) return;
    // The smaller ratio keeps both sides within bounds: 400x200 in a width of 200 and height of 90
    // gives min(0.5, 0.45), so 180x90. Small pictures are enlarged the same way.
    float scale = std::min(frame.innerWidth() / static_cast<float>(pw), maxHeight / static_cast<float>(ph));
    auto picture = d.newImageFromTexture(&d.nativeLayer(), texture, static_cast<float>(pw) * scale,
                                         static_cast<float>(ph) * scale);
    frame.addObject(picture);
}

void addDestination(DialogFrame& frame, const std::filesystem::path& folder) {
    std::string shown = folder.string();
    if (const char* home = std::getenv("HOME"); home && *home) {
        std::string h = home;
        // The added slash keeps a home of /home/al from matching /home/alice.
        if (shown.rfind(h + "/", 0) == 0) shown = "~" + shown.substr(h.size());
    }
    frame.addText("Saved to " + shown, Style::fontSize - 3, Style::mutedText);
}

std::string shortened(const std::string& text, size_t limit) {
    if (text.size() <= limit) return text;
    // Steps back while the first byte cut off is a continuation byte, so no character is split.
    size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end) + "...";
}

}  // namespace platform::widgets
