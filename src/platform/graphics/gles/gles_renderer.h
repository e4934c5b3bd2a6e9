#pragma once
// The OpenGL ES 3.0 backend: one dynamic vertex and index buffer, premultiplied-alpha blending,
// one draw call per batch. Offscreen targets are framebuffers with a colour texture; a list's
// passes run into them first, the filters on a quad of their own.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/graphics/renderer.h"

namespace platform {

class GlesRenderer : public Renderer {
  public:
    // Needs a current GL ES 3.0 context; `present` swaps the window's buffers.
    GlesRenderer(std::function<void()> present, int screenWidth, int screenHeight);
    ~GlesRenderer() override;
    bool ok() const {
        return single_.id && slots_.id && masked_.id && copy_.id && blurs_[0].id && wobble_.id;
    }
    void setScreenSize(int w, int h) { screenW_ = w, screenH_ = h; }

    TexturePtr createTexture(const PixelBuffer& pixels, TextureSampling sampling = {}) override;
    std::shared_ptr<RenderTarget> createTarget(int pixelWidth, int pixelHeight) override;
    void draw(const DrawList& list, RenderTarget* target, const Rect& view, const int viewport[4],
              Color clear, bool clearFirst) override;
    PixelBuffer readPixels(RenderTarget* target, int x, int y, int w, int h) override;
    void present() override;
    int drawCalls() const override { return drawCalls_; }

  private:
    unsigned compile(const char* vs, const char* fs);
    void bindTarget(RenderTarget* target);
    void drawList(const DrawList& list, RenderTarget* target, const Rect& view, const int viewport[4],
                  Color clear, bool clearFirst);
    void runFilter(const Pass& pass);
    std::function<void()> present_;
    int screenW_, screenH_;
    struct Program {
        unsigned id = 0;
        int view = -1, tex = -1;
        int mask = -1, maskU = -1, maskV = -1;           // masked
        int step = -1, pairs = -1, centre = -1;          // blur
        int offsets = -1, weights = -1;                  // blur
        int amplitude = -1, frequency = -1, phase = -1;  // wobble
    };
    const Program& blurProgram(int pairs);  // compiled on first use
    Program single_, slots_, masked_, copy_, wobble_;
    std::array<Program, Pass::kMaxPairs + 1> blurs_;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0, quadVao_ = 0, quadVbo_ = 0;
    TexturePtr white_;
    int drawCalls_ = 0;
    size_t vboCapacity_ = 0, iboCapacity_ = 0;
};

}  // namespace platform
