/*
 * Turns rectangles, rounded rectangles, circles, polygons and polylines into triangles in the draw
 * list, and tests points against the same geometry. The convex shapes build an outline that
 * drawShape fills as a fan and then strokes, while polygons, which may be concave, are cut into
 * triangles first. Gradients are worked out per vertex and blended between vertices. Drawing and
 * hit tests of the filled shapes both start from localRect(), which keeps them in agreement; a
 * line instead keeps its points relative to its own position.
 */
#include "platform/display/shapes.h"

#include <cmath>
#include <numbers>

#include "platform/display/draw_context.h"
#include "platform/display/font_cache.h"

namespace platform {
namespace {

// Colour of a fill at a point of the local rectangle r.
Color paintAt(const Paint& p, const Rect& r, float x, float y) {
    // A gradient runs from color at t = 0 to color2 at t = 1, and a direction other than up, left
    // or right runs down, towards yMax. With yMin = -50 and yMax = 50, y = 25 gives t = 0.75 going
    // down and 0.25 going up. A side of zero length gives t = 0, so the first colour, instead of a
    // division by zero.
    if (p.type != Paint::Type::Gradient) return p.color;
    float t = 0;
    if (p.direction == "up")
        t = r.height() > 0 ? (r.yMax - y) / r.height() : 0;
    else if (p.direction == "left")
        t = r.width() > 0 ? (r.xMax - x) / r.width() : 0;
    else if (p.direction == "right")
        t = r.width() > 0 ? (x - r.xMin) / r.width() : 0;
    else
        t = r.height() > 0 ? (y - r.yMin) / r.height() : 0;
    t = std::clamp(t, 0.f, 1.f);
    const Color &a = p.color, &b = p.color2;
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A filled convex outline (a fan from its centre) with a per-vertex gradient.
void fillOutline(DrawContext& ctx, const Transform& t, const std::vector<Point>& pts, const Paint& paint,
                 const Rect& r, float alpha) {
    // Every triangle shares the centre vertex, so the centre must see the whole outline; that
    // holds for convex shapes only. A rectangle's 4 points become 5 vertices and 12 indices.
    if (paint.type == Paint::Type::None || pts.size() < 3) return;
    ctx.use(nullptr);
    // Indices count from the start of the whole vertex list, so the base is taken before this
    // shape's vertices go in.
    auto base = static_cast<uint32_t>(ctx.list.vertices.size());
    Point c{(r.xMin + r.xMax) / 2, (r.yMin + r.yMax) / 2};
    ctx.list.vertices.push_back(makeVertex(t, c.x, c.y, .5f, .5f, paintAt(paint, r, c.x, c.y), alpha));
    for (auto& p : pts)
        ctx.list.vertices.push_back(makeVertex(t, p.x, p.y, .5f, .5f, paintAt(paint, r, p.x, p.y), alpha));
    auto n = static_cast<uint32_t>(pts.size());
    // The modulo closes the fan: the last triangle joins the last point back to the first, so
    // outlines must not repeat their first point.
    for (uint32_t i = 0; i < n; ++i)
        ctx.list.indices.insert(ctx.list.indices.end(), {base, base + 1 + i, base + 1 + (i + 1) % n});
    ctx.list.batches.back().indexCount += n * 3;
}

// Segments for an arc of `pixels` length: smooth to the eye, and no more triangles than that.
int arcSteps(float pixels, int lo, int hi) {
    // One segment covers about 6 pixels: a quarter circle of 20 pixels radius is 31.4 pixels long
    // and gets 6.
    return std::clamp(static_cast<int>(std::ceil(pixels / 6)), lo, hi);
}

std::vector<Point> roundedOutline(const Rect& r, float radius, float pixelScale) {
    // Half the shorter side is the largest radius at which opposite corners don't overlap; a 100
    // by 60 rectangle stops at 30.
    radius = std::clamp(radius, 0.f, std::min(r.width(), r.height()) / 2);
    std::vector<Point> pts;
    if (radius <= 0) return {{r.xMin, r.yMin}, {r.xMax, r.yMin}, {r.xMax, r.yMax}, {r.xMin, r.yMax}};
    const int steps = arcSteps(radius * pixelScale * std::numbers::pi_v<float> / 2, 2, 16);
    // The order of the centres matches the start angles below: top right from -90 degrees, then
    // bottom right, bottom left and top left. Changing one without the other would make the
    // outline cross itself.
    Point centres[4] = {{r.xMax - radius, r.yMin + radius},
                        {r.xMax - radius, r.yMax - radius},
                        {r.xMin + radius, r.yMax - radius},
                        {r.xMin + radius, r.yMin + radius}};
    for (int c = 0; c < 4; ++c) {
        float start = -std::numbers::pi_v<float> / 2 + c * std::numbers::pi_v<float> / 2;
        // Both ends of the arc are included, since the straight sides are simply the gaps between
        // one arc's last point and the next arc's first. The result has 4 * (steps + 1) points.
        for (int i = 0; i <= steps; ++i) {
            float a = start + (std::numbers::pi_v<float> / 2) * i / steps;
            pts.push_back({centres[c].x + radius * std::cos(a), centres[c].y + radius * std::sin(a)});
        }
    }
    return pts;
}

std::vector<Point> circleOutline(float cx, float cy, float radius, float pixelScale) {
    // Radius 50 at scale 1 has a circumference of 314 pixels and gets 53 segments. The limits keep
    // tiny circles round and huge ones cheap.
    int steps = arcSteps(2 * std::numbers::pi_v<float> * radius * pixelScale, 12, 128);
    std::vector<Point> pts;
    // Stops one short of the full turn, because a point at 360 degrees would repeat the first.
    for (int i = 0; i < steps; ++i) {
        float a = 2 * std::numbers::pi_v<float> * i / steps;
        pts.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a)});
    }
    return pts;
}

void drawShape(DrawContext& ctx, const Transform& t, const std::vector<Point>& outline, const Shape& s,
               const Rect& r, float alpha) {
    // The fill goes in first so that the stroke lies over its edge.
    fillOutline(ctx, t, outline, s.fill(), r, alpha);
    if (s.strokeWidth() > 0) addOutlineStroke(ctx, t, outline, s.strokeWidth(), s.strokeColor(), alpha);
}

}  // namespace

void RectObject::draw(DrawContext& ctx, const Transform& t, float alpha) const {
    Rect r = localRect();
    drawShape(ctx, t, {{r.xMin, r.yMin}, {r.xMax, r.yMin}, {r.xMax, r.yMax}, {r.xMin, r.yMax}}, *this, r,
              alpha);
}

void RoundedRectObject::draw(DrawContext& ctx, const Transform& t, float alpha) const {
    Rect r = localRect();
    drawShape(ctx, t, roundedOutline(r, radius_, ctx.fonts.pixelScale()), *this, r, alpha);
}

bool RoundedRectObject::hitsLocal(float lx, float ly) const {
    Rect r = localRect();
    if (!r.contains(lx, ly)) return false;
    // The same clamp as in roundedOutline, so that the hit area follows the drawn corners.
    float rad = std::clamp(radius_, 0.f, std::min(r.width(), r.height()) / 2);
    // Finds the nearest point of the rectangle shrunk by the radius; the hit counts if it is
    // within the radius. For 100 by 60 centred on 0 with radius 20, the point (48, 28) clamps to
    // (30, 10), and 18² + 18² = 648 exceeds 400, so the corner misses.
    float cx = std::clamp(lx, r.xMin + rad, r.xMax - rad), cy = std::clamp(ly, r.yMin + rad, r.yMax - rad);
    return (lx - cx) * (lx - cx) + (ly - cy) * (ly - cy) <= rad * rad;
}

void CircleObject::draw(DrawContext& ctx, const Transform& t, float alpha) const {
    Rect r = localRect();
    drawShape(ctx, t,
              circleOutline((r.xMin + r.xMax) / 2, (r.yMin + r.yMax) / 2, radius(), ctx.fonts.pixelScale()),
              *this, r, alpha);
}

bool CircleObject::hitsLocal(float lx, float ly) const {
    Rect r = localRect();
    float cx = (r.xMin + r.xMax) / 2, cy = (r.yMin + r.yMax) / 2;
    return (lx - cx) * (lx - cx) + (ly - cy) * (ly - cy) <= radius() * radius();
}

namespace {
// Box around the points, grown by pad on each side; no points give a default Rect without the
// padding.
Rect pointsBounds(const std::vector<Point>& pts, float pad) {
    if (pts.empty()) return {};
    Rect r{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (auto& p : pts)
        r.xMin = std::min(r.xMin, p.x), r.yMin = std::min(r.yMin, p.y), r.xMax = std::max(r.xMax, p.x),
        r.yMax = std::max(r.yMax, p.y);
    return {r.xMin - pad, r.yMin - pad, r.xMax + pad, r.yMax + pad};
}
}  // namespace

// Stores the vertices relative to the middle of their bounding box. (0,0), (10,0), (0,20) has its
// middle at (5,10) and becomes (-5,-10), (5,-10), (-5,10) with size 10 by 20. The position is not
// set here, unlike a line's.
PolygonObject::PolygonObject(std::vector<Point> vertices) : Shape(ObjectKind::Polygon) {
    if (vertices.empty()) return;
    Rect b = pointsBounds(vertices, 0);
    float cx = (b.xMin + b.xMax) / 2, cy = (b.yMin + b.yMax) / 2;
    for (auto& p : vertices) vertices_.push_back({p.x - cx, p.y - cy});
    w_ = b.width(), h_ = b.height();
}

namespace {
// Even-odd test: counts the edges crossed by a ray going right from the point, and an odd count is
// inside.
bool insidePolygon(const std::vector<Point>& v, float x, float y) {
    bool in = false;
    // j trails i by one, starting at the last vertex, so the closing edge is tested too. The
    // uneven comparison in y counts a vertex shared by two edges once and passes over level edges,
    // which would divide by zero.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        if ((v[i].y > y) != (v[j].y > y) && x < (v[j].x - v[i].x) * (y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            in = !in;
    }
    return in;
}

// Ear clipping, so concave polygons fill correctly.
std::vector<uint32_t> triangulate(const std::vector<Point>& v) {
    std::vector<uint32_t> out, idx(v.size());
    for (uint32_t i = 0; i < v.size(); ++i) idx[i] = i;
    // Twice the signed area; its sign tells the winding, and multiplying cross by it makes convex
    // corners positive for either winding.
    float area = 0;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) area += v[j].x * v[i].y - v[i].x * v[j].y;
    float sign = area >= 0 ? 1.f : -1.f;
    auto cross = [&](Point a, Point b, Point c) {
        return ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * sign;
    };
    size_t guard = 0;
    while (idx.size() > 3 && guard++ < v.size() * v.size()) {
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            uint32_t a = idx[(i + idx.size() - 1) % idx.size()], b = idx[i], c = idx[(i + 1) % idx.size()];
            // Reflex and straight corners can't be ears.
            if (cross(v[a], v[b], v[c]) <= 0) continue;
            bool ear = true;
            for (uint32_t k : idx) {
                if (k == a || k == b || k == c) continue;
                // Another vertex inside the candidate triangle, or on its border, blocks the ear,
                // since cutting there could cover area outside the polygon.
                if (cross(v[a], v[b], v[k]) >= 0 && cross(v[b], v[c], v[k]) >= 0 &&
                    cross(v[c], v[a], v[k]) >= 0) {
                    ear = false;
                    break;
                }
            }
            if (!ear) continue;
            out.insert(out.end(), {a, b, c});
            // Erasing keeps the ring in order, so the neighbours of the removed corner now adjoin;
            // the search then restarts because the positions have shifted.
            idx.erase(idx.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        // Without an ear, as can happen with self-crossing outlines, the triangles found so far
        // are kept and the rest stays unfilled.
        if (!clipped) break;
    }
    if (idx.size() == 3) out.insert(out.end(), {idx[0], idx[1], idx[2]});
    return out;
}
}  // namespace

void PolygonObject::draw(DrawContext& ctx, const Transform& t, float alpha) const {
    if (vertices_.size() < 3) return;
    Rect r = localRect();
    // Vertices are centred on the bounding box; shift them by the anchor.
    float ox = (r.xMin + r.xMax) / 2, oy = (r.yMin + r.yMax) / 2;
    std::vector<Point> pts;
    for (auto& p : vertices_) pts.push_back({p.x + ox, p.y + oy});
    // Each vertex goes in once and without a centre, which could lie outside a concave outline.
    // triangulate numbers from 0, hence the added base.
    if (fill_.type != Paint::Type::None) {
        ctx.use(nullptr);
        auto base = static_cast<uint32_t>(ctx.list.vertices.size());
        for (auto& p : pts)
            ctx.list.vertices.push_back(
                makeVertex(t, p.x, p.y, .5f, .5f, paintAt(fill_, r, p.x, p.y), alpha));
        auto tri = triangulate(pts);
        for (auto i : tri) ctx.list.indices.push_back(base + i);
        ctx.list.batches.back().indexCount += tri.size();
    }
    if (strokeWidth_ > 0) addOutlineStroke(ctx, t, pts, strokeWidth_, strokeColor_, alpha);
}

bool PolygonObject::hitsLocal(float lx, float ly) const {
    // Moves the point back by the anchor shift that draw adds, instead of moving all the vertices.
    Rect r = localRect();
    float ox = (r.xMin + r.xMax) / 2, oy = (r.yMin + r.yMax) / 2;
    return vertices_.size() >= 3 && insidePolygon(vertices_, lx - ox, ly - oy);
}

LineObject::LineObject(std::vector<Point> points, float width)
    : DisplayObject(ObjectKind::Line), lineWidth_(width) {
    if (points.empty()) return;
    // The first point becomes the position and the others are stored relative to it: (100,50),
    // (130,50) is kept as (0,0), (30,0).
    Point o = points[0];
    for (auto& p : points) points_.push_back({p.x - o.x, p.y - o.y});
    setPosition(o.x, o.y);
}

// Takes the point in the constructor's coordinates and subtracts the current position, so the
// result depends on where the line is now. Rotation and scale are not undone.
void LineObject::append(Point p) {
    points_.push_back({p.x - x(), p.y - y()});
    touchRevision();
}

float LineObject::width() const { return pointsBounds(points_, 0).width(); }
float LineObject::height() const { return pointsBounds(points_, 0).height(); }

Rect LineObject::contentBounds() const {
    // Half the line width is added before the transform, so the thickness scales and turns with
    // the line. The box around the four turned corners can be larger than the line itself.
    Rect r = pointsBounds(points_, lineWidth_ / 2);
    Transform t = contentTransform();
    Point c[4] = {t.apply({r.xMin, r.yMin}), t.apply({r.xMax, r.yMin}), t.apply({r.xMax, r.yMax}),
                  t.apply({r.xMin, r.yMax})};
    return pointsBounds({c[0], c[1], c[2], c[3]}, 0);
}

bool LineObject::hitsLocal(float lx, float ly) const {
    // Measures the distance to the nearest point of each segment. Clamping t gives round ends: for
    // (0,0) to (10,0) at width 4, the point (12,0) is 2 away and still hits. A segment of zero
    // length is tested as a dot, and fewer than two points never hit.
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        Point a = points_[i], b = points_[i + 1];
        float dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
        float t = len2 > 0 ? std::clamp(((lx - a.x) * dx + (ly - a.y) * dy) / len2, 0.f, 1.f) : 0;
        float px = a.x + t * dx - lx, py = a.y + t * dy - ly;
        if (px * px + py * py <= (lineWidth_ / 2) * (lineWidth_ / 2)) return true;
    }
    return false;
}

void LineObject::draw(DrawContext& ctx, const Transform& t, float alpha) const {
    addStroke(ctx, t, points_, false, lineWidth_, color_, alpha);
}

}  // namespace platform
