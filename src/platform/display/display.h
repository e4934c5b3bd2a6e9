#pragma once
// The display: the stage (root group), object factories, image loading with resolution suffixes,
// textures made from raw pixels, fonts, and capture. Factories answer null for a missing or
// corrupt file, with a debug line. Image files are PNG, JPEG or WebP.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "platform/core/files.h"
#include "platform/display/content_area.h"
#include "platform/display/display_defaults.h"
#include "platform/display/effects.h"
#include "platform/display/emitter.h"
#include "platform/display/group.h"
#include "platform/display/image.h"
#include "platform/display/named_texture.h"
#include "platform/display/shapes.h"
#include "platform/display/sprite.h"
#include "platform/display/text.h"
#include "platform/display/webp_cache.h"
#include "platform/graphics/renderer.h"
#include "platform/graphics/target_pool.h"
#include "platform/image/image_decoder.h"

namespace platform {

class FontCache;
struct DrawContext;

class Display {
  public:
    Display(Renderer& renderer, const Files& files, ContentArea& content);
    ~Display();

    Group& stage() { return *stage_; }
    const GroupPtr& stagePtr() const { return stage_; }
    // A second root drawn above the stage and hit first: the engine's own widgets and dialogs live
    // here, so nothing the game raises on the stage can cover them. Captures leave it out.
    Group& nativeLayer() { return *native_; }
    ContentArea& content() { return content_; }
    Renderer& renderer() { return renderer_; }
    FontCache& fonts() { return *fonts_; }
    Color background{0, 0, 0, 1};
    // What new objects start with (see DisplayDefaults); set them before building what should
    // take them.
    DisplayDefaults defaults;
    // A default by name, "background" included. False, with a debug line, for an unknown name or
    // a value it cannot take.
    bool setDefault(const std::string& name, const nlohmann::json& value);

    // Every factory inserts the object at the top of `parent` (the stage when null).
    GroupPtr newGroup(Group* parent = nullptr);
    std::shared_ptr<RectObject> newRect(Group* parent, float x, float y, float w, float h);
    std::shared_ptr<RoundedRectObject> newRoundedRect(Group* parent, float x, float y, float w, float h,
                                                      float radius);
    std::shared_ptr<CircleObject> newCircle(Group* parent, float x, float y, float radius);
    std::shared_ptr<LineObject> newLine(Group* parent, std::vector<Point> points, float width = 1);
    std::shared_ptr<PolygonObject> newPolygon(Group* parent, float x, float y, std::vector<Point> vertices);
    // An image at its natural content size (pixels over the suffix's factor). Wherever a path and
    // a base directory name an image, the name of a raw texture registered there (newTexture)
    // names that texture, at one content unit a pixel.
    std::shared_ptr<ImageObject> newImage(Group* parent, const std::string& path,
                                          BaseDir base = BaseDir::Resource);
    // An image stretched to w by h content units.
    std::shared_ptr<ImageObject> newImageRect(Group* parent, const std::string& path, float w, float h,
                                              BaseDir base = BaseDir::Resource);
    std::shared_ptr<ImageObject> newImageFromTexture(Group* parent, TexturePtr texture, float w, float h);
    std::shared_ptr<TextObject> newText(Group* parent, const TextOptions& options);
    // Frames of frameWidth by frameHeight content units; count 0 = as many as fit.
    std::shared_ptr<ImageSheet> newImageSheet(const std::string& path, float frameWidth, float frameHeight,
                                              int count = 0, BaseDir base = BaseDir::Resource);
    // A sheet laid out by `options`: a frame list {"frames": [{x, y, width, height}, ...]} or
    // uniform frames {width, height, numFrames (0 or absent: as many as fit)}. Frames are in pixels
    // of the sheet at its plain resolution (an "@2x" file's pixels count half), and
    // `sheetContentWidth`/`sheetContentHeight`, when given, is the whole sheet's size in content
    // units; without them a pixel is a content unit. Null, with a debug line, for a missing file
    // or a frame outside the sheet.
    std::shared_ptr<ImageSheet> newImageSheet(const std::string& path, const nlohmann::json& options,
                                              BaseDir base = BaseDir::Resource);
    std::shared_ptr<ImageObject> newImageFromSheet(Group* parent, const std::shared_ptr<ImageSheet>& sheet,
                                                   int frame);
    // A sprite showing the first frame of its first sequence, not playing. Sequences whose frames
    // are not in the sheet are left out; null when none is left.
    std::shared_ptr<SpriteObject> newSprite(Group* parent, const std::shared_ptr<ImageSheet>& sheet,
                                            std::vector<SpriteSequence> sequences);
    std::shared_ptr<SpriteObject> newSprite(Group* parent, const std::shared_ptr<ImageSheet>& sheet,
                                            const nlohmann::json& sequenceData);
    // A particle emitter from an effect record, running; its texture is `textureFileName` inside
    // `folder`. Null, with a debug line, for a record that is not an object or a texture that
    // cannot be loaded.
    std::shared_ptr<EmitterObject> newEmitter(Group* parent, const nlohmann::json& params,
                                              const std::string& folder, BaseDir base = BaseDir::Resource);

    // Advances every sprite and emitter that is in the tree; the frame loop calls it once a frame.
    // Removed ones are forgotten; ones out of the tree for now wait.
    void update(double nowMs);
    size_t animatedCount() const { return animated_.size(); }

    // A mask from an image file, resolved by suffix as images are (its content size is its pixels
    // over the suffix's factor); null with a debug line when the file is missing or broken.
    MaskPtr newMask(const std::string& path, BaseDir base = BaseDir::Resource,
                    Mask::Mode mode = Mask::Mode::Alpha);

    // Shader effects: the built-in filters ("filter.blurGaussian", "filter.wobble") are always there;
    // a definition record {category "filter", name, language "glsl", graph {nodes, output}} adds
    // "filter.<name>", a chain of built-in filters. A bad definition answers false, with a debug line.
    bool effectsSupported() const { return true; }
    bool defineEffect(const nlohmann::json& definition);
    const EffectLibrary& effects() const { return effects_; }
    size_t offscreenTargets() const { return targets_.size(); }  // kept for reuse across frames

    // WebP substitution: while it is on, a ".png", ".jpg" or ".jpeg" name is drawn from its WebP
    // twin (webpTwinName) wherever the load would take the named file: in the same base folder and
    // at the same resolution suffix, the twin winning over the named file of that suffix. Images,
    // sheets, emitters and masks all take the twin; names without one of the three extensions and
    // raw textures registered under a name (newTexture) are left as they are. A twin that cannot be
    // decoded leaves the named file. Twins decode through webpCache().
    void setWebpSubstitution(bool on) { webpSubstitution_ = on; }
    bool webpSubstitution() const { return webpSubstitution_; }
    WebpCache& webpCache() { return *webpCache_; }

    // The file that an image path resolves to at the current image scale ("@4x", "@2x", plain),
    // with the suffix's factor; nullopt when no variant exists. With the WebP substitution on, the
    // file may be the twin.
    std::optional<std::pair<std::filesystem::path, double>> resolveImage(const std::string& path,
                                                                         BaseDir base) const;
    // Loads (or reuses) a texture; null on failure. `pixelSize` receives the file's pixel size.
    TexturePtr loadTexture(const std::filesystem::path& file, int* pixelW = nullptr, int* pixelH = nullptr);
    // Reads an image file into raw pixels (WebP as premultiplied rgba or rgb, PNG and JPEG as
    // straight rgba); false, with a debug line, for a missing, corrupt or truncated file.
    bool decodeImageFile(const std::filesystem::path& file, DecodedImage& out);
    // The same for bytes already in memory (a download); `key` names them in the debug output.
    bool decodeImageBytes(std::span<const uint8_t> bytes, const std::string& key, DecodedImage& out,
                          bool webpByName = false);
    // An image of bytes in memory at one content unit a pixel, its texture its own; null, with a
    // debug line, when they are no picture.
    std::shared_ptr<ImageObject> newImageFromBytes(Group* parent, std::span<const uint8_t> bytes,
                                                   const std::string& key);

    // A texture from raw pixel bytes of `format`, registered as `name` in `base`. Null, with a
    // debug line, when the byte count is not width * height * bytes a pixel, a side is not
    // positive, or the name is empty or already registered there.
    std::shared_ptr<NamedTexture> newTexture(const std::string& name, PixelFormat format, int width,
                                             int height, std::span<const uint8_t> bytes,
                                             bool premultiplied = false, BaseDir base = BaseDir::Resource);
    std::shared_ptr<NamedTexture> newTexture(const std::string& name, const DecodedImage& image,
                                             BaseDir base = BaseDir::Resource);
    std::shared_ptr<NamedTexture> findTexture(const std::string& name,
                                              BaseDir base = BaseDir::Resource) const;
    // Makes the name unknown again; answers whether it was registered.
    bool releaseTexture(const std::string& name, BaseDir base = BaseDir::Resource);

    // Flattens the tree into a draw list (visible, non-removed objects only).
    void buildDrawList(const DisplayObject& root, DrawList& out) const;
    // The same for a list that covers `view` (content coordinates).
    void buildDrawList(const DisplayObject& root, DrawList& out, const Rect& view) const;
    // Draws the stage to the screen.
    void render();
    // Drawn over the stage and under the native layer on every frame drawn to the screen (the
    // physics outlines); captures leave it out. Null: nothing.
    void setOverlay(std::function<void(DrawContext&)> draw) { overlay_ = std::move(draw); }

    // Capture: draws what is current into an offscreen target. The object form covers the
    // object's content bounds; the result is a new image placed at the bounds' centre on the stage.
    std::shared_ptr<ImageObject> captureScreen();
    std::shared_ptr<ImageObject> capture(DisplayObject& object);
    // The screen blurred once into a picture of its own, centred on the content (a backdrop: a blur
    // redrawn every frame would cost the frame rate); null when the screen cannot be captured.
    std::shared_ptr<ImageObject> captureBlurredScreen(float blurSize, float sigma);
    PixelBuffer capturePixels(const DisplayObject* object);  // null object: the whole screen
    // Saves a capture (null object: the whole screen) into the documents or temporary folder as
    // PNG or JPEG by the file's extension (".jpg"/".jpeg" is JPEG), at a JPEG quality from 0 to 1.
    // Written to a temporary file beside it and renamed; nothing is left behind on failure.
    bool saveCapture(const DisplayObject* object, const std::string& relative, BaseDir base,
                     double quality = 0.9);
    // The same in any base folder with libjpeg's quality (0..100).
    bool captureToFile(const DisplayObject* object, const std::string& relative, BaseDir base,
                       int jpegQuality = 90);
    static bool savePixels(const PixelBuffer& pixels, const std::filesystem::path& file,
                           int jpegQuality = 90);

    // Topmost-first list of objects under a content point that have a listener of `name`.
    std::vector<ObjectPtr> hitTest(float x, float y, const std::string& name) const;

  private:
    struct ImageSource {
        TexturePtr texture;
        int pixelWidth = 0, pixelHeight = 0;
        double factor = 1;  // pixels a content unit
    };
    // A registered texture of that name, else the file that the path resolves to.
    std::optional<ImageSource> imageSource(const std::string& path, BaseDir base, const char* what);
    // The texture of a file that resolveImage gave for `requested`: a substituted twin through the
    // WebP cache, anything else through the plain texture cache.
    TexturePtr textureOf(const std::string& requested, const std::filesystem::path& file,
                         int* pixelW = nullptr, int* pixelH = nullptr);
    std::shared_ptr<ImageObject> captureAsImage(const DisplayObject* object);
    // A missing or broken file is said once, not every time something asks for it.
    void reportOnce(const std::string& line) const;
    mutable std::set<std::string> reported_;
    // Draws the object (or the whole content area) into a new target; `bounds` gets what it covers.
    std::shared_ptr<RenderTarget> renderOffscreen(const DisplayObject* object, Rect& bounds);
    Renderer& renderer_;
    const Files& files_;
    ContentArea& content_;
    GroupPtr stage_, native_;
    std::unique_ptr<FontCache> fonts_;
    std::map<std::string, std::weak_ptr<Texture>> textures_;
    struct AnimatedEntry {
        std::weak_ptr<DisplayObject> object;
        Animated* animated;  // the same object, valid while `object` locks
    };
    void animate(const std::shared_ptr<DisplayObject>& object, Animated* animated);
    bool onScreen(const DisplayObject& object) const;
    std::vector<AnimatedEntry> animated_;
    std::shared_ptr<TextureRegistry> named_;
    std::unique_ptr<ImageDecoder> webp_;
    std::unique_ptr<WebpCache> webpCache_;
    bool webpSubstitution_ = false;
    DrawList scratch_;
    EffectLibrary effects_;
    mutable TargetPool targets_;  // drawing a list takes targets from it
    std::function<void(DrawContext&)> overlay_;
};

}  // namespace platform
