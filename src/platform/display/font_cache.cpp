/*
 * Turns text into white textures and measures it, keeping opened SDL_ttf fonts by name and pixel
 * size until the cache is destroyed. render() takes straight-alpha pixels from rasterise(),
 * premultiplies them and uploads them; rasterise() and measure() both get their font from open().
 * Sizes arrive in content units, are multiplied by scale_ for SDL_ttf and divided by it again on
 * the way out.
 */
#include "platform/display/font_cache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cmath>

namespace platform {

FontCache::FontCache(Renderer& renderer, const Files& files, float pixelScale)
    : renderer_(renderer), files_(files), scale_(pixelScale) {
    if (!TTF_WasInit()) TTF_Init();
}

FontCache::~FontCache() {
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(static_cast<TTF_Font*>(f));
}

// A failed open is stored as null, so the same name and size is not tried again. An empty name
// selects the fallback font; a relative name that does not resolve gives an empty path and counts
// as a failure.
void* FontCache::open(const std::string& font, int px) {
    auto key = std::make_pair(font, px);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    std::filesystem::path file = ADVENTURE_FALLBACK_FONT;
    if (!font.empty()) {
        std::filesystem::path p(font);
        if (p.is_absolute())
            file = p;
        else if (auto r = files_.pathFor(font, BaseDir::Resource))
            file = *r;
        else
            file.clear();
    }
    TTF_Font* f = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), px);
    // Keyed by name alone, so a font that fails at several sizes is logged once.
    if (!f && !reported_[font]) {
        reported_[font] = true;
        debugLog("font: cannot open '" + font + "': " + TTF_GetError());
    }
    fonts_[key] = f;
    return f;
}

bool FontCache::rasterise(const TextOptions& o, PixelBuffer& out) {
    // Rounds to whole pixels with a floor of 1: size 12.5 at scale 2 opens 25 px, and size 0.2 at
    // scale 1 opens 1 px. measure() must round the same way, or its widths would not match the
    // drawn text.
    int px = std::max(1, static_cast<int>(std::lround(o.fontSize * scale_)));
    auto* font = static_cast<TTF_Font*>(open(o.font, px));
    if (!font) return false;
    SDL_Color white{255, 255, 255, 255};
    // A space stands in for empty text, which has no width to render, so the result still has a
    // line's height.
    std::string text = o.text.empty() ? " " : o.text;
    int wrap = o.width > 0 ? static_cast<int>(std::lround(o.width * scale_)) : 0;
    // The font is shared through the cache and keeps its last alignment, so it is set before every
    // render.
    TTF_SetFontWrappedAlign(font, o.align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                  : o.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(wrap));
    if (!s) return false;
    // On a little-endian machine this format lays the bytes out as R, G, B, A, the order
    // PixelBuffer is read in.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    if (!rgba) return false;
    // Wrapped text is as wide as the wrapping width, so alignment applies within it.
    int outW = wrap > 0 ? std::max(wrap, rgba->w) : rgba->w;
    out.width = outW, out.height = rgba->h, out.premultiplied = false;
    // Starts fully transparent, because the rows copied below may cover only part of the width.
    out.rgba.assign(static_cast<size_t>(outW) * rgba->h * 4, 0);
    int offset = 0;
    if (wrap > 0 && rgba->w < wrap)
        offset = o.align == TextAlign::Center  ? (wrap - rgba->w) / 2
                 : o.align == TextAlign::Right ? wrap - rgba->w
                                               : 0;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        auto* row = static_cast<uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        // Rows are read by pitch, which may exceed w * 4. With wrap 200 and a 120-pixel surface,
        // centring gives offset 40, so row 1 starts at byte (200 + 40) * 4 = 960.
        std::copy(row, row + rgba->w * 4, out.rgba.begin() + (static_cast<size_t>(y) * outW + offset) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

bool FontCache::measure(const std::string& font, float fontSize, const std::string& text, float& w,
                        float& lineHeight) {
    int px = std::max(1, static_cast<int>(std::lround(fontSize * scale_)));
    auto* f = static_cast<TTF_Font*>(open(font, px));
    if (!f) return false;
    int tw = 0, th = 0;
    // Empty text skips the call and keeps width 0, while the line height is still answered.
    if (!text.empty() && TTF_SizeUTF8(f, text.c_str(), &tw, &th) != 0) return false;
    w = tw / scale_;
    lineHeight = TTF_FontLineSkip(f) / scale_;
    return true;
}

TexturePtr FontCache::render(const TextOptions& o, float& w, float& h) {
    PixelBuffer pb;
    if (!rasterise(o, pb)) return nullptr;
    // White glyphs, premultiplied: colour comes from the vertex colour.
    for (size_t i = 0; i < pb.rgba.size(); i += 4) {
        uint8_t a = pb.rgba[i + 3];
        pb.rgba[i] = pb.rgba[i + 1] = pb.rgba[i + 2] = a;
    }
    pb.premultiplied = true;
    w = pb.width / scale_, h = pb.height / scale_;
    return renderer_.createTexture(pb);
}

}  // namespace platform
