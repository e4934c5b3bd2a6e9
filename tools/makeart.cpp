// Draws the game's pictures from their descriptions (tools/art/**/*.json), so the repository holds no
// image files: each room, element, face and item icon is a list of simple shapes.
// Usage: makeart ARTDIR CONTENTDIR [--cache FILE]
//
// Every picture is drawn at 1x, @2x and @4x from the same 1x coordinates. Shapes are anti-aliased
// by sampling the pixels along their edges 4 by 4 times. The output depends only on the
// descriptions, this file and the system font: the same bytes every run. A file whose bytes would
// not change is left alone, and new files are renamed into place. With --cache, a picture whose
// description and files are as the last run left them is not drawn again, so that a build after
// an edit to one room redraws that room alone.
//
// A description that cannot be drawn (bad JSON, an unknown shape, a bad colour) stops the tool
// before it writes anything, with a message naming the file and the entry: a broken description
// must fail the build, not leave a picture silently missing.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "description.h"
#include "file_output.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Changing how anything is drawn changes this, so that the cache lets nothing old stand.
constexpr const char* kDrawingVersion = "makeart 1";
constexpr const char* kIconSheet = "images/inventory/icons.png";
// The build runs beside other work: a few threads, not every core.
constexpr size_t kThreads = 4;
// The largest picture: its @4x is drawn in floats (16 bytes a pixel), several at once.
constexpr int kIconSize = 64, kIconColumns = 16, kMaxIconFrame = 512, kMaxSide = 2048, kMaxArea = 2048 * 1024;
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const int kScales[] = {1, 2, 4};

struct Colour {
    float r = 0, g = 0, b = 0, a = 1;  // straight alpha, 0..1
};

enum class Kind { Rect, Ellipse, Polygon, Line, Text, Light, Shade };

struct Shape {
    Kind kind = Kind::Rect;
    std::vector<float> box;                    // the shape's numbers, as its kind reads them
    std::vector<std::array<float, 2>> points;  // a polygon's corners
    std::optional<Colour> fill, to, outline;
    Colour colour{1, 1, 1, 1};
    float radius = 0, line = 1, width = 1, size = 16, strength = 0.5f;
    bool bold = false;
    std::string text, from = "top";
};

// One picture to draw: a file of its own, or a frame of the icon sheet.
struct Picture {
    std::string file, where;  // where it was described, for messages
    std::string path;         // the output, content-relative (empty for an icon)
    int width = 0, height = 0, frame = 0;
    std::optional<Colour> background;
    std::vector<Shape> shapes;
    std::string source;  // the entry as read, for the cache's fingerprint
};

// The rows the game declares for its icon sheet: the content's data/imagesheets.dat names the
// sheet's frame count, and the game refuses a sheet that holds fewer frames than it declares, so the
// sheet is drawn at least that tall (every icon out of sight otherwise). 0 when nothing is declared.
int declaredIconRows(const fs::path& contentDir) {
    std::error_code ec;
    const fs::path data = contentDir / "data/imagesheets.dat";
    if (!fs::exists(data, ec)) return 0;
    const json sheets = json::parse(toolsupport::readAll(data), nullptr, false);
    int frames = 0;
    if (sheets.is_object())
        for (const auto& [branch, entries] : sheets.items()) {
            if (!entries.is_object()) continue;
            for (const auto& [name, sheet] : entries.items()) {
                const json path = sheet.is_object() ? sheet.value("path", json()) : json();
                if (!path.is_string() || "images/" + path.get<std::string>() != kIconSheet) continue;
                const json count = sheet.value("numFrames", json());
                if (count.is_number_integer()) frames = std::max(frames, count.get<int>());
            }
        }
    frames = std::clamp(frames, 0, kMaxIconFrame);
    return (frames + kIconColumns - 1) / kIconColumns;
}

// --- Reading the descriptions -------------------------------------------------------------------

class Reader {
  public:
    Reader(std::string file, std::vector<toolsupport::DescriptionError>& errors)
        : file_(std::move(file)), errors_(errors) {}

    void fail(const std::string& where, const std::string& what) { errors_.push_back({file_, where, what}); }

    std::optional<Colour> colour(const json& v, const std::string& where, const char* key) {
        auto bad = [&]() -> std::optional<Colour> {
            fail(where,
                 std::string("\"") + key + "\" is not a colour \"#rrggbb\" or \"#rrggbbaa\": " + v.dump());
            return std::nullopt;
        };
        if (!v.is_string()) return bad();
        const std::string& s = v.get_ref<const std::string&>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return bad();
        float channels[4] = {1, 1, 1, 1};
        for (size_t i = 1, c = 0; i < s.size(); i += 2, ++c) {
            int value = 0;
            for (size_t k = i; k < i + 2; ++k) {
                char ch = static_cast<char>(std::tolower(static_cast<unsigned char>(s[k])));
                int digit = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : -1;
                if (digit < 0) return bad();
                value = value * 16 + digit;
            }
            channels[c] = static_cast<float>(value) / 255.f;
        }
        return Colour{channels[0], channels[1], channels[2], channels[3]};
    }

    // An optional colour member; a present but bad one is an error (`ok` turns false).
    std::optional<Colour> optionalColour(const json& entry, const char* key, const std::string& where,
                                         bool& ok) {
        auto it = entry.find(key);
        if (it == entry.end() || it->is_null()) return std::nullopt;
        auto c = colour(*it, where, key);
        if (!c) ok = false;
        return c;
    }

    std::optional<float> number(const json& entry, const char* key, const std::string& where, bool& ok,
                                float lowest, std::optional<float> otherwise) {
        auto it = entry.find(key);
        if (it == entry.end()) {
            if (!otherwise) fail(where, std::string("needs \"") + key + "\"");
            ok = ok && otherwise.has_value();
            return otherwise;
        }
        if (!it->is_number() || it->get<double>() < lowest) {
            fail(where, std::string("\"") + key + "\" must be a number of at least " + trimmed(lowest) +
                            ": " + it->dump());
            ok = false;
            return std::nullopt;
        }
        return it->get<float>();
    }

    bool numbers(const json& v, size_t count, const std::string& where, const char* key,
                 std::vector<float>& out) {
        if (!v.is_array() || v.size() != count ||
            !std::all_of(v.begin(), v.end(), [](const json& n) { return n.is_number(); })) {
            fail(where,
                 std::string("\"") + key + "\" must be " + std::to_string(count) + " numbers: " + v.dump());
            return false;
        }
        for (const auto& n : v) out.push_back(n.get<float>());
        return true;
    }

    std::optional<Shape> shape(const json& entry, const std::string& where) {
        if (!entry.is_object()) {
            fail(where, "a shape must be a JSON object: " + entry.dump());
            return std::nullopt;
        }
        // "line" names a shape when it holds the ends, and an outline's width when it is a number.
        static const std::pair<const char*, Kind> kinds[] = {
            {"rect", Kind::Rect},  {"ellipse", Kind::Ellipse}, {"polygon", Kind::Polygon},
            {"line", Kind::Line},  {"text", Kind::Text},       {"light", Kind::Light},
            {"shade", Kind::Shade}};
        std::vector<std::pair<const char*, Kind>> found;
        for (const auto& [key, kind] : kinds) {
            auto it = entry.find(key);
            if (it != entry.end() && (kind != Kind::Line || it->is_array())) found.emplace_back(key, kind);
        }
        if (found.size() != 1) {
            std::string keys;
            for (const auto& [key, value] : entry.items())
                keys += (keys.empty() ? "\"" : ", \"") + key + "\"";
            fail(where, found.empty() ? "unknown shape: an entry needs one of rect, ellipse, polygon, line, "
                                        "text, light, shade (it has " +
                                            (keys.empty() ? std::string("nothing") : keys) + ")"
                                      : "one entry names more than one shape (" + keys + ")");
            return std::nullopt;
        }
        Shape s;
        s.kind = found[0].second;
        const char* key = found[0].first;
        const std::string at = where + " (" + key + ")";
        const json& value = entry.at(key);
        bool ok = true;
        auto colourOf = [&](bool required, Colour otherwise) {
            const char* name = entry.contains("colour") ? "colour" : "color";
            auto it = entry.find(name);
            if (it == entry.end()) {
                if (required) fail(at, "needs a \"colour\"");
                ok = ok && !required;
                return otherwise;
            }
            auto c = colour(*it, at, name);
            ok = ok && c.has_value();
            return c.value_or(otherwise);
        };
        switch (s.kind) {
            case Kind::Rect:
            case Kind::Ellipse:
            case Kind::Polygon:
                if (s.kind == Kind::Polygon) {
                    if (!value.is_array() || value.size() < 3) {
                        fail(at, "a polygon needs three or more [x, y] corners: " + value.dump());
                        return std::nullopt;
                    }
                    for (const auto& p : value) {
                        std::vector<float> xy;
                        if (!numbers(p, 2, at, "polygon", xy)) return std::nullopt;
                        s.points.push_back({xy[0], xy[1]});
                    }
                } else if (!numbers(value, 4, at, key, s.box)) {
                    return std::nullopt;
                } else if (s.box[2] < 0 || s.box[3] < 0) {
                    fail(at, std::string("a ") + key + " cannot have a negative size: " + value.dump());
                    return std::nullopt;
                }
                s.fill = optionalColour(entry, "fill", at, ok);
                s.to = optionalColour(entry, "to", at, ok);
                s.outline = optionalColour(entry, "outline", at, ok);
                s.radius = number(entry, "radius", at, ok, 0, 0.f).value_or(0);
                s.line = number(entry, "line", at, ok, 0, 1.f).value_or(1);
                if (ok && !s.fill && !s.outline) {
                    fail(at, "draws nothing: give it a \"fill\" or an \"outline\"");
                    ok = false;
                }
                if (ok && s.to && !s.fill) {
                    fail(at, "a gradient (\"to\") needs the colour it starts from (\"fill\")");
                    ok = false;
                }
                break;
            case Kind::Line:
                if (!numbers(value, 4, at, key, s.box)) return std::nullopt;
                s.colour = colourOf(true, {});
                s.width = number(entry, "width", at, ok, 0, 1.f).value_or(1);
                break;
            case Kind::Text: {
                if (!value.is_string()) {
                    fail(at, "\"text\" must be a string: " + value.dump());
                    return std::nullopt;
                }
                s.text = value.get<std::string>();
                auto it = entry.find("at");
                if (it == entry.end()) {
                    fail(at, "needs \"at\": [cx, cy]");
                    return std::nullopt;
                }
                if (!numbers(*it, 2, at, "at", s.box)) return std::nullopt;
                s.size = number(entry, "size", at, ok, 1, std::nullopt).value_or(16);
                s.colour = colourOf(true, {});
                if (auto b = entry.find("bold"); b != entry.end()) {
                    if (!b->is_boolean()) {
                        fail(at, "\"bold\" must be true or false: " + b->dump());
                        ok = false;
                    } else {
                        s.bold = b->get<bool>();
                    }
                }
                break;
            }
            case Kind::Light:
                if (!numbers(value, 3, at, key, s.box)) return std::nullopt;
                s.colour = colourOf(false, {1, 1, 1, 1});
                s.strength = number(entry, "strength", at, ok, 0, 0.5f).value_or(0.5f);
                break;
            case Kind::Shade:
                if (!numbers(value, 4, at, key, s.box)) return std::nullopt;
                s.strength = number(entry, "strength", at, ok, 0, 0.5f).value_or(0.5f);
                if (auto f = entry.find("from"); f != entry.end()) {
                    static const char* const sides[] = {"top", "bottom", "left", "right"};
                    if (!f->is_string() ||
                        std::none_of(std::begin(sides), std::end(sides),
                                     [&](const char* side) { return f->get<std::string>() == side; })) {
                        fail(at, "\"from\" must be \"top\", \"bottom\", \"left\" or \"right\": " + f->dump());
                        ok = false;
                    } else {
                        s.from = f->get<std::string>();
                    }
                }
                break;
        }
        if (!ok) return std::nullopt;
        return s;
    }

    // The background and shapes common to pictures and icons; false when anything is wrong.
    bool body(const json& entry, const std::string& where, Picture& picture) {
        bool ok = true;
        picture.background = optionalColour(entry, "background", where, ok);
        auto shapes = entry.find("shapes");
        if (shapes == entry.end()) return ok;  // a plain background, or an empty frame
        if (!shapes->is_array()) {
            fail(where, "\"shapes\" must be a list");
            return false;
        }
        for (size_t i = 0; i < shapes->size(); ++i) {
            auto s = shape((*shapes)[i], where + ", shape " + std::to_string(i + 1));
            if (s)
                picture.shapes.push_back(std::move(*s));
            else
                ok = false;
        }
        return ok;
    }

    void read(const json& doc, std::vector<Picture>& images, std::vector<Picture>& icons) {
        if (!doc.is_object()) {
            fail("", "the description must be a JSON object with \"images\" and/or \"icons\"");
            return;
        }
        if (auto list = doc.find("images"); list != doc.end()) {
            if (!list->is_array()) fail("", "\"images\" must be a list");
            for (size_t i = 0; list->is_array() && i < list->size(); ++i) image((*list)[i], i, images);
        }
        if (auto list = doc.find("icons"); list != doc.end()) {
            if (!list->is_array()) fail("", "\"icons\" must be a list");
            for (size_t i = 0; list->is_array() && i < list->size(); ++i) icon((*list)[i], i, icons);
        }
    }

  private:
    static std::string trimmed(float v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    }

    void image(const json& entry, size_t index, std::vector<Picture>& out) {
        std::string where = "image " + std::to_string(index + 1);
        if (!entry.is_object()) return fail(where, "an image must be a JSON object");
        Picture p;
        p.file = file_;
        auto path = entry.find("path");
        if (path == entry.end() || !path->is_string()) return fail(where, "needs a \"path\" string");
        p.path = path->get<std::string>();
        where += " (" + p.path + ")";
        p.where = where;
        if (auto bad = toolsupport::checkOutputPath(p.path, {".png", ".jpg"})) return fail(where, *bad);
        std::vector<float> size;
        auto sz = entry.find("size");
        if (sz == entry.end()) return fail(where, "needs \"size\": [width, height]");
        if (!numbers(*sz, 2, where, "size", size)) return;
        if (size[0] < 1 || size[1] < 1 || size[0] > kMaxSide || size[1] > kMaxSide ||
            size[0] != std::floor(size[0]) || size[1] != std::floor(size[1]))
            return fail(where, "\"size\" must be whole numbers from 1 to " + std::to_string(kMaxSide) + ": " +
                                   sz->dump());
        p.width = static_cast<int>(size[0]), p.height = static_cast<int>(size[1]);
        if (p.width * p.height > kMaxArea)
            return fail(where, "\"size\" " + sz->dump() + " is larger than " + std::to_string(kMaxArea) +
                                   " pixels; draw it in parts");
        p.source = entry.dump();
        if (body(entry, where, p)) out.push_back(std::move(p));
    }

    void icon(const json& entry, size_t index, std::vector<Picture>& out) {
        std::string where = "icon " + std::to_string(index + 1);
        if (!entry.is_object()) return fail(where, "an icon must be a JSON object");
        auto frame = entry.find("frame");
        if (frame == entry.end() || !frame->is_number_integer() || frame->get<int64_t>() < 1 ||
            frame->get<int64_t>() > kMaxIconFrame)
            return fail(where, "needs a \"frame\" from 1 to " + std::to_string(kMaxIconFrame));
        Picture p;
        p.file = file_;
        p.frame = frame->get<int>();
        where += " (frame " + std::to_string(p.frame) + ")";
        p.where = where;
        p.width = p.height = kIconSize;
        p.source = entry.dump();
        if (body(entry, where, p)) out.push_back(std::move(p));
    }

    std::string file_;
    std::vector<toolsupport::DescriptionError>& errors_;
};

// --- Drawing ------------------------------------------------------------------------------------

// A premultiplied RGBA picture in floats, so that glows add and shades darken without banding.
class Canvas {
  public:
    Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h * 4, 0.f) {}
    int width() const { return w_; }
    int height() const { return h_; }

    void over(int x, int y, Colour c, float cover) {
        float a = c.a * std::min(cover, 1.f);
        if (a <= 0) return;
        float* p = at(x, y);
        p[0] = c.r * a + p[0] * (1 - a), p[1] = c.g * a + p[1] * (1 - a), p[2] = c.b * a + p[2] * (1 - a);
        p[3] = a + p[3] * (1 - a);
    }

    // Light added to what is there; on a transparent pixel the light itself shows.
    void add(int x, int y, Colour c, float amount) {
        float* p = at(x, y);
        p[3] = std::min(1.f, p[3] + amount * (1 - p[3]));
        for (int k = 0; k < 3; ++k) p[k] = std::min(p[3], p[k] + (&c.r)[k] * amount);
    }

    void darken(int x, int y, float factor) {
        float* p = at(x, y);
        for (int k = 0; k < 3; ++k) p[k] *= factor;
    }

    // 8-bit straight RGBA; a JPEG has no alpha, so `opaque` lays the picture over black.
    std::vector<uint8_t> bytes(bool opaque) const {
        std::vector<uint8_t> out(px_.size());
        auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255 + 0.5f); };
        for (size_t i = 0; i < px_.size(); i += 4) {
            float a = px_[i + 3];
            for (int k = 0; k < 3; ++k) out[i + k] = byte(opaque ? px_[i + k] : a > 0 ? px_[i + k] / a : 0);
            out[i + 3] = opaque ? 255 : byte(a);
        }
        return out;
    }

  private:
    float* at(int x, int y) { return px_.data() + (static_cast<size_t>(y) * w_ + x) * 4; }

    int w_, h_;
    std::vector<float> px_;
};

struct Box {
    int x0, y0, x1, y1;  // pixels, x1 and y1 excluded
};

// A plain square root: std::hypot's care for overflow costs a tenth of the drawing here, and no
// picture's distances come near overflowing a float.
inline float length(float x, float y) { return std::sqrt(x * x + y * y); }

// The pixels of the canvas that a shape's extent (with a margin for its soft edge) can touch. The
// extent is held to the canvas before it becomes whole pixels: a description may place a shape
// far outside its picture.
Box clip(const Canvas& c, float x0, float y0, float x1, float y1, float margin = 2) {
    auto pixel = [](float v, int most) {
        return static_cast<int>(std::clamp(v, 0.f, static_cast<float>(most)));
    };
    return {pixel(std::floor(x0 - margin), c.width()), pixel(std::floor(y0 - margin), c.height()),
            pixel(std::ceil(x1 + margin), c.width()), pixel(std::ceil(y1 + margin), c.height())};
}

// Fills where the signed distance `sd` (pixels, negative inside) is at most 0, in the colour that
// `paint` gives for a pixel row. Pixels well inside or outside take one sample, those near an edge
// sixteen.
template <class Distance, class Paint>
void fillRegion(Canvas& c, Box box, const Distance& sd, const Paint& paint) {
    constexpr float kEdge = 1.5f;  // past a pixel's half diagonal, with room for approximate distances
    for (int y = box.y0; y < box.y1; ++y) {
        Colour colour = paint(y);
        for (int x = box.x0; x < box.x1; ++x) {
            float d = sd(x + 0.5f, y + 0.5f);
            if (d >= kEdge) continue;
            float cover = 1;
            if (d > -kEdge) {
                int hits = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx) hits += sd(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4) <= 0;
                cover = hits / 16.f;
            }
            c.over(x, y, colour, cover);
        }
    }
}

float roundedBox(float px, float py, float cx, float cy, float hw, float hh, float r) {
    float qx = std::abs(px - cx) - hw + r, qy = std::abs(py - cy) - hh + r;
    return length(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
}

// Close to the true distance near the edge, which is where it matters.
float ellipseDistance(float px, float py, float cx, float cy, float rx, float ry) {
    if (rx <= 0 || ry <= 0) return 1e9f;
    float x = px - cx, y = py - cy;
    float k0 = length(x / rx, y / ry), k1 = length(x / (rx * rx), y / (ry * ry));
    if (k1 <= 1e-9f) return -std::min(rx, ry);
    return k0 * (k0 - 1) / k1;
}

float polygonDistance(float px, float py, const std::vector<std::array<float, 2>>& v) {
    float d = (px - v[0][0]) * (px - v[0][0]) + (py - v[0][1]) * (py - v[0][1]);
    float sign = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        float ex = v[j][0] - v[i][0], ey = v[j][1] - v[i][1], wx = px - v[i][0], wy = py - v[i][1];
        float len = ex * ex + ey * ey;
        float t = len > 0 ? std::clamp((wx * ex + wy * ey) / len, 0.f, 1.f) : 0;
        float bx = wx - ex * t, by = wy - ey * t;
        d = std::min(d, bx * bx + by * by);
        const bool above = py >= v[i][1];
        const bool below = py < v[j][1];
        const bool left = ex * wy > ey * wx;
        if ((above && below && left) || (!above && !below && !left)) sign = -sign;  // even-odd crossing
    }
    return sign * std::sqrt(d);
}

Colour mixed(Colour a, Colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

class Fonts {
  public:
    Fonts() {
        if (TTF_Init() != 0) {
            std::cerr << "makeart: warning: no font engine (" << TTF_GetError() << "); text is left out\n";
            return;
        }
        ready_ = true;
        std::error_code ec;
        for (const char* f : {kFont, kBoldFont})
            if (!fs::exists(f, ec)) missing_ += std::string(missing_.empty() ? "" : ", ") + f;
    }
    ~Fonts() {
        for (auto& [key, font] : open_) TTF_CloseFont(font);
        if (ready_) TTF_Quit();
    }
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // Whether text can be drawn at all; part of every picture's fingerprint.
    std::string state() const { return ready_ ? missing_ : "no font engine"; }

    // The font engine serves one picture at a time: whoever draws text holds this.
    std::mutex& inUse() { return inUse_; }

    TTF_Font* get(bool bold, int px) {
        if (!ready_) return nullptr;
        auto key = std::make_pair(bold, px);
        if (auto it = open_.find(key); it != open_.end()) return it->second;
        TTF_Font* font = TTF_OpenFont(bold ? kBoldFont : kFont, px);
        if (!font && !warned_) {
            std::cerr << "makeart: warning: cannot open " << (bold ? kBoldFont : kFont) << " ("
                      << TTF_GetError() << "); text is left out\n";
            warned_ = true;
        }
        open_[key] = font;
        return font;
    }

  private:
    std::mutex inUse_;
    bool ready_ = false, warned_ = false;
    std::string missing_;
    std::map<std::pair<bool, int>, TTF_Font*> open_;
};

void drawText(Canvas& c, const Shape& s, float k, Fonts& fonts) {
    std::lock_guard<std::mutex> hold(fonts.inUse());
    TTF_Font* font = fonts.get(s.bold, std::max(1, static_cast<int>(std::lround(s.size * k))));
    if (!font || s.text.empty()) return;
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, s.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyphs) return;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (!rgba) return;
    int x0 = static_cast<int>(std::lround(s.box[0] * k - rgba->w / 2.f));
    int y0 = static_cast<int>(std::lround(s.box[1] * k - rgba->h / 2.f));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            int cx = x0 + x, cy = y0 + y;
            if (cx < 0 || cy < 0 || cx >= c.width() || cy >= c.height()) continue;
            c.over(cx, cy, s.colour, row[x * 4 + 3] / 255.f);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

// The fill, gradient and outline of a rect, ellipse or polygon; `sd` is its signed distance and
// [top, bottom] its extent, over which a gradient runs from the first pixel row to the last.
template <class Distance>
void drawArea(Canvas& c, const Shape& s, Box box, float top, float bottom, float k, const Distance& sd) {
    if (s.fill) {
        Colour from = *s.fill, to = s.to.value_or(*s.fill);
        float span = std::max(1.f, bottom - top - 1);
        fillRegion(c, box, sd,
                   [&](int y) { return mixed(from, to, std::clamp((y - top) / span, 0.f, 1.f)); });
    }
    if (s.outline && s.line > 0) {
        const float line = s.line * k;
        Colour o = *s.outline;
        fillRegion(
            c, box,
            [&](float x, float y) {
                float d = sd(x, y);
                return std::max(d, -d - line);
            },
            [&](int) { return o; });
    }
}

void drawShape(Canvas& c, const Shape& s, float k, Fonts& fonts) {
    const auto& b = s.box;
    switch (s.kind) {
        case Kind::Rect: {
            float x = b[0] * k, y = b[1] * k, w = b[2] * k, h = b[3] * k;
            float r = std::min({s.radius * k, w / 2, h / 2});
            drawArea(c, s, clip(c, x, y, x + w, y + h), y, y + h, k, [=](float px, float py) {
                return roundedBox(px, py, x + w / 2, y + h / 2, w / 2, h / 2, r);
            });
            break;
        }
        case Kind::Ellipse: {
            float cx = b[0] * k, cy = b[1] * k, rx = b[2] * k, ry = b[3] * k;
            drawArea(c, s, clip(c, cx - rx, cy - ry, cx + rx, cy + ry), cy - ry, cy + ry, k,
                     [=](float px, float py) { return ellipseDistance(px, py, cx, cy, rx, ry); });
            break;
        }
        case Kind::Polygon: {
            std::vector<std::array<float, 2>> v;
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            for (const auto& p : s.points) {
                v.push_back({p[0] * k, p[1] * k});
                x0 = std::min(x0, p[0] * k), y0 = std::min(y0, p[1] * k);
                x1 = std::max(x1, p[0] * k), y1 = std::max(y1, p[1] * k);
            }
            drawArea(c, s, clip(c, x0, y0, x1, y1), y0, y1, k,
                     [&](float px, float py) { return polygonDistance(px, py, v); });
            break;
        }
        case Kind::Line: {
            float ax = b[0] * k, ay = b[1] * k, bx = b[2] * k, by = b[3] * k, hw = s.width * k / 2;
            float len = std::hypot(bx - ax, by - ay);
            if (len <= 0 || hw <= 0) break;
            float ux = (bx - ax) / len, uy = (by - ay) / len, mx = (ax + bx) / 2, my = (ay + by) / 2;
            Colour colour = s.colour;
            fillRegion(
                c,
                clip(c, std::min(ax, bx) - hw, std::min(ay, by) - hw, std::max(ax, bx) + hw,
                     std::max(ay, by) + hw),
                [=](float px, float py) {  // a band with square ends at the two points
                    float along = std::abs((px - mx) * ux + (py - my) * uy) - len / 2;
                    float across = std::abs((px - mx) * -uy + (py - my) * ux) - hw;
                    return length(std::max(along, 0.f), std::max(across, 0.f)) +
                           std::min(std::max(along, across), 0.f);
                },
                [=](int) { return colour; });
            break;
        }
        case Kind::Text:
            drawText(c, s, k, fonts);
            break;
        case Kind::Light: {
            float cx = b[0] * k, cy = b[1] * k, r = b[2] * k;
            if (r <= 0) break;
            Box box = clip(c, cx - r, cy - r, cx + r, cy + r, 1);
            Colour premultiplied{s.colour.r * s.colour.a, s.colour.g * s.colour.a, s.colour.b * s.colour.a,
                                 1};
            for (int y = box.y0; y < box.y1; ++y)
                for (int x = box.x0; x < box.x1; ++x) {
                    float d = length(x + 0.5f - cx, y + 0.5f - cy) / r;
                    if (d >= 1) continue;
                    float f = 1 - d;  // a smooth fall to nothing at the rim
                    c.add(x, y, premultiplied, s.strength * f * f * (3 - 2 * f));
                }
            break;
        }
        case Kind::Shade: {
            float x = b[0] * k, y = b[1] * k, w = b[2] * k, h = b[3] * k;
            Box box = clip(c, x, y, x + w, y + h, 0);
            for (int py = box.y0; py < box.y1; ++py)
                for (int px = box.x0; px < box.x1; ++px) {
                    float fx = w > 0 ? (px + 0.5f - x) / w : 0, fy = h > 0 ? (py + 0.5f - y) / h : 0;
                    float t = s.from == "top"      ? 1 - fy
                              : s.from == "bottom" ? fy
                              : s.from == "left"   ? 1 - fx
                                                   : fx;
                    c.darken(px, py, 1 - s.strength * std::clamp(t, 0.f, 1.f));
                }
            break;
        }
    }
}

Canvas draw(const Picture& p, int scale, Fonts& fonts) {
    Canvas c(p.width * scale, p.height * scale);
    if (p.background)
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x) c.over(x, y, *p.background, 1);
    for (const auto& s : p.shapes) drawShape(c, s, static_cast<float>(scale), fonts);
    return c;
}

// --- Writing ------------------------------------------------------------------------------------

std::string scaledPath(const std::string& path, int scale) {
    if (scale == 1) return path;
    fs::path p(path);
    return (p.parent_path() /
            (p.stem().string() + "@" + std::to_string(scale) + "x" + p.extension().string()))
        .generic_string();
}

std::string hex(uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

// Pictures are drawn on several threads at once; what they share is guarded here.
struct Writer {
    fs::path root;
    json lastRun, thisRun = json::object();
    toolsupport::Tally tally{};
    std::mutex records{};  // lastRun and thisRun
    fs::path kept{};       // copies of the files worth keeping beside the cache (none without one)

    // Whether the outputs of `key` are as the last run left them for the same description.
    bool current(const std::string& key, const std::string& print, const std::vector<std::string>& outputs) {
        std::lock_guard<std::mutex> hold(records);
        auto it = lastRun.find(key);
        if (it == lastRun.end() || !it->is_object() || it->value("input", "") != print) return false;
        auto files = it->find("outputs");
        if (files == it->end() || !files->is_object()) return false;
        for (const auto& o : outputs) {
            std::error_code ec;
            if (!files->contains(o) || !(*files)[o].is_string() || !fs::exists(root / o, ec) ||
                (*files)[o].get<std::string>() !=
                    hex(toolsupport::fingerprint(toolsupport::readAll(root / o))))
                return false;
        }
        thisRun[key] = *it;
        tally.unchanged += static_cast<int>(outputs.size());
        return true;
    }

    void remember(const std::string& key, const std::string& print, const std::vector<std::string>& outputs,
                  bool keep = false) {
        json files = json::object();
        for (const auto& o : outputs) {
            const std::string bytes = toolsupport::readAll(root / o);
            files[o] = hex(toolsupport::fingerprint(bytes));
            if (keep && !kept.empty()) toolsupport::writeIfChanged(kept / o, bytes, "makeart");
        }
        std::lock_guard<std::mutex> hold(records);
        thisRun[key] = {{"input", print}, {"outputs", files}};
    }

    // Puts back the kept copies of `key`'s files, drawn last time from the same description, over
    // files that something else has written since; false when there are none to trust.
    bool restore(const std::string& key, const std::string& print, const std::vector<std::string>& outputs) {
        if (kept.empty()) return false;
        json files;
        {
            std::lock_guard<std::mutex> hold(records);
            auto it = lastRun.find(key);
            if (it == lastRun.end() || !it->is_object() || it->value("input", "") != print) return false;
            files = it->value("outputs", json::object());
        }
        std::vector<std::string> copies;
        for (const auto& o : outputs) {
            copies.push_back(toolsupport::readAll(kept / o));
            if (!files.contains(o) || !files[o].is_string() ||
                files[o].get<std::string>() != hex(toolsupport::fingerprint(copies.back())))
                return false;
        }
        for (size_t i = 0; i < outputs.size(); ++i)
            if (!tally.count(toolsupport::writeIfChanged(root / outputs[i], copies[i], "makeart")))
                return false;
        std::lock_guard<std::mutex> hold(records);
        thisRun[key] = {{"input", print}, {"outputs", files}};
        return true;
    }

    bool save(const std::string& relative, const Canvas& canvas) {
        return save(relative, canvas.bytes(fs::path(relative).extension() == ".jpg"), canvas.width(),
                    canvas.height());
    }

    // 8-bit RGBA pixels, `width` by `height`.
    bool save(const std::string& relative, std::vector<uint8_t> pixels, int width, int height) {
        fs::path target = root / relative;
        std::error_code ec;
        fs::create_directories(target.parent_path(), ec);
        fs::path temp = toolsupport::temporaryFor(target);
        bool jpeg = target.extension() == ".jpg";
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4,
                                                                  SDL_PIXELFORMAT_RGBA32);
        int rc = -1;
        if (surface) {
            rc = jpeg ? IMG_SaveJPG(surface, temp.c_str(), 90) : IMG_SavePNG(surface, temp.c_str());
            SDL_FreeSurface(surface);
        }
        if (rc != 0) {
            std::cerr << ("makeart: cannot write " + target.string() + ": " + SDL_GetError() + "\n");
            fs::remove(temp, ec);
            ++tally.failed;
            return false;
        }
        return tally.count(toolsupport::settle(target, temp, "makeart"));
    }
};

// Two descriptions of one file would leave it to whichever ran last.
void findClashes(const std::vector<Picture>& images, const std::vector<Picture>& icons,
                 std::vector<toolsupport::DescriptionError>& errors) {
    std::map<std::string, const Picture*> owners;
    for (const auto& p : images) {
        for (int scale : kScales) {
            std::string out = scaledPath(p.path, scale);
            bool sheet =
                (out == kIconSheet || out == scaledPath(kIconSheet, 2) || out == scaledPath(kIconSheet, 4));
            auto [it, fresh] = owners.emplace(out, &p);
            if (sheet)
                errors.push_back(
                    {p.file, p.where, "writes " + out + ", which is the icon sheet made from \"icons\""});
            else if (!fresh && it->second != &p)
                errors.push_back({p.file, p.where,
                                  "writes " + out + ", which " + it->second->file + " (" + it->second->where +
                                      ") draws too"});
        }
    }
    std::map<int, const Picture*> frames;
    for (const auto& p : icons) {
        auto [it, fresh] = frames.emplace(p.frame, &p);
        if (!fresh)
            errors.push_back({p.file, p.where,
                              "frame " + std::to_string(p.frame) + " is drawn by " + it->second->file + " (" +
                                  it->second->where + ") too"});
    }
}

}  // namespace

int main(int argc, char** argv) {
    auto usable = [](const char* arg) { return arg[0] != '\0' && arg[0] != '-'; };
    std::optional<fs::path> cacheFile;
    if (argc == 5 && std::string(argv[3]) == "--cache" && usable(argv[4])) cacheFile = argv[4];
    if ((argc != 3 && !cacheFile) || !usable(argv[1]) || !usable(argv[2])) {
        std::cerr
            << "usage: makeart ARTDIR CONTENTDIR [--cache FILE]\n"
               "  draws every picture described in ARTDIR/**/*.json into CONTENTDIR at 1x, @2x and @4x,\n"
               "  and the item icons into CONTENTDIR/"
            << kIconSheet << "\n";
        return 2;
    }
    const fs::path artDir = argv[1];
    std::vector<toolsupport::DescriptionError> errors;
    std::vector<Picture> images, icons;
    for (const auto& file : toolsupport::descriptionFiles(artDir)) {
        std::string shown = file.generic_string();
        if (auto doc = toolsupport::readDescription(file, shown, errors))
            Reader(shown, errors).read(*doc, images, icons);
    }
    findClashes(images, icons, errors);
    if (!errors.empty()) {
        for (const auto& e : errors) std::cerr << "makeart: " << e.message() << "\n";
        std::cerr << "makeart: " << errors.size() << (errors.size() == 1 ? " problem" : " problems")
                  << " in the art descriptions under " << artDir.string() << "; nothing was drawn\n";
        return 1;
    }

    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    Writer out{argv[2], json::object(), json::object()};
    if (cacheFile) {
        std::error_code ec;
        if (fs::exists(*cacheFile, ec))
            out.lastRun = json::parse(toolsupport::readAll(*cacheFile), nullptr, false);
        if (!out.lastRun.is_object()) out.lastRun = json::object();
        out.kept = fs::path(*cacheFile).concat(".kept");
    }
    {
        Fonts fonts;
        const std::string common = std::string(kDrawingVersion) + "|" + fonts.state() + "|";
        // The sheet is as tall as its highest icon needs, or as the game declares it. It is made
        // even before any icon is described when the game declares it, so that the game's entry
        // always finds its frames (the placeholders' strip of eight at the same path would not do).
        // Its @4x is the largest file of all: it is drawn beside the pictures, on a thread of its own.
        auto drawSheet = [&] {
            std::sort(icons.begin(), icons.end(),
                      [](const Picture& a, const Picture& b) { return a.frame < b.frame; });
            const int rows = std::max(icons.empty() ? 0 : (icons.back().frame - 1) / kIconColumns + 1,
                                      declaredIconRows(argv[2]));
            if (rows == 0) return;  // no icons, and none declared: the sheet is left as it is
            std::string sources = common + std::to_string(rows);
            for (const auto& p : icons) sources += "|" + std::to_string(p.frame) + p.source;
            const std::string print = hex(toolsupport::fingerprint(sources));
            std::vector<std::string> outputs;
            for (int scale : kScales) outputs.push_back(scaledPath(kIconSheet, scale));
            // The placeholders' tool writes its strip at the same path on every run: the sheet drawn
            // last time comes back from its copy instead of being drawn again.
            if (!out.current(kIconSheet, print, outputs) && !out.restore(kIconSheet, print, outputs)) {
                bool ok = true;
                for (size_t i = 0; i < outputs.size(); ++i) {
                    const int scale = kScales[i], side = kIconSize * scale, width = kIconColumns * side;
                    // Kept in bytes: a sheet of many rows at 4x would be large in the canvas's floats.
                    std::vector<uint8_t> sheet(static_cast<size_t>(width) * rows * side * 4, 0);
                    // Each icon is drawn on its own, so that nothing of it reaches into a neighbour.
                    for (const auto& p : icons) {
                        const std::vector<uint8_t> icon = draw(p, scale, fonts).bytes(false);
                        const size_t x0 = static_cast<size_t>((p.frame - 1) % kIconColumns) * side;
                        const size_t y0 = static_cast<size_t>((p.frame - 1) / kIconColumns) * side;
                        for (int y = 0; y < side; ++y)
                            std::copy_n(icon.data() + static_cast<size_t>(y) * side * 4, side * 4,
                                        sheet.data() + ((y0 + y) * width + x0) * 4);
                    }
                    ok = out.save(outputs[i], std::move(sheet), width, rows * side) && ok;
                }
                if (ok) out.remember(kIconSheet, print, outputs, true);
            }
        };

        // Each picture is its own work, its files its own; a few threads share them out, which
        // leaves the output as it would be from one.
        std::atomic<size_t> next = 0;
        auto work = [&] {
            for (size_t i = next++; i < images.size(); i = next++) {
                const Picture& p = images[i];
                std::vector<std::string> outputs;
                for (int scale : kScales) outputs.push_back(scaledPath(p.path, scale));
                const std::string print = hex(toolsupport::fingerprint(common + p.source));
                if (out.current(p.path, print, outputs)) continue;
                bool ok = true;
                for (size_t k = 0; k < outputs.size(); ++k)
                    ok = out.save(outputs[k], draw(p, kScales[k], fonts)) && ok;
                if (ok) out.remember(p.path, print, outputs);
            }
        };
        const size_t threads = std::min<size_t>({kThreads, std::max(1u, std::thread::hardware_concurrency()),
                                                 std::max<size_t>(1, images.size())});
        std::vector<std::thread> helpers;
        helpers.emplace_back(drawSheet);
        for (size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
        work();
        for (auto& h : helpers) h.join();
    }

    if (cacheFile && toolsupport::writeIfChanged(*cacheFile, out.thisRun.dump(1) + "\n", "makeart") ==
                         toolsupport::Outcome::Failed)
        ++out.tally.failed;
    IMG_Quit();
    const toolsupport::Tally& tally = out.tally;
    std::cout << "makeart: " << images.size() << " pictures and " << icons.size() << " icons; "
              << tally.written << " files written, " << tally.unchanged << " unchanged";
    if (tally.failed) std::cout << ", " << tally.failed << " failed";
    std::cout << " in " << out.root.string() << "\n";
    return tally.failed ? 1 : 0;
}
