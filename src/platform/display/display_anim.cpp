// The display's moving parts: laid-out image sheets, sprites, particle emitters, and the update
// that advances them once a frame.
#include <cmath>

#include "platform/display/display.h"

namespace platform {

namespace {
// Answers nullopt both for an absent key and for a value that is not a number, so a caller's
// value_or covers the two cases with one fallback. Integers are accepted and widened to double.
std::optional<double> number(const nlohmann::json& record, const char* key) {
    auto it = record.find(key);
    if (it == record.end() || !it->is_number()) return std::nullopt;
    return it->get<double>();
}

// Data names a file below a folder: no absolute paths and no way up.
bool plainRelative(const std::string& name) {
    // The root name test catches Windows names such as "C:a.png", which carry a drive yet do not
    // count as absolute. Only a whole ".." component is refused, so "a..b.png" passes.
    std::filesystem::path p(name);
    if (name.empty() || p.is_absolute() || p.has_root_name()) return false;
    for (auto& part : p)
        if (part == "..") return false;
    return true;
}
}  // namespace

// Works in three scales: file pixels (w, h), plain pixels (divided by the suffix's factor) and
// content units (plain pixels times sx, sy). A 512 by 256 "@2x" file is 256 by 128 plain; with
// sheetContentWidth 512, sx is 2, so a frame 64 wide has u extent 0.25, is 128 units wide and
// covers 128 file pixels.
std::shared_ptr<ImageSheet> Display::newImageSheet(const std::string& path, const nlohmann::json& options,
                                                   BaseDir base) {
    if (!options.is_object()) {
        reportOnce("image sheet: the options for '" + path + "' are not a record");
        return nullptr;
    }
    auto file = resolveImage(path, base);
    if (!file) {
        reportOnce("image sheet: no file for '" + path + "'");
        return nullptr;
    }
    int w = 0, h = 0;
    auto tex = textureOf(path, file->first, &w, &h);
    if (!tex) return nullptr;
    // Frames are given in the plain file's pixels; a suffixed file has `factor` times as many.
    double factor = file->second;
    double plainW = w / factor, plainH = h / factor;
    double sx = 1, sy = 1;
    // Each axis scales on its own: giving only the width leaves sy at 1.
    if (auto cw = number(options, "sheetContentWidth"); cw && *cw > 0) sx = *cw / plainW;
    if (auto ch = number(options, "sheetContentHeight"); ch && *ch > 0) sy = *ch / plainH;
    auto sheet = std::make_shared<ImageSheet>();
    sheet->texture = tex;
    auto bad = [&](const std::string& why) -> std::shared_ptr<ImageSheet> {
        reportOnce("image sheet: '" + path + "': " + why);
        return nullptr;
    };
    // A "frames" key decides the layout by its presence: if its value is unusable the call fails
    // rather than falling back to the uniform size.
    if (auto it = options.find("frames"); it != options.end()) {
        if (!it->is_array() || it->empty()) return bad("no frames");
        for (auto& f : *it) {
            // The fallbacks are values the range test below rejects, so a frame that is no object
            // or lacks a number fails there like one that lies outside.
            double x = f.is_object() ? number(f, "x").value_or(-1) : -1;
            double y = f.is_object() ? number(f, "y").value_or(-1) : -1;
            double fw = f.is_object() ? number(f, "width").value_or(0) : 0;
            double fh = f.is_object() ? number(f, "height").value_or(0) : 0;
            // Half a pixel of slack: frame lists are often written from rounded measurements.
            if (x < 0 || y < 0 || fw <= 0 || fh <= 0 || x + fw > plainW + 0.5 || y + fh > plainH + 0.5)
                return bad("frame " + std::to_string(sheet->frames.size() + 1) + " is not inside the sheet");
            sheet->frames.push_back({static_cast<float>(x / plainW), static_cast<float>(y / plainH),
                                     static_cast<float>((x + fw) / plainW),
                                     static_cast<float>((y + fh) / plainH), static_cast<float>(fw * sx),
                                     static_cast<float>(fh * sy)});
        }
        sheet->frameCount = static_cast<int>(sheet->frames.size());
        // Frames may differ in size; the sheet-wide size is taken from the first, which exists
        // because an empty list was refused above.
        sheet->frameWidth = sheet->frames[0].width, sheet->frameHeight = sheet->frames[0].height;
        sheet->pixelFrameWidth =
            static_cast<int>(std::lround((sheet->frames[0].u1 - sheet->frames[0].u0) * w));
        sheet->pixelFrameHeight =
            static_cast<int>(std::lround((sheet->frames[0].v1 - sheet->frames[0].v0) * h));
        return sheet;
    }
    double fw = number(options, "width").value_or(0), fh = number(options, "height").value_or(0);
    if (fw <= 0 || fh <= 0 || fw > plainW + 0.5 || fh > plainH + 0.5) return bad("no frame size that fits");
    sheet->frameWidth = static_cast<float>(fw * sx), sheet->frameHeight = static_cast<float>(fh * sy);
    // The frame size is in plain pixels, while the grid below is counted in file pixels, hence the
    // factor.
    sheet->pixelFrameWidth = static_cast<int>(std::lround(fw * factor));
    sheet->pixelFrameHeight = static_cast<int>(std::lround(fh * factor));
    // The inner max avoids dividing by zero when a tiny frame rounds to 0 pixels. The outer one
    // keeps a column when the half-pixel slack let in a frame slightly wider than the sheet: 100.4
    // on a plain width of 100 at factor 2 is 201 pixels of 200, which divides to 0.
    sheet->columns = std::max(1, w / std::max(1, sheet->pixelFrameWidth));
    int fit = sheet->columns * std::max(1, h / std::max(1, sheet->pixelFrameHeight));
    // A fraction is cut off, and a negative count acts like 0, taking all that fit.
    int count = static_cast<int>(number(options, "numFrames").value_or(0));
    if (count > fit) return bad(std::to_string(count) + " frames do not fit");
    sheet->frameCount = count > 0 ? count : fit;
    return sheet;
}

std::shared_ptr<SpriteObject> Display::newSprite(Group* parent, const std::shared_ptr<ImageSheet>& sheet,
                                                 std::vector<SpriteSequence> sequences) {
    if (!sheet || !sheet->texture) {
        reportOnce("sprite: no image sheet");
        return nullptr;
    }
    // Frame numbers start at 1. A range with start 5 and count 4 ends at 5 + 4 - 1 = 8, so the
    // sheet needs 8 frames. In an explicit list one bad number drops the whole sequence.
    std::erase_if(sequences, [&](const SpriteSequence& s) {
        bool inside = s.frames.empty() ? s.start >= 1 && s.start + s.count - 1 <= sheet->frameCount
                                       : std::all_of(s.frames.begin(), s.frames.end(),
                                                     [&](int f) { return f >= 1 && f <= sheet->frameCount; });
        if (!inside) reportOnce("sprite: sequence '" + s.name + "' has frames the sheet does not");
        return !inside;
    });
    if (sequences.empty()) {
        reportOnce("sprite: no sequence to play");
        return nullptr;
    }
    auto sprite = std::make_shared<SpriteObject>(sheet, std::move(sequences));
    (parent ? parent : stage_.get())->insert(sprite);
    animate(sprite, sprite.get());
    return sprite;
}

std::shared_ptr<SpriteObject> Display::newSprite(Group* parent, const std::shared_ptr<ImageSheet>& sheet,
                                                 const nlohmann::json& sequenceData) {
    std::vector<std::string> problems;
    auto sequences = SpriteSequence::parse(sequenceData, &problems);
    // Parse problems are only reported; whatever sequences came back go on to the other overload,
    // which decides whether enough is left.
    for (auto& line : problems) reportOnce(line);
    return newSprite(parent, sheet, std::move(sequences));
}

std::shared_ptr<EmitterObject> Display::newEmitter(Group* parent, const nlohmann::json& record,
                                                   const std::string& folder, BaseDir base) {
    std::string problems;
    auto params = EmitterParams::fromJson(record, &problems);
    if (!params) {
        reportOnce("emitter: the parameters are not a record");
        return nullptr;
    }
    // A reference into params, which is moved into the emitter at the end, so it must not be read
    // after that.
    const std::string& name = params->textureFileName;
    if (name.empty()) {
        reportOnce("emitter: no textureFileName");
        return nullptr;
    }
    if (!plainRelative(name)) {
        reportOnce("emitter: refused texture '" + name + "'");
        return nullptr;
    }
    std::string path = folder.empty() ? name : (std::filesystem::path(folder) / name).string();
    auto file = resolveImage(path, base);
    TexturePtr texture = file ? textureOf(path, file->first) : nullptr;
    if (!texture) {
        reportOnce("emitter: no texture '" + path + "'");
        return nullptr;
    }
    // Held back until the texture has loaded, so a failed emitter reports only what stopped it.
    if (!problems.empty()) reportOnce("emitter '" + path + "': " + problems);
    auto emitter = std::make_shared<EmitterObject>(std::move(*params), std::move(texture));
    (parent ? parent : stage_.get())->insert(emitter);
    animate(emitter, emitter.get());
    return emitter;
}

void Display::animate(const std::shared_ptr<DisplayObject>& object, Animated* animated) {
    // The entry holds the object weakly, so being listed here does not keep it alive.
    animated_.push_back({object, animated});
}

// Climbs to the root, failing on a removed ancestor; the root must be the stage or the native
// layer. Visibility plays no part, so hidden objects still advance.
bool Display::onScreen(const DisplayObject& object) const {
    const DisplayObject* o = &object;
    for (; o->parent(); o = o->parent())
        if (o->removed()) return false;
    return !o->removed() && (o == stage_.get() || o == native_.get());
}

void Display::update(double nowMs) {
    // By index over the entries there now: what a listener makes joins from the next frame.
    size_t n = animated_.size();
    for (size_t i = 0; i < n; ++i) {
        // Copied, not referenced: a listener run by advance may create a sprite, and the push_back
        // can reallocate the vector. The locked pointer keeps the object alive through the call.
        AnimatedEntry e = animated_[i];
        auto object = e.object.lock();
        if (object && onScreen(*object)) e.animated->advance(nowMs);
    }
    // Erasing waits until the loop is over so that the indices stay valid. An object merely
    // detached from the tree keeps its entry and resumes once it is back.
    std::erase_if(animated_, [](const AnimatedEntry& e) {
        auto object = e.object.lock();
        return !object || object->removed();
    });
}

}  // namespace platform
