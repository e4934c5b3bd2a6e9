#pragma once
// The renderer interface. The display tree is flattened into batches of textured, coloured
// triangles in content coordinates; a backend draws them into the screen or an offscreen target.
// Offscreen targets serve capture, masks and shader effects: a list can carry passes that draw
// into targets before its own batches, and a batch can sample what such a pass drew.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/types.h"
#include "platform/graphics/texture.h"

namespace platform {

// How a batch's premultiplied colour meets what is already drawn.
enum class BlendMode { Normal, Add, Multiply, Screen };

struct Vertex {
    float x, y;          // content coordinates, already transformed
    float u, v;          // texture coordinates
    uint8_t r, g, b, a;  // premultiplied colour
    float slot = 0;      // which of its batch's textures the vertex samples; -1: none (a shape)
};

// A run of triangles sharing an effect ("" is the plain textured shader) and up to kSlots
// textures, so that interleaved images, texts and shapes still draw in few calls. Untextured
// geometry rides along in those batches. A large texture gets a batch of its own, with nothing
// else in it, drawn by the plainest shader: choosing among slots costs a software rasteriser on
// every pixel, and a plain textured quad is what its fast paths know.
// How a batch's fragments are coloured. Standard is the textured, slotted shader (or the plain one
// for an exclusive batch); Masked is an exclusive batch whose second texture is a coverage mask,
// reached from content coordinates through `uniforms` (u = [0] x + [1] y + [2], v = [3] x + [4] y + [5]).
enum class Program : uint8_t { Standard, Masked };

struct Batch {
    static constexpr size_t kSlots = 8;
    static constexpr int kLargePixels = 256 * 256;
    std::vector<TexturePtr> textures;
    bool exclusive = false;  // holds one large texture and takes no other
    std::string effect;
    size_t firstIndex = 0, indexCount = 0;
    BlendMode blend = BlendMode::Normal;
    Program program = Program::Standard;
    std::array<float, 6> uniforms{};
};

class RenderTarget;
struct DrawList;

// What an offscreen pass runs over a source texture, filling the whole of its target.
// Copy samples bilinearly (half the size is a 2x2 box). Blur is one direction of a separable
// kernel: params [0..1] the step between taps in texture coordinates, [2] the number of tap
// pairs n (at most kMaxPairs), [3] the centre's weight, [4..4+n) offsets in steps, then n weights;
// each pair samples both sides. Wobble: [0..1] amplitude in texture coordinates, [2..3] angular
// frequency per texture coordinate and [4..5] phase: u moves by [0] sin([5] + [3] v), v by
// [1] sin([4] + [2] u).
enum class Filter : uint8_t { Copy, Blur, Wobble };

// A pass either draws a list (`list` set) into its target over `view`, cleared to transparent,
// or runs a filter over `source`.
struct Pass {
    static constexpr int kMaxPairs = 16;
    std::shared_ptr<RenderTarget> target;
    std::shared_ptr<DrawList> list;
    Rect view;
    Filter filter = Filter::Copy;
    TexturePtr source;
    std::array<float, 4 + 2 * kMaxPairs> params{};
};

struct DrawList {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Batch> batches;
    // Run in order before the batches; a batch may sample a pass's target.
    std::vector<Pass> passes;
    void clear();
    // An empty list for a pass, reusing one from earlier frames when there is one.
    std::shared_ptr<DrawList> newSubList();
    // Starts a batch of its own for one texture in the given program.
    void useExclusive(const TexturePtr& texture, Program program, BlendMode blend,
                      const TexturePtr& second = nullptr, const std::array<float, 6>& uniforms = {});
    // Makes the texture (null: none) current for the vertices that follow: a slot of the last batch
    // when it has the texture or room for it, else a new batch.
    void use(const TexturePtr& texture, const std::string& effect = {}, BlendMode blend = BlendMode::Normal);
    void addQuad(const Vertex (&v)[4]);
    // Gives every vertex added since the last use() its slot; call once the list is complete.
    void finish() { stamp(); }

  private:
    void stamp();
    std::vector<std::shared_ptr<DrawList>> spare_;
    size_t stamped_ = 0;
    float slot_ = 0;
};

// An offscreen colour buffer that can be drawn into and then read or used as a texture.
class RenderTarget {
  public:
    virtual ~RenderTarget() = default;
    virtual TexturePtr texture() const = 0;
    virtual int pixelWidth() const = 0;
    virtual int pixelHeight() const = 0;
};

// How a texture is sampled where it is drawn smaller and larger than its pixels: smoothly
// (linear) or by the nearest pixel. A lone flag sets both.
struct TextureSampling {
    bool smoothWhenSmaller = true, smoothWhenLarger = true;
    TextureSampling(bool smooth = true)  // NOLINT: a flag is the common case
        : smoothWhenSmaller(smooth), smoothWhenLarger(smooth) {}
    TextureSampling(bool smaller, bool larger) : smoothWhenSmaller(smaller), smoothWhenLarger(larger) {}
};

class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual TexturePtr createTexture(const PixelBuffer& pixels, TextureSampling sampling = {}) = 0;
    virtual std::shared_ptr<RenderTarget> createTarget(int pixelWidth, int pixelHeight) = 0;
    // Draws a list into the target (or the screen when null). `view` is the content rectangle that
    // maps onto the target's pixel rectangle `viewport` (x, y, w, h, origin at the top left).
    virtual void draw(const DrawList& list, RenderTarget* target, const Rect& view, const int viewport[4],
                      Color clear, bool clearFirst) = 0;
    // Reads pixels back from a target (or the screen), top row first, straight (not premultiplied)
    // alpha. The rectangle is in the target's pixels, origin top left.
    virtual PixelBuffer readPixels(RenderTarget* target, int x, int y, int w, int h) = 0;
    virtual void present() = 0;
    virtual int drawCalls() const = 0;  // in the last draw()
};

}  // namespace platform
