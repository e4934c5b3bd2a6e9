/*
 * Plain values for colours, points, rectangles and 2D affine transforms. Transforms built by
 * make() are chained with operator*, mapped over points with apply() and undone with inverse().
 */
#pragma once
// Small value types shared by the whole engine.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    static Color rgb(float r, float g, float b, float a = 1) { return {r, g, b, a}; }
    // Red is in the top byte and alpha in the lowest: 0xFF8000FF gives r 1, g 128/255, b 0, a 1.
    static Color hex(uint32_t rgba) {
        return {((rgba >> 24) & 255) / 255.f, ((rgba >> 16) & 255) / 255.f, ((rgba >> 8) & 255) / 255.f,
                (rgba & 255) / 255.f};
    }
    bool operator==(const Color&) const = default;
};

struct Point {
    float x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect {
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    float width() const { return xMax - xMin; }
    float height() const { return yMax - yMin; }
    bool empty() const { return xMax <= xMin || yMax <= yMin; }
    bool contains(float x, float y) const { return x >= xMin && x <= xMax && y >= yMin && y <= yMax; }
    Rect united(const Rect& o) const {
        // An empty side is skipped, so a default Rect can start a running union without pulling in
        // the point 0,0.
        if (empty()) return o;
        if (o.empty()) return *this;
        return {std::min(xMin, o.xMin), std::min(yMin, o.yMin), std::max(xMax, o.xMax),
                std::max(yMax, o.yMax)};
    }
};

// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Transform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Scales first, then rotates, then moves: with 90 degrees, sx 2 and position 0,0 the point 1,0
    // lands on 0,2.
    static Transform make(float x, float y, float rotationDeg, float sx, float sy) {
        float r = rotationDeg * 3.14159265358979f / 180.f;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
    }
    Transform operator*(const Transform& o) const {  // this applied after o
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Transform inverse() const {
        float det = a * d - b * c;
        // Too close to zero to divide by. The all-zero result sends every point to 0,0;
        // invertible() tests the same limit.
        if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    bool invertible() const { return std::fabs(a * d - b * c) >= 1e-12f; }
};

}  // namespace platform
