/*
 * Turns shapes into vertices and indices appended to the context's draw list. Each helper selects
 * its texture through the context before adding geometry, because the new indices are counted in
 * the last batch. Points go through the caller's transform and colours are premultiplied in
 * makeVertex, which the other helpers all use.
 */
#include "platform/display/draw_context.h"

#include <cmath>

namespace platform {

// Colours are stored premultiplied: {1, 0.5, 0, 1} at alpha 0.5 becomes the bytes 128, 64, 0, 128.
// The combined alpha is clamped before it scales the channels, so an alpha above 1 cannot brighten
// them.
Vertex makeVertex(const Transform& t, float x, float y, float u, float v, Color c, float alpha) {
    Point p = t.apply({x, y});
    float a = std::clamp(c.a * alpha, 0.f, 1.f);
    auto byte = [](float f) { return static_cast<uint8_t>(std::lround(std::clamp(f, 0.f, 1.f) * 255.f)); };
    return {p.x, p.y, u, v, byte(c.r * a), byte(c.g * a), byte(c.b * a), byte(a)};
}

void addTriangleFan(DrawContext& ctx, const Transform& t, const std::vector<Point>& pts, Color c,
                    float alpha) {
    // Also keeps the unsigned size() - 2 below from wrapping round.
    if (pts.size() < 3) return;
    ctx.use(nullptr);
    auto base = static_cast<uint32_t>(ctx.list.vertices.size());
    for (auto& p : pts) ctx.list.vertices.push_back(makeVertex(t, p.x, p.y, 0.5f, 0.5f, c, alpha));
    // Every triangle shares the first point, so the outline should be convex. Five points give
    // (0,1,2), (0,2,3) and (0,3,4): nine indices.
    for (uint32_t i = 1; i + 1 < pts.size(); ++i) {
        ctx.list.indices.insert(ctx.list.indices.end(), {base, base + i, base + i + 1});
    }
    ctx.list.batches.back().indexCount += (pts.size() - 2) * 3;
}

void addQuadUV(DrawContext& ctx, const TexturePtr& tex, const Transform& t, const Rect& r, float u0, float v0,
               float u1, float v1, Color c, float alpha) {
    ctx.use(tex);
    Vertex q[4] = {
        makeVertex(t, r.xMin, r.yMin, u0, v0, c, alpha), makeVertex(t, r.xMax, r.yMin, u1, v0, c, alpha),
        makeVertex(t, r.xMax, r.yMax, u1, v1, c, alpha), makeVertex(t, r.xMin, r.yMax, u0, v1, c, alpha)};
    ctx.list.addQuad(q);
}

void addStroke(DrawContext& ctx, const Transform& t, const std::vector<Point>& pts, bool closed, float width,
               Color c, float alpha) {
    if (pts.size() < 2 || width <= 0) return;
    size_t n = pts.size();
    // A closed line has one more segment, from the last point back to the first, which the modulo
    // below reaches.
    size_t segs = closed ? n : n - 1;
    float hw = width / 2;
    for (size_t i = 0; i < segs; ++i) {
        Point a = pts[i], b = pts[(i + 1) % n];
        float dx = b.x - a.x, dy = b.y - a.y;
        float len = std::sqrt(dx * dx + dy * dy);
        // Coincident points have no direction, and dividing by their distance would spoil the
        // vertices.
        if (len < 1e-6f) continue;
        // Extend each segment by half the width so joints close without gaps.
        float ux = dx / len * hw, uy = dy / len * hw;
        // The direction turned a quarter turn, already scaled to half the width. From (0,0) to
        // (10,0) at width 4 the corners are (-2,2), (12,2), (12,-2) and (-2,-2).
        float nx = -uy, ny = ux;
        Point p0{a.x - ux + nx, a.y - uy + ny}, p1{b.x + ux + nx, b.y + uy + ny};
        Point p2{b.x + ux - nx, b.y + uy - ny}, p3{a.x - ux - nx, a.y - uy - ny};
        addTriangleFan(ctx, t, {p0, p1, p2, p3}, c, alpha);
    }
}

void addOutlineStroke(DrawContext& ctx, const Transform& t, const std::vector<Point>& pts, float width,
                      Color c, float alpha) {
    size_t n = pts.size();
    if (n < 3 || width <= 0) return;
    ctx.use(nullptr);
    auto base = static_cast<uint32_t>(ctx.list.vertices.size());
    float hw = width / 2;
    for (size_t i = 0; i < n; ++i) {
        Point prev = pts[(i + n - 1) % n], p = pts[i], next = pts[(i + 1) % n];
        auto unitNormal = [](Point a, Point b) {
            float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
            return len < 1e-6f ? Point{0, 0} : Point{-dy / len, dx / len};
        };
        Point n1 = unitNormal(prev, p), n2 = unitNormal(p, next);
        Point m{n1.x + n2.x, n1.y + n2.y};
        float ml = std::sqrt(m.x * m.x + m.y * m.y);
        // Where the outline doubles back on itself the two normals cancel out, so the outgoing one
        // is used alone.
        if (ml < 1e-6f) m = n2, ml = 1;
        m = {m.x / ml, m.y / ml};
        // Mitre length, capped so sharp corners do not spike.
        float cosHalf = std::max(0.25f, m.x * n2.x + m.y * n2.y);
        // At a right angle cosHalf is about 0.71, so the corner lies 1.41 half widths out; the cap
        // limits this to 4 half widths.
        float d = hw / cosHalf;
        ctx.list.vertices.push_back(makeVertex(t, p.x + m.x * d, p.y + m.y * d, .5f, .5f, c, alpha));
        ctx.list.vertices.push_back(makeVertex(t, p.x - m.x * d, p.y - m.y * d, .5f, .5f, c, alpha));
    }
    for (uint32_t i = 0; i < n; ++i) {
        // Each corner added two vertices, the even one on one side of the line and the odd one on
        // the other. The last corner joins up with the first pair, which closes the ring.
        uint32_t a = base + 2 * i, b = base + 2 * ((i + 1) % n);
        ctx.list.indices.insert(ctx.list.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
    ctx.list.batches.back().indexCount += n * 6;
}

}  // namespace platform
