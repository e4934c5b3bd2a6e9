#pragma once
#include <vector>

#include "platform/display/object.h"
#include "platform/graphics/texture.h"

namespace platform {

// A textured rectangle: a whole image, an image rectangle of a given size, or a sheet frame
// (a sub-rectangle of the texture, in texture coordinates u0,v0 to u1,v1).
class ImageObject : public DisplayObject {
  public:
    ImageObject(TexturePtr texture, float w, float h)
        : ImageObject(ObjectKind::Image, std::move(texture), w, h) {}
    const TexturePtr& texture() const { return texture_; }
    void setTexture(TexturePtr t, float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1);
    void setRegion(float u0, float v0, float u1, float v1);
    Rect region() const { return {u0_, v0_, u1_, v1_}; }  // texture coordinates drawn
    Color tint() const { return tint_; }
    void setTint(Color c) { tint_ = c, touchRevision(); }
    float width() const override { return w_; }
    float height() const override { return h_; }
    void setSize(float w, float h) override { set(w_, w), set(h_, h); }
    void draw(DrawContext&, const Transform&, float alpha) const override;
    std::string path;  // the file it came from, when it came from one

  protected:
    ImageObject(ObjectKind kind, TexturePtr texture, float w, float h)
        : DisplayObject(kind), texture_(std::move(texture)), w_(w), h_(h) {}

  private:
    TexturePtr texture_;
    float w_, h_;
    float u0_ = 0, v0_ = 0, u1_ = 1, v1_ = 1;
    Color tint_{1, 1, 1, 1};
};

// Frames of one texture: either equal-sized frames laid out left to right, top to bottom, or a
// list of frames of any size and place (`frames` not empty). Frame indices here are 0-based.
struct ImageSheet {
    // A listed frame: its texture coordinates and its size in content units.
    struct Frame {
        float u0, v0, u1, v1;
        float width, height;
    };
    TexturePtr texture;
    float frameWidth = 0, frameHeight = 0;  // content units (of frame 0 for a listed sheet)
    int frameCount = 0, columns = 1;
    int pixelFrameWidth = 0, pixelFrameHeight = 0;
    std::vector<Frame> frames;
    // Texture coordinates of frame i.
    void frameRegion(int i, float& u0, float& v0, float& u1, float& v1) const;
    // Content size of frame i.
    float frameWidthOf(int i) const;
    float frameHeightOf(int i) const;
};

}  // namespace platform
