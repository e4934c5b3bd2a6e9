#pragma once
// Opens fonts by file and pixel size, and rasterises text into textures.
#include <filesystem>
#include <map>
#include <string>

#include "platform/core/files.h"
#include "platform/display/text.h"
#include "platform/graphics/renderer.h"

namespace platform {

class FontCache {
  public:
    FontCache(Renderer& renderer, const Files& files, float pixelScale);
    ~FontCache();
    // Rasterises at the pixel scale; answers the texture and its size in content units, or null
    // when the font cannot be opened.
    TexturePtr render(const TextOptions& o, float& w, float& h);
    // The text's pixels (straight alpha, white) as rendered; used by tests and by render().
    bool rasterise(const TextOptions& o, PixelBuffer& out);
    // The width of `text` on one line and the font's line height, in content units, without
    // rasterising anything (a text field's caret); false when the font cannot be opened.
    bool measure(const std::string& font, float fontSize, const std::string& text, float& w,
                 float& lineHeight);
    float pixelScale() const { return scale_; }

  private:
    void* open(const std::string& font, int px);
    Renderer& renderer_;
    const Files& files_;
    float scale_;
    std::map<std::pair<std::string, int>, void*> fonts_;
    std::map<std::string, bool> reported_;
};

}  // namespace platform
