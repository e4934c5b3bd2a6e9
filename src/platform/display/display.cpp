/*
 * Creates display objects, finds and decodes their pictures, and draws the object tree to the
 * screen or into an offscreen target. An image request goes from name to registered texture or
 * file variant, then through decoding to a renderer texture, and the finished object is inserted
 * under its parent or the stage. Drawing flattens a tree into a draw list for the renderer;
 * render() does so for the screen, and the captures share renderOffscreen(). Loading failures
 * mostly return null or false after a log line, so callers have to check what they get.
 */
#include "platform/display/display.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <type_traits>

#include "platform/display/draw_context.h"
#include "platform/display/effects.h"
#include "platform/display/font_cache.h"
#include "platform/display/offscreen.h"
#include "platform/display/tree_walk.h"
#include "platform/image/webp/webp_decoder.h"

namespace platform {

// The font cache is given the image scale as it stands now, so the content area has to be set up
// before the display is made. The WebP cache decodes through a lambda holding this, which ties it
// to this object's address and lifetime.
Display::Display(Renderer& renderer, const Files& files, ContentArea& content)
    : renderer_(renderer),
      files_(files),
      content_(content),
      stage_(std::make_shared<Group>()),
      native_(std::make_shared<Group>()),
      fonts_(std::make_unique<FontCache>(renderer, files, content.imageScale())),
      named_(std::make_shared<TextureRegistry>()),
      webp_(std::make_unique<WebpDecoder>()),
      webpCache_(std::make_unique<WebpCache>(renderer,
                                             [this](const std::filesystem::path& file, DecodedImage& out) {
                                                 return decodeImageFile(file, out);
                                             })),
      targets_(renderer) {
    stage_->name = "stage";
    native_->name = "native";
}

Display::~Display() {
    // Both roots are shared pointers that a caller may still hold, so dropping the display's own
    // pointers would not be certain to end them; they are removed explicitly.
    native_->removeSelf();
    stage_->removeSelf();
}

namespace {
// Groups keep their own anchor: theirs places no geometry.
template <class T>
std::shared_ptr<T> place(Group* parent, Group& stage, std::shared_ptr<T> obj,
                         const DisplayDefaults& defaults) {
    // The choice is made at compile time from the static type T, so a group passed under another
    // pointer type would be given the default anchor.
    if constexpr (!std::is_same_v<T, Group>) obj->setAnchor(defaults.anchorX, defaults.anchorY);
    (parent ? parent : &stage)->insert(obj);
    return obj;
}

template <class T>
std::shared_ptr<T> painted(std::shared_ptr<T> shape, const DisplayDefaults& defaults) {
    shape->setFillColor(defaults.fill);
    // setStroke() takes colour and width together; handing back the shape's own width means only
    // the colour comes from the defaults.
    shape->setStroke(defaults.stroke, shape->strokeWidth());
    return shape;
}
}  // namespace

void Display::reportOnce(const std::string& line) const {
    // The whole line is the key, so a repeated failure is logged once, while another path or
    // another reason gives a new line. This matters for problems met while drawing, which would
    // otherwise be logged again every frame.
    if (reported_.insert(line).second) debugLog(line);
}

GroupPtr Display::newGroup(Group* parent) {
    return place(parent, *stage_, std::make_shared<Group>(), defaults);
}

std::shared_ptr<RectObject> Display::newRect(Group* parent, float x, float y, float w, float h) {
    auto r = painted(std::make_shared<RectObject>(w, h), defaults);
    r->setPosition(x, y);
    return place(parent, *stage_, r, defaults);
}

std::shared_ptr<RoundedRectObject> Display::newRoundedRect(Group* parent, float x, float y, float w, float h,
                                                           float radius) {
    auto r = painted(std::make_shared<RoundedRectObject>(w, h, radius), defaults);
    r->setPosition(x, y);
    return place(parent, *stage_, r, defaults);
}

std::shared_ptr<CircleObject> Display::newCircle(Group* parent, float x, float y, float radius) {
    auto c = painted(std::make_shared<CircleObject>(radius), defaults);
    c->setPosition(x, y);
    return place(parent, *stage_, c, defaults);
}

std::shared_ptr<LineObject> Display::newLine(Group* parent, std::vector<Point> points, float width) {
    auto line = std::make_shared<LineObject>(std::move(points), width);
    // A line takes its single colour from defaults.line rather than the fill and stroke that
    // painted() applies.
    line->setColor(defaults.line);
    return place(parent, *stage_, line, defaults);
}

std::shared_ptr<PolygonObject> Display::newPolygon(Group* parent, float x, float y,
                                                   std::vector<Point> vertices) {
    auto p = painted(std::make_shared<PolygonObject>(std::move(vertices)), defaults);
    p->setPosition(x, y);
    return place(parent, *stage_, p, defaults);
}

std::optional<std::pair<std::filesystem::path, double>> Display::resolveImage(const std::string& path,
                                                                              BaseDir base) const {
    std::filesystem::path p(path);
    std::string stem = p.stem().string(), ext = p.extension().string();
    std::filesystem::path dir = p.parent_path();
    std::string wanted = imageSuffixForScale(content_.imageScale());
    // The best variant the scale allows, then the next lower one that exists.
    const char* order[] = {"@4x", "@2x", ""};
    bool reached = false;
    std::optional<std::string> twin = webpSubstitution_ ? webpTwinName(path) : std::nullopt;
    for (const char* suffix : order) {
        // Suffixes run from sharpest to plain, and the flag stays set once the wanted one is met.
        // A variant sharper than the wanted one is therefore never chosen, even when it is the
        // only file there.
        if (suffix == wanted) reached = true;
        if (!reached) continue;
        // The twin only stands in at the resolution the named file would be taken at, so that a
        // sharper named file is never traded for a coarser twin nor the other way round.
        std::vector<std::string> names;
        if (twin) names.push_back((dir / (stem + suffix + ".webp")).string());
        names.push_back((dir / (stem + suffix + ext)).string());
        for (const auto& name : names) {
            if (WebpCache::fileExists(files_, name, base))
                if (auto file = files_.pathFor(name, base))
                    return std::make_pair(*file, suffixFactor(suffix));
        }
    }
    return std::nullopt;
}

namespace {

// Files above this size are not read into memory for decoding: no picture the engine draws is
// near it, and a stray large file should not take the memory.
constexpr std::uintmax_t kMaxImageFileBytes = 256u << 20;

// Reads the file into one block, checking the size before any memory is taken. The error text is
// for the caller to report.
bool readWhole(const std::filesystem::path& file, MemoryBlock& into, std::string& error) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = "cannot read";
        return false;
    }
    if (size > kMaxImageFileBytes) {
        error = "file too large";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in || !into.resize(static_cast<size_t>(size))) {
        error = "cannot read";
        return false;
    }
    in.read(reinterpret_cast<char*>(into.data()), static_cast<std::streamsize>(size));
    // A file that became shorter after its size was taken gives fewer bytes; it is refused, since
    // the end of the block would not hold file data.
    if (static_cast<std::uintmax_t>(in.gcount()) != size) {
        error = "cannot read";
        return false;
    }
    return true;
}

bool isWebpName(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char can hold for non-ASCII bytes.
    for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".webp";
}

}  // namespace

bool Display::decodeImageFile(const std::filesystem::path& file, DecodedImage& out) {
    std::string error;
    MemoryBlock bytes;
    if (!readWhole(file, bytes, error)) {
        reportOnce("image: cannot load '" + file.string() + "': " + error);
        return false;
    }
    return decodeImageBytes(bytes.bytes(), file.string(), out, isWebpName(file));
}

// Decodes a picture held in memory, by the WebP decoder or else by SDL_image. The SDL path
// delivers tightly packed RGBA rows with alpha not premultiplied. The key only names the picture
// in log lines.
bool Display::decodeImageBytes(std::span<const uint8_t> bytes, const std::string& key, DecodedImage& out,
                               bool webpByName) {
    std::string error;
    // WebP by its name or its signature, so a ".webp" file that is no WebP says so in WebP's terms.
    if (webpByName || webp_->recognises(bytes.data(), bytes.size())) {
        if (!webp_->decode(bytes.data(), bytes.size(), out, error)) {
            reportOnce("image: cannot decode '" + key + "': " + error);
            return false;
        }
        return true;
    }
    // Clears whatever the caller passed in, so each failure below leaves an empty picture and not
    // an earlier one.
    out = DecodedImage{};
    // A PNG's header says its size: one that asks for more than any picture may have is refused
    // before the decoder takes the memory for it.
    static constexpr uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Both size fields are read as four bytes, highest first, at offsets 16 and 20, so 24 bytes
    // must be present before they are touched.
    if (bytes.size() >= 24 && std::equal(kPng, kPng + 8, bytes.data())) {
        auto word = [&](size_t at) {
            return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) |
                   (uint32_t{bytes[at + 2]} << 8) | uint32_t{bytes[at + 3]};
        };
        if (static_cast<long long>(word(16)) * word(20) > ImageDecoder::kMaxPixels) {
            reportOnce("image: cannot load '" + key + "': too large");
            return false;
        }
    }
    // SDL takes the length as an int; a larger buffer gets no reader and falls into the same
    // failure branch as an undecodable one. The 1 passed to IMG_Load_RW makes it close the reader,
    // also on failure.
    SDL_RWops* rw = bytes.size() <= static_cast<size_t>(INT32_MAX)
                        ? SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()))
                        : nullptr;
    SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!s) {
        reportOnce("image: cannot load '" + key + "': " + IMG_GetError());
        return false;
    }
    // SDL names packed formats from the highest bits down, so on a little-endian machine ABGR8888
    // lies in memory as R, G, B, A, the order that PixelFormat::Rgba is filled with here.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    if (!rgba) return false;
    DecodedImage image;
    image.width = rgba->w, image.height = rgba->h;
    image.format = PixelFormat::Rgba;
    image.premultiplied = false;
    size_t row = static_cast<size_t>(image.width) * 4;
    bool ok = image.pixels.resize(row * static_cast<size_t>(image.height));
    if (ok) {
        SDL_LockSurface(rgba);
        for (int y = 0; y < image.height; ++y) {
            // A surface row may be padded, so its pitch can exceed width * 4. Copying row by row
            // drops the padding; one copy of the whole block would shift the later rows.
            auto* src = static_cast<uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
            std::copy(src, src + row, image.pixels.data() + static_cast<size_t>(y) * row);
        }
        SDL_UnlockSurface(rgba);
    }
    SDL_FreeSurface(rgba);
    if (!ok) {
        reportOnce("image: cannot load '" + key + "': out of memory");
        return false;
    }
    out = std::move(image);
    return true;
}

// The picture has no file name to carry a resolution suffix, so one pixel becomes one content
// unit: 64 by 64 pixels make an object of 64 by 64. Each call decodes and uploads anew, without
// the cache that loadTexture() uses.
std::shared_ptr<ImageObject> Display::newImageFromBytes(Group* parent, std::span<const uint8_t> bytes,
                                                        const std::string& key) {
    DecodedImage image;
    if (!decodeImageBytes(bytes, key, image)) return nullptr;
    auto texture = renderer_.createTexture(image.toPixelBuffer(), defaults.sampling);
    if (!texture) return nullptr;
    return newImageFromTexture(parent, std::move(texture), static_cast<float>(image.width),
                               static_cast<float>(image.height));
}

TexturePtr Display::loadTexture(const std::filesystem::path& file, int* pixelW, int* pixelH) {
    // A picture loaded under other sampling defaults is another texture.
    std::string key = file.string() + (defaults.sampling.smoothWhenSmaller ? "|s" : "|n") +
                      (defaults.sampling.smoothWhenLarger ? "s" : "n");
    // The cache holds weak pointers: a texture lives only as long as something uses it. An expired
    // entry fails the lock, the file is decoded again and the entry is overwritten below.
    if (auto it = textures_.find(key); it != textures_.end()) {
        if (auto t = it->second.lock()) {
            if (pixelW) *pixelW = t->pixelWidth();
            if (pixelH) *pixelH = t->pixelHeight();
            return t;
        }
    }
    DecodedImage image;
    if (!decodeImageFile(file, image)) return nullptr;
    auto t = renderer_.createTexture(image.toPixelBuffer(), defaults.sampling);
    if (!t) return nullptr;
    textures_[key] = t;
    if (pixelW) *pixelW = image.width;
    if (pixelH) *pixelH = image.height;
    return t;
}

// Only a twin, a WebP file found for a name that is not WebP, goes through the WebP cache. A WebP
// file asked for by its own name is loaded like other pictures.
TexturePtr Display::textureOf(const std::string& requested, const std::filesystem::path& file, int* pixelW,
                              int* pixelH) {
    if (!isWebpName(file) || isWebpName(requested)) return loadTexture(file, pixelW, pixelH);
    if (auto texture = webpCache_->get(WebpCache::keyFor(file, defaults.sampling), file, defaults.sampling,
                                       pixelW, pixelH))
        return texture;
    // A twin that cannot be decoded (said once by the decoder) leaves the file as named, at the
    // same resolution.
    std::filesystem::path named = file;
    named.replace_extension(std::filesystem::path(requested).extension());
    std::error_code ec;
    return std::filesystem::is_regular_file(named, ec) ? loadTexture(named, pixelW, pixelH) : nullptr;
}

// Registers a texture made from raw pixels under a name, which imageSource() then finds ahead of
// files. Each refusal is logged with its reason and returns null, and nothing is registered until
// the renderer has made the texture.
std::shared_ptr<NamedTexture> Display::newTexture(const std::string& name, PixelFormat format, int width,
                                                  int height, std::span<const uint8_t> bytes,
                                                  bool premultiplied, BaseDir base) {
    auto refuse = [&](const std::string& why) -> std::shared_ptr<NamedTexture> {
        debugLog("texture: '" + name + "' refused: " + why);
        return nullptr;
    };
    if (name.empty()) return refuse("no name");
    size_t wanted = pixelByteCount(format, width, height);
    if (wanted == 0) return refuse("size " + std::to_string(width) + "x" + std::to_string(height));
    // expandToRgba() gets a bare pointer without a length, so the byte count has to match the
    // format and size exactly before it is called.
    if (bytes.size() != wanted)
        return refuse(std::to_string(bytes.size()) + " bytes for " + std::to_string(width) + "x" +
                      std::to_string(height) + " " + formatName(format) + ", which takes " +
                      std::to_string(wanted));
    if (named_->find(name, base)) return refuse("the name is already registered");
    auto texture = renderer_.createTexture(expandToRgba(format, width, height, bytes.data(), premultiplied),
                                           defaults.sampling);
    if (!texture) return refuse("the renderer made no texture");
    auto named = std::make_shared<NamedTexture>(name, base, format, std::move(texture), named_);
    named_->add(named);
    return named;
}

std::shared_ptr<NamedTexture> Display::newTexture(const std::string& name, const DecodedImage& image,
                                                  BaseDir base) {
    return newTexture(name, image.format, image.width, image.height, image.pixels.bytes(),
                      image.premultiplied, base);
}

std::shared_ptr<NamedTexture> Display::findTexture(const std::string& name, BaseDir base) const {
    return named_->find(name, base);
}

bool Display::releaseTexture(const std::string& name, BaseDir base) { return named_->release(name, base); }

// A registered texture wins over a file of the same name and has factor 1. Otherwise the factor
// comes from the file's suffix. The what argument only starts the log line, so that images and
// image sheets report under their own names.
std::optional<Display::ImageSource> Display::imageSource(const std::string& path, BaseDir base,
                                                         const char* what) {
    if (auto named = named_->find(path, base))
        return ImageSource{named->texture(), named->width(), named->height(), 1};
    auto file = resolveImage(path, base);
    if (!file) {
        reportOnce(std::string(what) + ": no file for '" + path + "'");
        return std::nullopt;
    }
    ImageSource source;
    source.factor = file->second;
    source.texture = textureOf(path, file->first, &source.pixelWidth, &source.pixelHeight);
    if (!source.texture) return std::nullopt;
    return source;
}

std::shared_ptr<ImageObject> Display::newImage(Group* parent, const std::string& path, BaseDir base) {
    auto source = imageSource(path, base, "image");
    if (!source) return nullptr;
    // The size in content units is the pixel size over the factor: a 200 pixel wide @2x file gives
    // an object 100 units wide, as the plain 100 pixel file would.
    auto img = std::make_shared<ImageObject>(source->texture,
                                             static_cast<float>(source->pixelWidth / source->factor),
                                             static_cast<float>(source->pixelHeight / source->factor));
    img->path = path;
    return place(parent, *stage_, img, defaults);
}

// Looks for files only, not registered textures, and decodes on each call, because the Mask is
// built from the pixels themselves and not just from a texture.
MaskPtr Display::newMask(const std::string& path, BaseDir base, Mask::Mode mode) {
    auto file = resolveImage(path, base);
    if (!file) {
        reportOnce("mask: no file for '" + path + "'");
        return nullptr;
    }
    DecodedImage image;
    if (!decodeImageFile(file->first, image)) {
        // A broken twin leaves the file as named, as it does for images.
        std::filesystem::path named = file->first;
        named.replace_extension(std::filesystem::path(path).extension());
        std::error_code ec;
        bool twin = isWebpName(file->first) && !isWebpName(path);
        // The order of the tests matters: only a failed twin is retried, and only when the named
        // file exists. The retry stays at the same resolution, so file->second still gives the
        // right size below.
        if (!twin || !std::filesystem::is_regular_file(named, ec) || !decodeImageFile(named, image))
            return nullptr;
    }
    PixelBuffer pixels = image.toPixelBuffer();
    auto mask = std::make_shared<Mask>(pixels, static_cast<float>(pixels.width / file->second),
                                       static_cast<float>(pixels.height / file->second), mode);
    mask->texture = renderer_.createTexture(mask->coverage());
    if (!mask->texture) return nullptr;
    return mask;
}

// The background belongs to the display itself; other names are passed on to the defaults. The
// reason starts as the colour message because the background branch supplies none of its own.
bool Display::setDefault(const std::string& name, const nlohmann::json& value) {
    std::string why = "not a colour of 1 to 4 numbers";
    if (name == "background") {
        // The comma expression assigns the colour first and then returns true.
        if (auto colour = DisplayDefaults::colorFrom(value)) return background = *colour, true;
    } else if (defaults.set(name, value, why)) {
        return true;
    }
    debugLog("display: default '" + name + "' not taken: " + why);
    return false;
}

bool Display::defineEffect(const nlohmann::json& definition) {
    std::string why;
    if (effects_.define(definition, why)) return true;
    // The definition may have been refused for not being an object or for having no usable name,
    // so each step is checked before the name is read for the log.
    std::string name = definition.is_object() && definition.contains("name") && definition["name"].is_string()
                           ? definition["name"].get<std::string>()
                           : "?";
    debugLog("effect: definition '" + name + "' refused: " + why);
    return false;
}

std::shared_ptr<ImageObject> Display::newImageRect(Group* parent, const std::string& path, float w, float h,
                                                   BaseDir base) {
    auto img = newImage(parent, path, base);
    // The given size replaces the one newImage() derived from the pixels, so the file variant
    // affects only the sharpness.
    if (img) img->setSize(w, h);
    return img;
}

std::shared_ptr<ImageObject> Display::newImageFromTexture(Group* parent, TexturePtr texture, float w,
                                                          float h) {
    if (!texture) return nullptr;
    return place(parent, *stage_, std::make_shared<ImageObject>(std::move(texture), w, h), defaults);
}

std::shared_ptr<TextObject> Display::newText(Group* parent, const TextOptions& options) {
    auto t = std::make_shared<TextObject>(*fonts_, options);
    // Checked before the text is placed, so a text that could not be set up never enters the tree.
    if (!t->valid()) return nullptr;
    return place(parent, *stage_, t, defaults);
}

// Cuts a picture into equal frames given in content units. With frames of 32 by 32 and an @2x
// picture of 256 by 128 pixels, a frame is 64 pixels square, giving 4 columns, 2 rows and 8
// frames. A count of 6 keeps 6, a count of 20 is cut to 8, and 0 or less takes all 8.
std::shared_ptr<ImageSheet> Display::newImageSheet(const std::string& path, float frameWidth,
                                                   float frameHeight, int count, BaseDir base) {
    if (frameWidth <= 0 || frameHeight <= 0) {
        reportOnce("image sheet: no frame size for '" + path + "'");
        return nullptr;
    }
    auto source = imageSource(path, base, "image sheet");
    if (!source) return nullptr;
    int w = source->pixelWidth, h = source->pixelHeight;
    auto sheet = std::make_shared<ImageSheet>();
    sheet->texture = source->texture;
    sheet->frameWidth = frameWidth, sheet->frameHeight = frameHeight;
    sheet->pixelFrameWidth = static_cast<int>(std::lround(frameWidth * source->factor));
    sheet->pixelFrameHeight = static_cast<int>(std::lround(frameHeight * source->factor));
    // The inner maximum prevents a division by zero when a tiny frame rounds to 0 pixels; the
    // outer one keeps at least one column when the frame is wider than the picture.
    sheet->columns = std::max(1, w / std::max(1, sheet->pixelFrameWidth));
    int rows = std::max(1, h / std::max(1, sheet->pixelFrameHeight));
    sheet->frameCount = count > 0 ? std::min(count, sheet->columns * rows) : sheet->columns * rows;
    return sheet;
}

std::shared_ptr<ImageObject> Display::newImageFromSheet(Group* parent,
                                                        const std::shared_ptr<ImageSheet>& sheet, int frame) {
    // Frames count from 0, so the last valid one is frameCount - 1; anything outside gives null
    // instead of a region beyond the sheet.
    if (!sheet || frame < 0 || frame >= sheet->frameCount) return nullptr;
    auto img = std::make_shared<ImageObject>(sheet->texture, sheet->frameWidthOf(frame),
                                             sheet->frameHeightOf(frame));
    float u0, v0, u1, v1;
    sheet->frameRegion(frame, u0, v0, u1, v1);
    img->setRegion(u0, v0, u1, v1);
    return place(parent, *stage_, img, defaults);
}

void Display::buildDrawList(const DisplayObject& root, DrawList& out) const {
    buildDrawList(root, out, content_.screenRect());
}

void Display::buildDrawList(const DisplayObject& root, DrawList& out, const Rect& view) const {
    // The root is drawn with the transform of its ancestors so a captured object looks as on screen.
    Transform parentT;
    if (root.parent()) parentT = root.parent()->contentTransform();
    float alpha = 1;
    // Opacity multiplies down the tree: under two ancestors of 0.5 each, the root starts at 0.25.
    for (const DisplayObject* p = root.parent(); p; p = p->parent()) alpha *= p->alpha();
    TreeEnv env{*fonts_,          targets_, effects_,
                content_.scale(), view,     [this](const std::string& line) { reportOnce(line); }};
    collectTree(root, parentT, alpha, out, env);
    out.finish();
}

// Draws one frame in a fixed order: the stage, then the overlay callback, then the native group,
// which therefore lies on top. All three share one list that is cleared and reused each frame.
void Display::render() {
    scratch_.clear();
    buildDrawList(*stage_, scratch_);
    if (overlay_) {
        DrawContext context{scratch_, *fonts_};
        overlay_(context);
        // The overlay appends to the list after buildDrawList() has finished it, so it has to be
        // finished again.
        scratch_.finish();
    }
    if (native_->numChildren()) buildDrawList(*native_, scratch_);
    // Draw over the whole drawable so content placed in the letterbox strips still shows.
    int full[4] = {0, 0, content_.pixelWidth(), content_.pixelHeight()};
    renderer_.draw(scratch_, nullptr, content_.screenRect(), full, background, true);
    // The tree walk is given targets_ to work with, so the frame is closed only after the renderer
    // has drawn the list.
    targets_.endFrame();
}

// Draws one object, or the stage when the pointer is null, into a new target and reports the
// covered area through bounds. The overlay and the native group are not part of a stage capture.
// An object is drawn on a transparent ground, the stage on the background colour.
std::shared_ptr<RenderTarget> Display::renderOffscreen(const DisplayObject* object, Rect& bounds) {
    float s = content_.scale();
    // The screen capture covers the content area (what the game lays out), not the bars.
    bounds = object ? drawnBounds(*object, effects_)
                    : Rect{0, 0, content_.contentWidth(), content_.contentHeight()};
    int w = static_cast<int>(std::ceil(bounds.width() * s)),
        h = static_cast<int>(std::ceil(bounds.height() * s));
    auto target = renderer_.createTarget(w, h);
    if (!target) return nullptr;
    DrawList list;
    // The pixel size was rounded up, so the view is widened to match and the scale stays exact:
    // 100.3 units at scale 2 make 201 pixels, which show 100.5 units.
    Rect view{bounds.xMin, bounds.yMin, bounds.xMin + w / s, bounds.yMin + h / s};
    buildDrawList(object ? *object : static_cast<const DisplayObject&>(*stage_), list, view);
    int vp[4] = {0, 0, w, h};
    renderer_.draw(list, target.get(), view, vp, object ? Color{0, 0, 0, 0} : background, true);
    return target;
}

PixelBuffer Display::capturePixels(const DisplayObject* object) {
    Rect bounds;
    auto target = renderOffscreen(object, bounds);
    if (!target) return {};
    // Unlike captureAsImage(), this copies the pixels back from the renderer, as saving to a file
    // needs them in memory.
    return renderer_.readPixels(target.get(), 0, 0, target->pixelWidth(), target->pixelHeight());
}

std::shared_ptr<ImageObject> Display::captureAsImage(const DisplayObject* object) {
    Rect bounds;
    auto target = renderOffscreen(object, bounds);
    if (!target) return nullptr;
    // The target's texture is the picture: no read back, no upload. Its rows run bottom up.
    auto img = newImageFromTexture(nullptr, target->texture(), bounds.width(), bounds.height());
    if (!img) return nullptr;
    // Swapping the top and bottom v coordinates turns the bottom-up rows the right way round.
    img->setRegion(0, 1, 1, 0);
    img->setPosition((bounds.xMin + bounds.xMax) / 2, (bounds.yMin + bounds.yMax) / 2);
    return img;
}

std::shared_ptr<ImageObject> Display::captureScreen() { return captureAsImage(nullptr); }
std::shared_ptr<ImageObject> Display::capture(DisplayObject& object) { return captureAsImage(&object); }

// Blurs by capturing twice: the first picture is put on the stage with the blur effect, and the
// second capture draws the stage with it in place. The sharp copy is then removed, whether or not
// the second capture succeeded; the blurred one stays on the stage.
std::shared_ptr<ImageObject> Display::captureBlurredScreen(float blurSize, float sigma) {
    auto sharp = captureScreen();
    if (!sharp) return nullptr;
    sharp->setPosition(content_.centerX(), content_.centerY());
    sharp->setEffect(EffectLibrary::kBlur);
    sharp->effectParams()["horizontal"] = {{"blurSize", blurSize}, {"sigma", sigma}};
    sharp->effectParams()["vertical"] = {{"blurSize", blurSize}, {"sigma", sigma}};
    auto blurred = captureScreen();
    sharp->removeSelf();
    if (blurred) blurred->setPosition(content_.centerX(), content_.centerY());
    return blurred;
}

bool Display::savePixels(const PixelBuffer& pb, const std::filesystem::path& file, int jpegQuality) {
    if (pb.width == 0 || pb.height == 0) return false;
    // The surface borrows the buffer's pixels without copying, so pb has to outlive it. The
    // const_cast is there because SDL asks for a writable pointer; saving only reads.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pb.rgba.data()), pb.width, pb.height, 32,
                                           pb.width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return false;
    std::string ext = file.extension().string();
    for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // Written beside the target under a name of its own and renamed, so a reader never sees half a
    // file and two writers never share a temporary. The name is hidden, so that what a killed run
    // leaves behind is not listed among a folder's pictures.
    auto tmp = file.parent_path() / ("." + file.filename().string() + ".part-" + std::to_string(::getpid()) +
                                     "-" + std::to_string(std::random_device{}()));
    // Any extension other than .jpg or .jpeg is written as PNG, and the quality applies to JPEG
    // only.
    int rc = (ext == ".jpg" || ext == ".jpeg") ? IMG_SaveJPG(s, tmp.c_str(), std::clamp(jpegQuality, 0, 100))
                                               : IMG_SavePNG(s, tmp.c_str());
    SDL_FreeSurface(s);
    // Renamed only after a complete write. A folder that could not be created shows up as a failed
    // write, and on any failure the temporary is removed.
    if (rc == 0) std::filesystem::rename(tmp, file, ec);
    if (rc != 0 || ec) {
        std::filesystem::remove(tmp, ec);
        debugLog("capture: cannot write '" + file.string() + "'");
        return false;
    }
    return true;
}

bool Display::saveCapture(const DisplayObject* object, const std::string& relative, BaseDir base,
                          double quality) {
    if (base != BaseDir::Documents && base != BaseDir::Temporary) {
        debugLog("capture: '" + relative + "' is not in the documents or temporary folder");
        return false;
    }
    if (!(quality >= 0)) quality = 0;  // NaN too
    // Maps 0 to 1 onto the JPEG range: 0.85 becomes 85 and 1.7 is cut to 100. NaN had to be
    // replaced before this, since lround() has no defined result for it.
    int q = static_cast<int>(std::lround(std::min(quality, 1.0) * 100));
    return captureToFile(object, relative, base, q);
}

bool Display::captureToFile(const DisplayObject* object, const std::string& relative, BaseDir base,
                            int jpegQuality) {
    // The path is resolved before anything is drawn, so one that cannot be resolved costs no
    // capture.
    auto file = files_.pathFor(relative, base);
    if (!file) return false;
    return savePixels(capturePixels(object), *file, jpegQuality);
}

std::vector<ObjectPtr> Display::hitTest(float x, float y, const std::string& name) const {
    std::vector<ObjectPtr> out;
    // The native group is searched first because render() draws it last: its hits come before
    // those of the stage beneath it. An empty result means nothing was hit.
    collectHits(native_, x, y, name, out);
    collectHits(stage_, x, y, name, out);
    return out;
}

}  // namespace platform
