/*
 * Turns a cursor mode into an image for the system cursor. The constructor reads the configuration
 * and applies the default mode. setMode finds the mode's frame, framePicture cuts it from the
 * sheet into a file in the caches, and the system receives that file with a hot spot. Frames
 * already cut are remembered with their size, so the sheet is not decoded for them again.
 */
#include "adventure/managers/cursor/core.h"

#include <algorithm>
#include <cmath>

#include "adventure/game.h"
#include "adventure/utils.h"
#include "platform/image/image_decoder.h"

namespace adventure {

using json = nlohmann::json;

Cursor::Cursor(Game& game) : Manager("cursor"), game_(game) {
    auto& system = game.runtime().system();
    params_ = Utils::member(game.getConfig().game(), "cursor");
    custom_ = params_.is_object();
    // A null setting passes silently; only a value of the wrong kind is logged.
    if (!params_.is_null() && !custom_)
        platform::debugLog("cursor: game.cursor is no record; the desktop's arrow stays");
    if (custom_) {
        const json& modes = Utils::member(params_, "modes");
        if (modes.is_array()) {
            for (const auto& m : modes) modes_.push_back(Utils::text(m));
        }
        // Must follow the filling of modes_, since setMode ignores a name that is not listed
        // there.
        setMode(kDefault);
    }
    system.showCursor();
}

void Cursor::setMode(const std::string& mode) {
    auto it = std::find(modes_.begin(), modes_.end(), mode);
    if (it == modes_.end() || mode == mode_) return;
    // The place in the list is the frame number: with modes "default", "highlight", the second is
    // frame 1, stored as frame-2.png.
    int frame = static_cast<int>(it - modes_.begin());
    auto picture = framePicture(frame);
    if (!picture) return;
    json hot = Utils::member(params_, "hotSpot");
    // A hot spot that is not a two-entry list gives -1, which selects the centre below, as does a
    // negative coordinate.
    int hotX = hot.is_array() && hot.size() == 2 ? static_cast<int>(Utils::number(hot[0])) : -1;
    int hotY = hot.is_array() && hot.size() == 2 ? static_cast<int>(Utils::number(hot[1])) : -1;
    if (hotX < 0 || hotY < 0) {
        // Without a hot spot the pointer is the frame's centre, where a drawn cursor would sit.
        auto [width, height] = made_[frame];
        hotX = width / 2, hotY = height / 2;
    }
    // The mode changes only on success, so after a failure the same mode can be asked for again.
    if (game_.runtime().system().setCursorImage(*picture, platform::BaseDir::Caches, hotX, hotY))
        mode_ = mode;
}

std::optional<std::string> Cursor::framePicture(int frame) {
    const std::string name = "cursor/frame-" + std::to_string(frame + 1) + ".png";
    const auto& files = game_.files();
    // Made again once a run: a picture left from another version of the sheet must not stay.
    if (made_.count(frame) != 0) return name;
    // A frame that failed before is neither decoded nor logged again.
    if (missing_.count(frame)) return std::nullopt;
    auto& display = game_.runtime().display();
    auto sheet = display.newImageSheet(kSheet, Utils::member(params_, "sheet"));
    auto source = display.resolveImage(kSheet, platform::BaseDir::Resource);
    platform::DecodedImage decoded;
    if (!sheet || !source || frame >= sheet->frameCount || !display.decodeImageFile(source->first, decoded)) {
        platform::debugLog("cursor: no frame " + std::to_string(frame + 1) + " in " + kSheet);
        missing_.insert(frame);
        return std::nullopt;
    }
    float u0, v0, u1, v1;
    sheet->frameRegion(frame, u0, v0, u1, v1);
    // The region is in fractions of the sheet: 0.25 to 0.5 of a 128-pixel width is columns 32 up
    // to, but not including, 64.
    int x0 = static_cast<int>(std::lround(u0 * decoded.width)),
        y0 = static_cast<int>(std::lround(v0 * decoded.height));
    int x1 = static_cast<int>(std::lround(u1 * decoded.width)),
        y1 = static_cast<int>(std::lround(v1 * decoded.height));
    // Keeps the right and bottom edges within the decoded picture, so the row copies below do not
    // run past it.
    x1 = std::min(x1, decoded.width), y1 = std::min(y1, decoded.height);
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    platform::PixelBuffer whole = decoded.toPixelBuffer(), cut;
    cut.width = x1 - x0, cut.height = y1 - y0, cut.premultiplied = whole.premultiplied;
    cut.rgba.reserve(static_cast<size_t>(cut.width) * cut.height * 4);
    for (int y = y0; y < y1; ++y) {
        // Copied row by row, as a frame's rows are not adjacent in the sheet's pixels; each pixel
        // takes four bytes.
        const uint8_t* row = whole.at(x0, y);
        cut.rgba.insert(cut.rgba.end(), row, row + static_cast<size_t>(cut.width) * 4);
    }
    auto file = files.pathFor(name, platform::BaseDir::Caches);
    if (!file || !platform::Display::savePixels(cut, *file)) {
        platform::debugLog("cursor: could not keep the cursor frame " + name + " in the caches");
        // Not entered in missing_, so a later request tries to save again.
        return std::nullopt;
    }
    // Recorded only once the file is written: an entry here lets later calls return the name at
    // once, and setMode takes the centre from this size.
    made_[frame] = {cut.width, cut.height};
    return name;
}

void Cursor::show() { game_.runtime().system().showCursor(); }
void Cursor::hide() { game_.runtime().system().hideCursor(); }
bool Cursor::isVisible() const { return game_.runtime().system().cursorVisible(); }

}  // namespace adventure
