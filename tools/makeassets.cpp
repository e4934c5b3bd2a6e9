// Draws the placeholder art the game and its tests read, so the repository holds no image files of
// unknown origin. Usage: makeassets OUTDIR
//
// Everything is drawn by hand into RGBA buffers and saved with SDL_image (PNG, JPEG) or libwebp
// (WebP, lossless), so the output depends only on this file: the same bytes every run. A file whose bytes
// would not change is left alone (its modification time too), which keeps a build that runs this tool from
// redoing later steps.
#include <SDL.h>
#include <SDL_image.h>
#include <webp/encode.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "file_output.h"

namespace fs = std::filesystem;

namespace {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

Rgba mix(Rgba p, Rgba q, float t) {
    auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
    return {m(p.r, q.r), m(p.g, q.g), m(p.b, q.b), m(p.a, q.a)};
}

Rgba shade(Rgba c, float f) {  // f < 1 darkens, > 1 lightens
    auto s = [f](uint8_t x) { return static_cast<uint8_t>(std::clamp(std::lround(x * f), 0L, 255L)); };
    return {s(c.r), s(c.g), s(c.b), c.a};
}

// A straight-alpha RGBA picture with a few drawing operations. Shapes are anti-aliased by
// sampling each pixel 4 by 4 times.
class Canvas {
  public:
    Canvas(int w, int h, Rgba fill = {0, 0, 0, 0}) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, fill) {}
    int width() const { return w_; }
    int height() const { return h_; }
    const Rgba* data() const { return px_.data(); }

    // Source-over blend of `c` at coverage `cover` (0..1).
    void blend(int x, int y, Rgba c, float cover = 1) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_ || cover <= 0) return;
        Rgba& d = px_[static_cast<size_t>(y) * w_ + x];
        float sa = c.a / 255.f * std::min(cover, 1.f), da = d.a / 255.f;
        float oa = sa + da * (1 - sa);
        if (oa <= 0) return;
        auto ch = [&](uint8_t s, uint8_t t) {
            return static_cast<uint8_t>(std::lround((s * sa + t * da * (1 - sa)) / oa));
        };
        d = {ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), static_cast<uint8_t>(std::lround(oa * 255))};
    }

    void rect(int x, int y, int w, int h, Rgba c) {
        for (int j = std::max(0, y); j < std::min(h_, y + h); ++j)
            for (int i = std::max(0, x); i < std::min(w_, x + w); ++i) blend(i, j, c);
    }

    void frame(int x, int y, int w, int h, int t, Rgba c) {
        rect(x, y, w, t, c), rect(x, y + h - t, w, t, c);
        rect(x, y + t, t, h - 2 * t, c), rect(x + w - t, y + t, t, h - 2 * t, c);
    }

    // Fills where inside(x, y) holds, x and y at sample points in pixel units.
    void shape(int x0, int y0, int x1, int y1, const std::function<bool(float, float)>& inside, Rgba c) {
        for (int j = std::max(0, y0); j < std::min(h_, y1); ++j) {
            for (int i = std::max(0, x0); i < std::min(w_, x1); ++i) {
                int hits = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx) hits += inside(i + (sx + 0.5f) / 4, j + (sy + 0.5f) / 4);
                blend(i, j, c, hits / 16.f);
            }
        }
    }

    void circle(float cx, float cy, float r, Rgba c) {
        shape(
            static_cast<int>(cx - r) - 1, static_cast<int>(cy - r) - 1, static_cast<int>(cx + r) + 2,
            static_cast<int>(cy + r) + 2,
            [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }, c);
    }

    void ring(float cx, float cy, float r, float width, Rgba c) {
        float inner = r - width;
        shape(
            static_cast<int>(cx - r) - 1, static_cast<int>(cy - r) - 1, static_cast<int>(cx + r) + 2,
            static_cast<int>(cy + r) + 2,
            [=](float x, float y) {
                float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                return d <= r * r && d >= inner * inner;
            },
            c);
    }

    void roundedRect(float x, float y, float w, float h, float r, Rgba c) {
        shape(
            static_cast<int>(x), static_cast<int>(y), static_cast<int>(std::ceil(x + w)),
            static_cast<int>(std::ceil(y + h)),
            [=](float px, float py) {
                float qx = std::clamp(px, x + r, x + w - r), qy = std::clamp(py, y + r, y + h - r);
                return px >= x && px <= x + w && py >= y && py <= y + h &&
                       (px - qx) * (px - qx) + (py - qy) * (py - qy) <= r * r;
            },
            c);
    }

    // Top to bottom from `top` to `bottom` over the rectangle.
    void verticalGradient(int x, int y, int w, int h, Rgba top, Rgba bottom) {
        for (int j = 0; j < h; ++j) {
            Rgba c = mix(top, bottom, h > 1 ? static_cast<float>(j) / (h - 1) : 0);
            rect(x, y + j, w, 1, c);
        }
    }

    // `n` dots in a row centred on (cx, cy): how the pictures show a number without a font.
    void dots(float cx, float cy, int n, float radius, float gap, Rgba c) {
        float step = 2 * radius + gap, start = cx - step * (n - 1) / 2;
        for (int i = 0; i < n; ++i) circle(start + i * step, cy, radius, c);
    }

  private:
    int w_, h_;
    std::vector<Rgba> px_;
};

// --- The pictures -----------------------------------------------------------------------------

// A checkerboard in content units of 8; `scale` is the file's resolution factor, and the border,
// badge and dot count (1, 2 or 4) say which file was loaded.
Canvas checker(int scale, Rgba label) {
    const int s = scale, size = 64 * s;
    Canvas c(size, size);
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 8; ++i)
            c.rect(i * 8 * s, j * 8 * s, 8 * s, 8 * s, (i + j) % 2 ? Rgba{90, 90, 90} : Rgba{235, 235, 235});
    c.frame(0, 0, size, size, 3 * s, label);
    c.roundedRect(16.f * s, 16.f * s, 32.f * s, 32.f * s, 6.f * s, label);
    c.dots(32.f * s, 32.f * s, scale, 2.5f * s, 1.5f * s, {255, 255, 255});
    return c;
}

Canvas photo() {
    const int w = 320, h = 240;
    Canvas c(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float t = static_cast<float>(y) / (h - 1), u = static_cast<float>(x) / (w - 1);
            Rgba sky = mix(Rgba{40, 70, 160}, Rgba{250, 160, 80}, t);
            c.blend(x, y, mix(sky, Rgba{200, 60, 120}, u * 0.35f));
        }
    }
    c.circle(240, 150, 30, {255, 230, 150});  // a low sun, so the picture has an up and a down
    c.rect(0, 190, w, 50, {30, 40, 50});
    return c;
}

// Four frames side by side, each its own colour with its number (1..4) in dots.
Canvas sheet() {
    const Rgba colours[] = {{210, 50, 50}, {50, 170, 60}, {50, 90, 210}, {230, 190, 40}};
    Canvas c(4 * 32, 32);
    for (int f = 0; f < 4; ++f) {
        c.rect(f * 32, 0, 32, 32, colours[f]);
        c.frame(f * 32, 0, 32, 32, 1, shade(colours[f], 0.6f));
        c.dots(f * 32 + 16.f, 16, f + 1, 2.5f, 1.5f, {255, 255, 255});
    }
    return c;
}

// A digit of a 3 by 5 bitmap font, each cell `size` pixels square, its top left at (x, y).
void digit(Canvas& c, int x, int y, int d, int size, Rgba colour) {
    static const char* const glyphs[10] = {
        "111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
        "111100111001111", "111100111101111", "111001010010010", "111101111101111", "111101111001111"};
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
            if (glyphs[d % 10][row * 3 + col] == '1')
                c.rect(x + col * size, y + row * size, size, size, colour);
}

// The inventory's item icons: a strip of 64 by 64 frames, each its own colour with its number
// (from 1), so that a wrong frame shows at a glance.
Canvas inventoryIcons() {
    const int size = 64, count = 8;
    const Rgba colours[count] = {{200, 60, 60},  {60, 160, 70},  {60, 100, 200}, {220, 180, 50},
                                 {150, 80, 190}, {40, 170, 170}, {230, 120, 40}, {120, 120, 130}};
    Canvas c(size * count, size);
    for (int f = 0; f < count; ++f) {
        c.roundedRect(f * size + 4.f, 4, size - 8.f, size - 8.f, 10, colours[f]);
        c.ring(f * size + size / 2.f, size / 2.f, size / 2.f - 6, 2, shade(colours[f], 0.6f));
        digit(c, f * size + 23, 17, f + 1, 6, {255, 255, 255});
    }
    return c;
}

// A white dot whose alpha falls off from the centre: the particle image of the game's effects.
Canvas particle() {
    const int size = 32;
    Canvas c(size, size, {255, 255, 255, 0});
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x + 0.5f - size / 2.f, y + 0.5f - size / 2.f) / (size / 2.f);
            float a = std::clamp(1 - d, 0.f, 1.f);
            c.blend(x, y, {255, 255, 255, static_cast<uint8_t>(std::lround(255 * a * a))});
        }
    return c;
}

struct RoomLook {
    Rgba wall, floor;
    int doorX;    // left edge of the door
    int windowX;  // left edge of the window
};

Canvas room(int number, const RoomLook& look) {
    const int w = 570, h = 360, floorY = 280;
    Canvas c(w, h);
    c.verticalGradient(0, 0, w, floorY, shade(look.wall, 1.1f), shade(look.wall, 0.9f));
    c.verticalGradient(0, floorY, w, h - floorY, look.floor, shade(look.floor, 0.7f));
    c.rect(0, floorY - 6, w, 6, shade(look.wall, 0.6f));  // skirting board

    // Door: frame, panel, knob.
    const int dx = look.doorX, dw = 90, dh = 170, dy = floorY - dh;
    c.rect(dx - 6, dy - 6, dw + 12, dh + 6, shade(look.wall, 0.45f));
    c.rect(dx, dy, dw, dh, {120, 80, 45});
    c.frame(dx + 10, dy + 12, dw - 20, 60, 3, {95, 60, 35});
    c.frame(dx + 10, dy + 88, dw - 20, 70, 3, {95, 60, 35});
    c.circle(static_cast<float>(dx + dw - 14), static_cast<float>(dy + dh / 2 + 5), 5, {230, 200, 90});

    // Window: sky, cross bars, frame, sill.
    const int wx = look.windowX, wy = 60, ww = 130, wh = 100;
    c.verticalGradient(wx, wy, ww, wh, {120, 180, 240}, {200, 230, 250});
    c.rect(wx + ww / 2 - 3, wy, 6, wh, {245, 245, 240});
    c.rect(wx, wy + wh / 2 - 3, ww, 6, {245, 245, 240});
    c.frame(wx - 6, wy - 6, ww + 12, wh + 12, 6, {245, 245, 240});
    c.rect(wx - 12, wy + wh + 6, ww + 24, 8, shade(look.wall, 0.5f));

    // The room's number in dots, top left.
    c.dots(20.f + 9.f * (number - 1), 20, number, 6, 6, {255, 255, 255, 220});
    return c;
}

Canvas key() {
    Canvas c(40, 40);
    const Rgba gold{225, 180, 50}, dark{150, 110, 20};
    c.ring(12, 20, 9, 4, gold);
    c.rect(20, 18, 17, 5, gold);
    c.rect(28, 23, 3, 6, gold);
    c.rect(33, 23, 3, 8, gold);
    c.ring(12, 20, 9.5f, 1, dark);
    return c;
}

Canvas button(bool pressed) {
    Canvas c(100, 40);
    const Rgba edge = pressed ? Rgba{20, 60, 110} : Rgba{30, 90, 160};
    c.roundedRect(0, 0, 100, 40, 10, edge);
    Rgba top = pressed ? Rgba{40, 100, 170} : Rgba{110, 180, 240};
    Rgba bottom = pressed ? Rgba{70, 140, 210} : Rgba{50, 120, 200};
    c.shape(
        0, 0, 100, 40,
        [](float x, float y) {
            float qx = std::clamp(x, 11.f, 89.f), qy = std::clamp(y, 11.f, 29.f);
            return (x - qx) * (x - qx) + (y - qy) * (y - qy) <= 8.f * 8.f;
        },
        top);
    // The gradient is laid over the face row by row, only where the face is.
    for (int y = 3; y < 37; ++y) {
        Rgba row = mix(top, bottom, (y - 3) / 33.f);
        for (int x = 3; x < 97; ++x) {
            float qx = std::clamp(x + 0.5f, 11.f, 89.f), qy = std::clamp(y + 0.5f, 11.f, 29.f);
            float d = std::hypot(x + 0.5f - qx, y + 0.5f - qy);
            if (d <= 7.5f) c.blend(x, y, row);
        }
    }
    int shift = pressed ? 1 : 0;
    c.roundedRect(30.f, 17.f + shift, 40, 6, 3, {255, 255, 255, 200});  // a label bar in place of text
    return c;
}

Canvas playerFace() {
    Canvas c(55, 55);
    c.circle(27.5f, 29, 24, {240, 200, 160});
    c.shape(0, 0, 55, 30,
            [](float x, float y) {  // hair: the top of the head
                float dx = x - 27.5f, dy = y - 29;
                return dx * dx + dy * dy <= 25.f * 25.f && y < 16 + 0.02f * dx * dx;
            },
            {90, 55, 30});
    c.circle(19, 27, 3.2f, {40, 40, 60});
    c.circle(36, 27, 3.2f, {40, 40, 60});
    c.shape(14, 34, 42, 46,
            [](float x, float y) {  // a smile: the part of a ring below its centre
                float dx = x - 27.5f, dy = y - 33;
                float d = dx * dx + dy * dy;
                return dy > 3 && d <= 10.f * 10.f && d >= 7.5f * 7.5f;
            },
            {170, 60, 60});
    return c;
}

// --- The HUD's buttons ---------------------------------------------------------------------------

// What each HUD button shows, drawn in white on a dark rounded tile of 28 content units. `s` is the
// file's resolution factor; `lit` is the pressed (or checked) state, a lighter tile.
enum class Glyph {
    Home,
    Settings,
    Back,
    Left,
    Right,
    Inventory,
    Album,
    Camera,
    Hints,
    SkipDialogue,
    SkipPuzzle
};

bool inTriangle(float px, float py, float ax, float ay, float bx, float by, float cx, float cy) {
    auto side = [](float x1, float y1, float x2, float y2, float x, float y) {
        return (x2 - x1) * (y - y1) - (y2 - y1) * (x - x1);
    };
    float d1 = side(ax, ay, bx, by, px, py), d2 = side(bx, by, cx, cy, px, py),
          d3 = side(cx, cy, ax, ay, px, py);
    bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

void triangle(Canvas& c, float ax, float ay, float bx, float by, float cx, float cy, Rgba colour) {
    int x0 = static_cast<int>(std::min({ax, bx, cx})) - 1, y0 = static_cast<int>(std::min({ay, by, cy})) - 1;
    int x1 = static_cast<int>(std::max({ax, bx, cx})) + 2, y1 = static_cast<int>(std::max({ay, by, cy})) + 2;
    c.shape(
        x0, y0, x1, y1, [=](float x, float y) { return inTriangle(x, y, ax, ay, bx, by, cx, cy); }, colour);
}

Canvas hudButton(Glyph glyph, int s, bool lit) {
    const float u = static_cast<float>(s);
    const int size = 28 * s;
    Canvas c(size, size);
    c.roundedRect(0, 0, 28 * u, 28 * u, 6 * u, lit ? Rgba{200, 210, 230, 235} : Rgba{225, 230, 240, 220});
    c.roundedRect(1.5f * u, 1.5f * u, 25 * u, 25 * u, 5 * u,
                  lit ? Rgba{70, 100, 150, 235} : Rgba{30, 40, 60, 220});
    const Rgba w{255, 255, 255};
    auto chevron = [&](float dir) {  // dir -1 points left, 1 right
        float tip = 14 * u + dir * 5 * u, back = 14 * u - dir * 4 * u;
        triangle(c, tip, 14 * u, back, 6 * u, back, 22 * u, w);
        triangle(c, tip - dir * 4 * u, 14 * u, back - dir * 0.5f * u, 10 * u, back - dir * 0.5f * u, 18 * u,
                 lit ? Rgba{70, 100, 150} : Rgba{30, 40, 60});
    };
    switch (glyph) {
        case Glyph::Home:
            triangle(c, 14 * u, 6 * u, 5 * u, 14 * u, 23 * u, 14 * u, w);
            c.rect(static_cast<int>(8 * u), static_cast<int>(14 * u), static_cast<int>(12 * u),
                   static_cast<int>(8 * u), w);
            break;
        case Glyph::Settings:
            c.shape(
                0, 0, size, size,
                [=](float x, float y) {
                    float dx = x - 14 * u, dy = y - 14 * u, r = std::hypot(dx, dy) / u;
                    float teeth = std::cos(8 * std::atan2(dy, dx)) > 0.2f ? 8.5f : 6.5f;
                    return r <= teeth && r >= 3;
                },
                w);
            break;
        case Glyph::Back:
            triangle(c, 5 * u, 12 * u, 12 * u, 6 * u, 12 * u, 18 * u, w);
            c.rect(static_cast<int>(11 * u), static_cast<int>(10 * u), static_cast<int>(8 * u),
                   static_cast<int>(4 * u), w);
            c.ring(19 * u, 16 * u, 6 * u, 4 * u, w);
            c.rect(static_cast<int>(9 * u), static_cast<int>(16 * u), static_cast<int>(10 * u),
                   static_cast<int>(8 * u), lit ? Rgba{70, 100, 150} : Rgba{30, 40, 60});
            break;
        case Glyph::Left:
            chevron(-1);
            break;
        case Glyph::Right:
            chevron(1);
            break;
        case Glyph::Inventory:
            c.ring(14 * u, 10 * u, 4.5f * u, 1.6f * u, w);
            c.roundedRect(6 * u, 10 * u, 16 * u, 13 * u, 3 * u, w);
            break;
        case Glyph::Album:
            c.rect(static_cast<int>(5 * u), static_cast<int>(7 * u), static_cast<int>(8 * u),
                   static_cast<int>(14 * u), w);
            c.rect(static_cast<int>(15 * u), static_cast<int>(7 * u), static_cast<int>(8 * u),
                   static_cast<int>(14 * u), w);
            break;
        case Glyph::Camera:
            c.roundedRect(4 * u, 9 * u, 20 * u, 13 * u, 2 * u, w);
            c.rect(static_cast<int>(10 * u), static_cast<int>(6 * u), static_cast<int>(8 * u),
                   static_cast<int>(4 * u), w);
            c.circle(14 * u, 15.5f * u, 4.5f * u, lit ? Rgba{70, 100, 150} : Rgba{30, 40, 60});
            c.circle(14 * u, 15.5f * u, 2.5f * u, w);
            break;
        case Glyph::Hints:
            c.circle(14 * u, 11 * u, 6 * u, {255, 230, 120});
            c.rect(static_cast<int>(11 * u), static_cast<int>(17 * u), static_cast<int>(6 * u),
                   static_cast<int>(5 * u), w);
            break;
        case Glyph::SkipDialogue:
            triangle(c, 5 * u, 7 * u, 5 * u, 21 * u, 14 * u, 14 * u, w);
            triangle(c, 14 * u, 7 * u, 14 * u, 21 * u, 23 * u, 14 * u, w);
            break;
        case Glyph::SkipPuzzle:
            triangle(c, 5 * u, 7 * u, 5 * u, 21 * u, 12 * u, 14 * u, w);
            triangle(c, 12 * u, 7 * u, 12 * u, 21 * u, 19 * u, 14 * u, w);
            c.rect(static_cast<int>(20 * u), static_cast<int>(7 * u), static_cast<int>(3 * u),
                   static_cast<int>(14 * u), w);
            break;
    }
    return c;
}

// A speech bubble of 64 by 24 content units pointing at its button on the left or the right, three
// dots in place of words.
Canvas tooltip(int s, bool pointsLeft) {
    const float u = static_cast<float>(s);
    Canvas c(64 * s, 24 * s);
    const Rgba paper{255, 250, 220, 240}, ink{60, 50, 30};
    c.roundedRect(6 * u, 2 * u, 56 * u, 20 * u, 6 * u, paper);
    if (pointsLeft)
        triangle(c, 0, 12 * u, 7 * u, 7 * u, 7 * u, 17 * u, paper);
    else
        triangle(c, 64 * u, 12 * u, 57 * u, 7 * u, 57 * u, 17 * u, paper);
    c.dots(34 * u, 12 * u, 3, 2.5f * u, 3 * u, ink);
    return c;
}

// The shopkeeper: an older face with grey hair at the sides, spectacles and a beard.
Canvas shopkeeperFace() {
    Canvas c(55, 55);
    c.circle(27.5f, 27, 23, {225, 180, 145});
    c.shape(0, 0, 55, 55,
            [](float x, float y) {  // the beard: the lower half of the head, below the mouth line
                float dx = x - 27.5f, dy = y - 27;
                return dx * dx + dy * dy <= 24.f * 24.f && dy > 8 - 0.01f * dx * dx;
            },
            {200, 200, 205});
    for (float side : {6.f, 49.f}) c.circle(side, 22, 5, {200, 200, 205});  // hair over the ears
    const Rgba frame{50, 40, 30};
    c.ring(19, 24, 5, 1.2f, frame);
    c.ring(36, 24, 5, 1.2f, frame);
    c.rect(24, 23, 7, 2, frame);
    c.circle(19, 24, 1.8f, {40, 40, 60});
    c.circle(36, 24, 1.8f, {40, 40, 60});
    c.rect(22, 37, 11, 3, {150, 70, 60});  // the mouth in the beard
    return c;
}

// The inventory bar: a dark rounded strip with six lighter wells for the icons, whose centres lie at
// the bar's own slot offsets from its middle.
Canvas inventoryBar() {
    const int w = 350, h = 70;
    Canvas c(w, h);
    c.roundedRect(0, 0, w, h, 14, {40, 36, 48, 235});
    c.roundedRect(2, 2, w - 4.f, 3, 1.5f, {255, 255, 255, 40});
    for (float x : {-112.f, -68.f, -23.f, 21.f, 66.f, 111.f})
        c.roundedRect(w / 2.f + x - 20, h / 2.f - 20, 40, 40, 6, {70, 64, 84, 255});
    return c;
}

// A page button of the bar: an arrow pointing `right` or left, pale when lit.
Canvas barButton(bool right, bool lit) {
    const int w = 28, h = 40;
    Canvas c(w, h);
    c.roundedRect(0, 0, w, h, 6, lit ? Rgba{235, 200, 90} : Rgba{80, 74, 96});
    float tip = right ? w - 7.f : 7.f, back = right ? 9.f : w - 9.f;
    triangle(c, tip, h / 2.f, back, 10, back, h - 10.f, lit ? Rgba{60, 40, 10} : Rgba{150, 144, 165});
    return c;
}

// The selected icon's highlight: a bright ring that leaves the icon itself uncovered.
Canvas itemHighlight() {
    Canvas c(37, 37);
    c.ring(18.5f, 18.5f, 18, 3, {255, 220, 90});
    return c;
}

// The combine switch, drawn upright (the bar turns it on its side): two rings that overlap, joined
// when it is on.
Canvas combineSwitch(bool on) {
    const int w = 29, h = 40;
    Canvas c(w, h);
    c.roundedRect(0, 0, w, h, 6, on ? Rgba{90, 170, 110} : Rgba{80, 74, 96});
    Rgba ink = on ? Rgba{255, 255, 255} : Rgba{150, 144, 165};
    c.ring(w / 2.f, 14, 8, 2.5f, ink);
    c.ring(w / 2.f, on ? 24.f : 27.f, 8, 2.5f, ink);
    return c;
}

// --- The hint screens -----------------------------------------------------------------------------

// A thick straight stroke with round ends.
void stroke(Canvas& c, float ax, float ay, float bx, float by, float width, Rgba colour) {
    const float r = width / 2;
    int x0 = static_cast<int>(std::min(ax, bx) - r) - 1, y0 = static_cast<int>(std::min(ay, by) - r) - 1;
    int x1 = static_cast<int>(std::max(ax, bx) + r) + 2, y1 = static_cast<int>(std::max(ay, by) + r) + 2;
    c.shape(
        x0, y0, x1, y1,
        [=](float x, float y) {
            float dx = bx - ax, dy = by - ay, len = dx * dx + dy * dy;
            float t = len > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / len, 0.f, 1.f) : 0;
            float qx = ax + t * dx - x, qy = ay + t * dy - y;
            return qx * qx + qy * qy <= r * r;
        },
        colour);
}

// The mark of a solved puzzle or a step done: a white tick on a green disc.
Canvas hintTick(int s) {
    const float u = static_cast<float>(s);
    Canvas c(28 * s, 28 * s);
    c.circle(14 * u, 14 * u, 13.5f * u, {60, 160, 80});
    c.ring(14 * u, 14 * u, 13 * u, u, {30, 100, 50});
    stroke(c, 7.5f * u, 14.5f * u, 12 * u, 19.5f * u, 3 * u, {255, 255, 255});
    stroke(c, 12 * u, 19.5f * u, 21 * u, 9 * u, 3 * u, {255, 255, 255});
    return c;
}

// A page or step arrow pointing left or right, brighter while pressed.
Canvas hintArrow(bool right, bool lit) {
    const int w = 56, h = 96;
    Canvas c(w, h);
    c.roundedRect(0, 0, w, h, 12, lit ? Rgba{90, 110, 160} : Rgba{55, 68, 100});
    Rgba ink = lit ? Rgba{255, 240, 190} : Rgba{230, 225, 200};
    if (right)
        triangle(c, 16, 22, 42, 48, 16, 74, ink);
    else
        triangle(c, 40, 22, 14, 48, 40, 74, ink);
    return c;
}

// The plain button behind a text label of the hint screens.
Canvas hintButton(bool lit) {
    Canvas c(200, 64);
    c.roundedRect(0, 0, 200, 64, 16, lit ? Rgba{80, 100, 150} : Rgba{50, 62, 96});
    c.roundedRect(4, 4, 192, 56, 13, lit ? Rgba{110, 135, 190} : Rgba{70, 86, 130});
    return c;
}

// The popup's close button: a cross in a disc.
Canvas hintClose(bool lit) {
    Canvas c(56, 56);
    c.circle(28, 28, 27, lit ? Rgba{190, 80, 70} : Rgba{150, 60, 55});
    stroke(c, 18, 18, 38, 38, 6, {255, 255, 255});
    stroke(c, 38, 18, 18, 38, 6, {255, 255, 255});
    return c;
}

// The badge behind a hint button's count of steps done.
Canvas hintNumberBox() {
    Canvas c(68, 36);
    c.roundedRect(0, 0, 68, 36, 10, {240, 200, 80});
    c.roundedRect(3, 3, 62, 30, 8, {200, 150, 40});
    return c;
}

// A puzzle's preview: a scene of its own colour with its number, so that a wrong preview shows.
Canvas puzzlePreview(int number) {
    const int w = 220, h = 160;
    const Rgba skies[] = {{90, 80, 110}, {110, 70, 50}, {60, 100, 90}, {120, 110, 60}};
    const Rgba sky = skies[(number - 1) % 4];
    Canvas c(w, h);
    c.verticalGradient(0, 0, w, h, shade(sky, 1.3f), shade(sky, 0.7f));
    c.rect(0, 118, w, h - 118, shade(sky, 0.5f));
    c.circle(170, 40, 18, {250, 230, 160});
    digit(c, 20, 20, number % 10, 12, {255, 255, 255});
    return c;
}

// --- The polaroid ---------------------------------------------------------------------------------

// The polaroid's buttons: a white glyph on a dark disc of 128 pixels, one look per action.
Canvas polaroidButton(const std::string& name) {
    Canvas c(128, 128);
    const Rgba white{255, 255, 255, 255}, tile{40, 40, 48, 235};
    c.circle(64, 64, 62, tile);
    const float w = 12;
    if (name == "delete" || name == "close") {
        stroke(c, 40, 40, 88, 88, w, white), stroke(c, 88, 40, 40, 88, w, white);
    } else if (name == "edit") {  // a pencil
        stroke(c, 44, 84, 84, 44, 2 * w, white);
        triangle(c, 30, 98, 36, 76, 52, 92, white);
    } else if (name == "popout") {  // a corner arrow out of a box
        c.frame(32, 48, 48, 48, 8, white);
        stroke(c, 60, 68, 94, 34, w, white);
        triangle(c, 100, 28, 72, 32, 96, 56, white);
    } else if (name == "clear") {  // an eraser's sweep
        c.ring(64, 64, 34, w, white);
        stroke(c, 44, 44, 84, 84, w, white);
    } else if (name == "export") {  // an arrow down into a tray
        stroke(c, 64, 28, 64, 76, w, white);
        triangle(c, 42, 66, 86, 66, 64, 92, white);
        stroke(c, 34, 100, 94, 100, w, white);
    } else if (name == "focus") {  // a target
        c.ring(64, 64, 38, 10, white);
        c.circle(64, 64, 12, white);
    } else if (name == "resize") {  // a diagonal double arrow
        stroke(c, 44, 84, 84, 44, w, white);
        triangle(c, 96, 32, 70, 36, 92, 58, white);
        triangle(c, 32, 96, 58, 92, 36, 70, white);
    } else if (name == "rotate") {  // an open ring with an arrow head
        c.ring(64, 64, 36, w, white);
        c.rect(64, 20, 44, 44, tile);
        triangle(c, 62, 14, 62, 50, 88, 32, white);
    } else if (name == "move") {  // four arrows
        stroke(c, 64, 30, 64, 98, w, white), stroke(c, 30, 64, 98, 64, w, white);
        triangle(c, 64, 16, 50, 36, 78, 36, white), triangle(c, 64, 112, 50, 92, 78, 92, white);
        triangle(c, 16, 64, 36, 50, 36, 78, white), triangle(c, 112, 64, 92, 50, 92, 78, white);
    } else if (name == "locked") {  // a padlock
        c.ring(64, 52, 22, 9, white);
        c.roundedRect(36, 56, 56, 42, 6, white);
    } else if (name == "palette") {  // the brush colours
        const Rgba colours[] = {{255, 0, 0}, {46, 204, 112}, {41, 128, 186}, {242, 196, 15}, {156, 89, 181}};
        for (int i = 0; i < 5; ++i) {
            const float a = static_cast<float>(i) * 2 * 3.14159265f / 5;
            c.circle(64 + 28 * std::sin(a), 64 - 28 * std::cos(a), 13, colours[i]);
        }
    } else if (name == "brushSize") {  // dots of growing size
        c.circle(34, 64, 6, white), c.circle(60, 64, 10, white), c.circle(92, 64, 16, white);
    }
    return c;
}

// The frame of a polaroid print: warm white paper with a faint edge, stretched over the print.
Canvas polaroidFrame() {
    Canvas c(204, 270, {250, 248, 240, 255});
    c.frame(0, 0, 204, 270, 2, {215, 210, 198, 255});
    return c;
}

// --- The filmstrip album -------------------------------------------------------------------------

// The album's filter: a warm wash that darkens towards the corners, mostly see-through.
Canvas albumFilter() {
    const int w = 480, h = 320;
    Canvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float dx = (x - w / 2.f) / (w / 2.f), dy = (y - h / 2.f) / (h / 2.f);
            const float edge = std::clamp((dx * dx + dy * dy - 0.45f) / 1.6f, 0.f, 1.f);
            c.blend(x, y, {120, 80, 30, static_cast<uint8_t>(24 + 110 * edge)});
        }
    return c;
}

// The white paper border laid around a photograph at 1.05 times its size: the photo shows through
// the middle.
Canvas albumBorder() {
    Canvas c(480, 320);
    c.frame(0, 0, 480, 320, 10, {250, 247, 238});
    c.frame(10, 10, 460, 300, 1, {200, 192, 176});
    return c;
}

Canvas albumButton(bool lit) {
    Canvas c(64, 48);
    c.roundedRect(0, 0, 64, 48, 10, lit ? Rgba{120, 92, 50} : Rgba{70, 58, 44});
    c.roundedRect(2, 2, 60, 44, 8, lit ? Rgba{160, 122, 64} : Rgba{98, 80, 58});
    return c;
}

// --- Writing ------------------------------------------------------------------------------------

struct Writer {
    fs::path root;
    toolsupport::Tally tally{};

    void save(const std::string& relative, const Canvas& canvas) {
        fs::path target = root / relative;
        std::error_code ec;
        fs::create_directories(target.parent_path(), ec);
        fs::path temp = toolsupport::temporaryFor(target);

        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba*>(canvas.data()),
                                                                  canvas.width(), canvas.height(), 32,
                                                                  canvas.width() * 4, SDL_PIXELFORMAT_RGBA32);
        bool jpeg = target.extension() == ".jpg";
        int rc = -1;
        if (surface) {
            rc = jpeg ? IMG_SaveJPG(surface, temp.c_str(), 90) : IMG_SavePNG(surface, temp.c_str());
            SDL_FreeSurface(surface);
        }
        if (rc != 0) {
            std::cerr << "makeassets: cannot write " << target.string() << ": " << SDL_GetError() << "\n";
            fs::remove(temp, ec);
            ++tally.failed;
            return;
        }
        tally.count(toolsupport::settle(target, temp, "makeassets"));
    }

    // Lossless, so the bytes depend only on the pixels and the libwebp version.
    void saveWebp(const std::string& relative, const Canvas& canvas) {
        fs::path target = root / relative;
        uint8_t* bytes = nullptr;
        size_t size = WebPEncodeLosslessRGBA(reinterpret_cast<const uint8_t*>(canvas.data()), canvas.width(),
                                             canvas.height(), canvas.width() * 4, &bytes);
        std::string encoded = size ? std::string(reinterpret_cast<const char*>(bytes), size) : std::string();
        WebPFree(bytes);
        if (encoded.empty()) {
            std::cerr << "makeassets: cannot write " << target.string() << "\n";
            ++tally.failed;
            return;
        }
        tally.count(toolsupport::writeIfChanged(target, encoded, "makeassets"));
    }
};

}  // namespace

int main(int argc, char** argv) {
    auto usable = [](const char* arg) { return arg[0] != '\0' && arg[0] != '-'; };
    if (argc < 2 || argc > 3 || !usable(argv[1]) || (argc == 3 && !usable(argv[2]))) {
        std::cerr << "usage: makeassets OUTDIR [FRAMEWORKDIR]\n"
                     "  draws the placeholder images into OUTDIR/images/{demo,sample,faces,inventory} and "
                     "OUTDIR/effects,\n"
                     "  and the HUD's buttons into FRAMEWORKDIR/scenes/hud/images when it is given\n";
        return 2;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    Writer out{argv[1]};

    out.save("images/demo/checker.png", checker(1, {220, 40, 40}));
    out.save("images/demo/checker@2x.png", checker(2, {40, 170, 60}));
    out.save("images/demo/checker@4x.png", checker(4, {40, 90, 220}));
    out.save("images/demo/photo.jpg", photo());
    out.save("images/demo/sheet.png", sheet());
    out.save("effects/particle.png", particle());
    out.saveWebp("images/demo/checker.webp", checker(1, {240, 160, 30}));

    const RoomLook rooms[] = {
        {{214, 190, 150}, {120, 85, 60}, 400, 80},
        {{120, 150, 200}, {80, 80, 95}, 70, 330},
        {{130, 180, 120}, {110, 95, 70}, 240, 40},
        {{170, 130, 190}, {90, 70, 90}, 430, 220},
    };
    for (int i = 0; i < 4; ++i)
        out.save("images/sample/room" + std::to_string(i + 1) + ".png", room(i + 1, rooms[i]));
    // The rooms also ship as WebP twins of the same pixels, which the game draws in their place.
    for (int i = 0; i < 4; ++i)
        out.saveWebp("images/sample/room" + std::to_string(i + 1) + ".webp", room(i + 1, rooms[i]));
    out.save("images/sample/key.png", key());
    out.save("images/sample/button.png", button(false));
    out.save("images/sample/button_pressed.png", button(true));
    out.save("images/faces/player.png", playerFace());
    out.save("images/faces/shopkeeper.png", shopkeeperFace());
    out.save("images/inventory/icons.png", inventoryIcons());
    out.save("images/hud/inventory/bar.png", inventoryBar());
    out.save("images/hud/inventory/itemHighlight.png", itemHighlight());
    for (bool lit : {false, true}) {
        const std::string state = lit ? "highlighted" : "default";
        out.save("images/inventory/buttons/next-" + state + ".png", barButton(true, lit));
        out.save("images/inventory/buttons/previous-" + state + ".png", barButton(false, lit));
        out.save("images/inventory/buttons/combineItems-" + state + ".png", combineSwitch(lit));
    }

    // The hint screens: the badge and the previews of the sample's puzzles (by their place in
    // "puzzles.dat") in the game's layouts, the screens' own pictures in the framework's.
    out.save("layouts/frontEnd/hints/numberBox.png", hintNumberBox());
    for (int n = 1; n <= 3; ++n)
        out.save("layouts/frontEnd/hints/puzzles/default/" + std::to_string(n) + ".jpg", puzzlePreview(n));

    // The polaroid of the photo deck, in the sample's deck layout folder.
    for (const char* name : {"delete", "edit", "popout", "clear", "export", "focus", "resize", "rotate",
                             "move", "locked", "close", "palette", "brushSize"})
        out.save(std::string("layouts/photoDeck/button-") + name + "-default.png", polaroidButton(name));
    out.save("layouts/photoDeck/polaroidBack.png", polaroidFrame());
    // The filmstrip album: the game's filter and border for shared pictures and the fly-in, and the
    // framework album's own filter, border and buttons.
    out.save("layouts/photoAlbum/filter.png", albumFilter());
    out.save("layouts/photoAlbum/border.png", albumBorder());

    if (argc == 3) {
        for (const char* screen : {"hints", "hintsPopup"}) {
            Writer own{fs::path(argv[2]) / "scenes/frontend" / screen / "images"};
            own.save("tick.png", hintTick(1));
            own.save("tick@2x.png", hintTick(2));
            for (bool lit : {false, true}) {
                const std::string state = lit ? "_over.png" : ".png";
                own.save("arrowLeft" + state, hintArrow(false, lit));
                own.save("arrowRight" + state, hintArrow(true, lit));
                own.save("button" + state, hintButton(lit));
                if (std::string(screen) == "hintsPopup") own.save("close" + state, hintClose(lit));
            }
            out.tally.add(own.tally);
        }
        Writer album{fs::path(argv[2]) / "scenes/photoAlbum/images"};
        album.save("filter.png", albumFilter());
        album.save("border.png", albumBorder());
        album.save("button.png", albumButton(false));
        album.save("button_over.png", albumButton(true));
        out.tally.add(album.tally);
        Writer hud{fs::path(argv[2]) / "scenes/hud/images"};
        const std::pair<const char*, Glyph> buttons[] = {
            {"home", Glyph::Home},
            {"settings", Glyph::Settings},
            {"back", Glyph::Back},
            {"left", Glyph::Left},
            {"right", Glyph::Right},
            {"inventory", Glyph::Inventory},
            {"photoAlbum", Glyph::Album},
            {"camera", Glyph::Camera},
            {"hints", Glyph::Hints},
            {"skipDialogue", Glyph::SkipDialogue},
            {"skipPuzzle", Glyph::SkipPuzzle},
        };
        for (int scale : {1, 2}) {
            const std::string suffix = scale == 1 ? ".png" : "@2x.png";
            for (const auto& [name, glyph] : buttons) {
                hud.save(std::string(name) + suffix, hudButton(glyph, scale, false));
                hud.save(std::string(name) + "_lit" + suffix, hudButton(glyph, scale, true));
            }
            hud.save("tooltipLeft" + suffix, tooltip(scale, true));
            hud.save("tooltipRight" + suffix, tooltip(scale, false));
        }
        out.tally.add(hud.tally);
    }

    IMG_Quit();
    const toolsupport::Tally& tally = out.tally;
    std::cout << "makeassets: " << tally.written << " written, " << tally.unchanged << " unchanged";
    if (tally.failed) std::cout << ", " << tally.failed << " failed";
    std::cout << " in " << out.root.string() << "\n";
    return tally.failed ? 1 : 0;
}
