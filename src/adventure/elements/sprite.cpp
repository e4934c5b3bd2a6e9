/*
 * Shows one frame of an image sheet and lets the frame be changed later. The create method finds
 * the sheet and the sequences, makes an image from the sheet, and sends both the starting frame
 * and the record's frame through setFrame. That method turns a frame of the first sequence into a
 * sheet frame and moves the image's region to it, so sheet_ and sequences_ must be set before it
 * is called.
 */
#include "adventure/elements/sprite.h"

#include "adventure/elements/fieldReader.h"
#include "adventure/elements/services.h"
#include "platform/app/runtime.h"

namespace adventure {

using fields::Json;

Sprite::Sprite(Json record, const ElementContext& context)
    : Element(ElementType::Sprite, std::move(record), context) {}

std::shared_ptr<Sprite> Sprite::create(Json record, const ElementContext& context) {
    std::shared_ptr<Sprite> e(new Sprite(std::move(record), context));
    e->preInit();
    const Json& v = e->visualRecord();
    ElementServices& svc = e->services();
    if (auto name = fields::optString(fields::member(v, "name"))) {
        Json definition = svc.sprite(*name);
        if (auto sheet = fields::optString(fields::member(definition, "imageSheet")))
            e->sheet_ = svc.imageSheet(*sheet);
        e->sequences_ = fields::member(definition, "sequenceData");
    }
    // Sheet and sequences fall back separately, so a definition may supply one and the record the
    // other.
    if (!e->sheet_)
        if (auto sheet = fields::optString(fields::member(v, "imageSheet")))
            e->sheet_ = svc.imageSheet(*sheet);
    if (!e->sequences_.is_array() && !e->sequences_.is_object())
        e->sequences_ = fields::member(v, "sequenceData");
    auto* rt = e->runtime();
    if (rt && e->sheet_ && (e->sequences_.is_array() || e->sequences_.is_object())) {
        e->setVisual(rt->display().newImageFromSheet(nullptr, e->sheet_, 0));
        // Goes through the sequence, whose first frame need not be the sheet's first.
        e->setFrame(1);
    } else {
        platform::debugLog("sprite: " + e->getName() + " has no sheet or sequences");
    }
    // A record without a frame passes null, which setFrame ignores, so frame 1 stays.
    e->setFrame(fields::member(v, "frame"));
    e->postInit();
    return e;
}

// With frames [4, 8, 9], frame 2 is sheet frame 8; with a start of 5, frame 3 is 5 + 3 - 1 = 7.
// Out-of-range requests leave the picture as it was.
void Sprite::setFrame(const Json& frame) {
    auto* image = dynamic_cast<platform::ImageObject*>(getVisual().get());
    if (!image || !sheet_ || !frame.is_number()) return;
    int n = frame.get<int>();
    const Json& first =
        sequences_.is_array() ? (sequences_.empty() ? sequences_ : sequences_[0]) : sequences_;
    int index = n;  // 1-based frame of the sheet
    const Json& frames = fields::member(first, "frames");
    if (frames.is_array()) {
        if (n < 1 || n > int(frames.size())) return;
        index = int(fields::asNumber(frames[n - 1], 1));
    } else if (auto start = fields::optNumber(fields::member(first, "start"))) {
        index = int(*start) + n - 1;
    }
    // A frameCount of 0 switches off the upper check.
    if (index < 1 || (sheet_->frameCount > 0 && index > sheet_->frameCount)) return;
    float u0, v0, u1, v1;
    // Sheet regions count from 0, so sheet frame 8 is region 7.
    sheet_->frameRegion(index - 1, u0, v0, u1, v1);
    image->setRegion(u0, v0, u1, v1);
}

}  // namespace adventure
