#pragma once
#include <memory>
#include <string>

#include "platform/display/object.h"
#include "platform/graphics/texture.h"

namespace platform {

class FontCache;

enum class TextAlign { Left, Center, Right };

struct TextOptions {
    std::string text;
    std::string font;  // a font file path (resource-relative or absolute); "" is the default font
    float fontSize = 14;
    float width = 0;  // wrapping width in content units; 0 = one line per "\n"
    // With a value above 0, the text box's height: lines start at its top and what passes its
    // bottom is cut off. 0 = as tall as the lines.
    float height = 0;
    TextAlign align = TextAlign::Left;
    Color color{1, 1, 1, 1};
    bool embossed = false;
};

// A text, rasterised to a texture at the screen's pixel scale when first drawn after a change.
class TextObject : public DisplayObject {
  public:
    TextObject(FontCache& fonts, TextOptions options);
    const TextOptions& options() const { return options_; }
    const std::string& text() const { return options_.text; }
    void setText(const std::string& text);
    void setColor(Color c) { options_.color = c, touchRevision(); }
    void setFontSize(float s);
    void setFont(const std::string& font);
    void setWrapWidth(float w);
    void setAlign(TextAlign a);
    void setEmbossed(bool e) { options_.embossed = e, touchRevision(); }
    float width() const override;
    float height() const override;
    void draw(DrawContext&, const Transform&, float alpha) const override;
    bool valid() const;  // false when the font could not be opened

  private:
    void layout() const;
    FontCache& fonts_;
    TextOptions options_;
    mutable bool dirty_ = true;
    mutable TexturePtr texture_;
    mutable float w_ = 0, h_ = 0;
    mutable float linesHeight_ = 0;  // the rendered lines', which a fixed box may cut
    mutable bool ok_ = true;
};

}  // namespace platform
