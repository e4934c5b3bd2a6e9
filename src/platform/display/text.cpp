/*
 * Turns a string and its style into one texture and draws it as a tinted quad. Setters that change
 * the shape of the text only mark the layout stale; the next size query, validity check or draw
 * runs layout(), which has the font cache render again. The colour is applied to the quad, so
 * changing it leaves the texture alone.
 */
#include "platform/display/text.h"

#include <algorithm>

#include "platform/display/draw_context.h"
#include "platform/display/font_cache.h"

namespace platform {

TextObject::TextObject(FontCache& fonts, TextOptions options)
    : DisplayObject(ObjectKind::Text), fonts_(fonts), options_(std::move(options)) {
    layout();
}

void TextObject::layout() const {
    if (!dirty_) return;
    // Cleared before rendering, so a font that fails is not tried again on later queries until a
    // setter marks the text stale.
    dirty_ = false;
    texture_ = fonts_.render(options_, w_, linesHeight_);
    ok_ = texture_ != nullptr;
    if (!ok_) w_ = linesHeight_ = 0;
    h_ = ok_ && options_.height > 0 ? options_.height : linesHeight_;
}

void TextObject::setText(const std::string& text) {
    if (text == options_.text) return;
    options_.text = text, dirty_ = true, touchRevision();
}
void TextObject::setFontSize(float s) {
    if (s == options_.fontSize) return;
    options_.fontSize = s, dirty_ = true, touchRevision();
}
void TextObject::setFont(const std::string& f) {
    if (f == options_.font) return;
    options_.font = f, dirty_ = true, touchRevision();
}
void TextObject::setWrapWidth(float w) {
    if (w == options_.width) return;
    options_.width = w, dirty_ = true, touchRevision();
}
void TextObject::setAlign(TextAlign a) {
    if (a == options_.align) return;
    options_.align = a, dirty_ = true, touchRevision();
}

float TextObject::width() const { return layout(), w_; }
float TextObject::height() const { return layout(), h_; }
bool TextObject::valid() const { return layout(), ok_; }

void TextObject::draw(DrawContext& ctx, const Transform& t, float alpha) const {
    layout();
    if (!texture_) return;
    Rect r = localRect();
    // A fixed box shows its lines from the top, and no more of them than fit.
    float v = 1;
    if (linesHeight_ > 0 && h_ != linesHeight_) {
        v = std::min(1.f, h_ / linesHeight_);
        r.yMax = r.yMin + std::min(h_, linesHeight_);
    }
    if (options_.embossed) {
        // A light edge below and a dark edge above read as letters pressed into the surface.
        Rect below{r.xMin, r.yMin + 1, r.xMax, r.yMax + 1}, above{r.xMin, r.yMin - 1, r.xMax, r.yMax - 1};
        addQuadUV(ctx, texture_, t, below, 0, 0, 1, v, {1, 1, 1, 0.6f}, alpha);
        addQuadUV(ctx, texture_, t, above, 0, 0, 1, v, {0, 0, 0, 0.6f}, alpha);
    }
    addQuadUV(ctx, texture_, t, r, 0, 0, 1, v, options_.color, alpha);
}

}  // namespace platform
