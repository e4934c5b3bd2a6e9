/*
 * Draws a hidden group's children into a private list, cuts their triangles against the four edges
 * of the view's rectangle and appends what is left to the caller's list. The edges come from the
 * transformed corners, so a turned or mirrored view clips along its own sides. Hit tests apply the
 * same rectangle to the point before they walk the content.
 */
#include "platform/widgets/clip_view.h"

#include <array>
#include <cmath>

#include "platform/display/draw_context.h"
#include "platform/display/tree_walk.h"

namespace platform::widgets {

ClipView::ClipView(float w, float h) : DisplayObject(ObjectKind::Rect), w_(w), h_(h) {}

// The group stays hidden because draw() walks its children itself. Null leaves the view with
// nothing to draw or hit.
void ClipView::setContent(const GroupPtr& content) {
    content_ = content;
    if (!content_) return;
    content_->setVisible(false);
    content_->setHitTestable(false);
    touchRevision();
}

namespace {

// A straight edge of the clip: points p with n.p >= d are inside.
struct Edge {
    // The normal is not of unit length, so side() is a distance scaled by the edge's length; the
    // callers use only its sign and ratios.
    float nx, ny, d;
    float side(const Vertex& v) const { return nx * v.x + ny * v.y - d; }
};

Vertex lerp(const Vertex& a, const Vertex& b, float t) {
    auto mix = [t](uint8_t x, uint8_t y) {
        // Mixed in floats so that a falling value does not wrap: 200 to 100 at t 0.25 gives 175.
        return static_cast<uint8_t>(std::lround(static_cast<float>(x) + (static_cast<float>(y) - x) * t));
    };
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.u + (b.u - a.u) * t,
            a.v + (b.v - a.v) * t, mix(a.r, b.r),         mix(a.g, b.g),
            mix(a.b, b.b),         mix(a.a, b.a),         a.slot};
}

// Sutherland-Hodgman against one edge.
void clipAgainst(const Edge& e, const std::vector<Vertex>& in, std::vector<Vertex>& out) {
    // `out` must not be the same vector as `in`, which is still being read.
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        const Vertex& a = in[i];
        const Vertex& b = in[(i + 1) % in.size()];
        float sa = e.side(a), sb = e.side(b);
        if (sa >= 0) out.push_back(a);
        // The signs differ here, so the divisor is never zero; sa 3 and sb -1 put the cut at t
        // 0.75.
        if ((sa >= 0) != (sb >= 0)) out.push_back(lerp(a, b, sa / (sa - sb)));
    }
}

}  // namespace

void ClipView::draw(DrawContext& ctx, const Transform& t, float alpha) const {
    if (!content_ || content_->removed()) return;
    scratch_.clear();
    DrawContext sub{scratch_, ctx.fonts};
    // The content is the view's sibling: its parent's transform is the view's without its own.
    Transform parentT = t * localTransform().inverse();
    Transform ct = parentT * content_->localTransform();
    float a = alpha * content_->alpha();
    if (a <= 0) return;
    for (auto& c : content_->children()) drawTree(*c, ct, a, sub);
    scratch_.finish();
    if (scratch_.indices.empty()) return;

    // The rectangle's corners on screen, and its edges with normals pointing inwards.
    Rect r = localRect();
    std::array<Point, 4> p = {t.apply({r.xMin, r.yMin}), t.apply({r.xMax, r.yMin}), t.apply({r.xMax, r.yMax}),
                              t.apply({r.xMin, r.yMax})};
    // The cross product's sign gives the winding, which a mirroring transform flips. An upright 10
    // by 4 rectangle gives 40; near zero the rectangle has collapsed and shows nothing.
    float turn = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
    if (std::fabs(turn) < 1e-9f) return;
    float orient = turn > 0 ? 1.f : -1.f;
    std::array<Edge, 4> edges;
    for (size_t i = 0; i < 4; ++i) {
        Point a0 = p[i], b0 = p[(i + 1) % 4];
        float nx = -(b0.y - a0.y) * orient, ny = (b0.x - a0.x) * orient;
        // For that rectangle centred on the origin, the first edge gets the normal (0, 10) and d
        // -20, so the centre scores +20 and counts as inside.
        edges[i] = {nx, ny, nx * a0.x + ny * a0.y};
    }

    std::vector<Vertex> poly, next;
    const Batch* current = nullptr;
    int currentSlot = 0;
    for (const Batch& b : scratch_.batches) {
        for (size_t i = b.firstIndex; i + 3 <= b.firstIndex + b.indexCount; i += 3) {
            const Vertex* v[3] = {&scratch_.vertices[scratch_.indices[i]],
                                  &scratch_.vertices[scratch_.indices[i + 1]],
                                  &scratch_.vertices[scratch_.indices[i + 2]]};
            // Most triangles lie wholly inside or wholly outside; only the rest are cut.
            bool inside = true, outside = false;
            for (const Edge& e : edges) {
                int in = (e.side(*v[0]) >= 0) + (e.side(*v[1]) >= 0) + (e.side(*v[2]) >= 0);
                inside = inside && in == 3;
                // All three corners beyond one edge prove a miss. A triangle that misses the
                // rectangle near a corner can escape this test; the cutting then leaves fewer than
                // three points.
                outside = outside || in == 0;
            }
            if (outside) continue;
            poly.assign({*v[0], *v[1], *v[2]});
            for (size_t k = 0; !inside && k < edges.size() && poly.size() >= 3; ++k) {
                clipAgainst(edges[k], poly, next);
                poly.swap(next);
            }
            if (poly.size() < 3) continue;
            int slot = static_cast<int>(poly[0].slot);
            // A new batch is asked for only when the source batch or the slot changes, which keeps
            // neighbouring triangles together in drawing order.
            if (&b != current || slot != currentSlot) {
                bool textured = slot >= 0 && slot < static_cast<int>(b.textures.size());
                ctx.list.use(textured ? b.textures[slot] : nullptr, b.effect, b.blend);
                current = &b, currentSlot = slot;
            }
            // Read before the insert, so the indices below point at the new vertices.
            auto base = static_cast<uint32_t>(ctx.list.vertices.size());
            ctx.list.vertices.insert(ctx.list.vertices.end(), poly.begin(), poly.end());
            // A fan from the first point: five points become triangles 0 1 2, 0 2 3 and 0 3 4,
            // nine indices.
            for (uint32_t k = 1; k + 1 < poly.size(); ++k)
                ctx.list.indices.insert(ctx.list.indices.end(), {base, base + k, base + k + 1});
            ctx.list.batches.back().indexCount += (poly.size() - 2) * 3;
        }
    }
}

std::vector<ObjectPtr> ClipView::hitContent(float x, float y, const std::string& name) const {
    std::vector<ObjectPtr> out;
    if (!content_ || content_->removed()) return out;
    Point l = contentToLocal(x, y);
    // Without this test, parts of the content that are cut away would still take touches.
    if (!localRect().contains(l.x, l.y)) return out;
    collectHitsBelow(content_, x, y, name, out);
    return out;
}

}  // namespace platform::widgets
