#pragma once
// What display objects draw into: a draw list in content coordinates.
#include "platform/graphics/renderer.h"

namespace platform {

class FontCache;

struct DrawContext {
    DrawList& list;
    FontCache& fonts;
    BlendMode blend = BlendMode::Normal;  // of the object being drawn
    // Makes the texture (null: none) current in the object's blend mode.
    void use(const TexturePtr& texture) { list.use(texture, {}, blend); }
};

// Helpers for building geometry.
Vertex makeVertex(const Transform& t, float x, float y, float u, float v, Color c, float alpha);
void addTriangleFan(DrawContext& ctx, const Transform& t, const std::vector<Point>& pts, Color c,
                    float alpha);
void addQuadUV(DrawContext& ctx, const TexturePtr& tex, const Transform& t, const Rect& r, float u0, float v0,
               float u1, float v1, Color c, float alpha);
// A closed or open polyline of the given width.
void addStroke(DrawContext& ctx, const Transform& t, const std::vector<Point>& pts, bool closed, float width,
               Color c, float alpha);

// A closed outline stroked as one ring centred on it, two triangles a corner.
void addOutlineStroke(DrawContext& ctx, const Transform& t, const std::vector<Point>& pts, float width,
                      Color c, float alpha);

}  // namespace platform
