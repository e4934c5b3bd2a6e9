#pragma once
#include <vector>

#include "platform/display/object.h"

namespace platform {

// Shared by every filled shape: fill, stroke colour and stroke width.
class Shape : public DisplayObject {
  public:
    using DisplayObject::DisplayObject;
    const Paint& fill() const { return fill_; }
    void setFill(const Paint& p) { fill_ = p, touchRevision(); }
    void setFillColor(Color c) { setFill(Paint::solid(c)); }
    Color strokeColor() const { return strokeColor_; }
    float strokeWidth() const { return strokeWidth_; }
    void setStroke(Color c, float width) { strokeColor_ = c, strokeWidth_ = width, touchRevision(); }
    float width() const override { return w_; }
    float height() const override { return h_; }
    void setSize(float w, float h) override { set(w_, w), set(h_, h); }

  protected:
    Paint fill_;
    Color strokeColor_{0, 0, 0, 1};
    float strokeWidth_ = 0;
    float w_ = 0, h_ = 0;
};

class RectObject : public Shape {
  public:
    RectObject(float w, float h) : Shape(ObjectKind::Rect) { w_ = w, h_ = h; }
    void draw(DrawContext&, const Transform&, float alpha) const override;
};

class RoundedRectObject : public Shape {
  public:
    RoundedRectObject(float w, float h, float radius) : Shape(ObjectKind::RoundedRect), radius_(radius) {
        w_ = w, h_ = h;
    }
    float radius() const { return radius_; }
    void draw(DrawContext&, const Transform&, float alpha) const override;
    bool hitsLocal(float lx, float ly) const override;

  private:
    float radius_;
};

class CircleObject : public Shape {
  public:
    explicit CircleObject(float radius) : Shape(ObjectKind::Circle) { w_ = h_ = radius * 2; }
    float radius() const { return w_ / 2; }
    void draw(DrawContext&, const Transform&, float alpha) const override;
    bool hitsLocal(float lx, float ly) const override;
};

// A polygon from vertices relative to its position; like a rectangle it is centred on the middle of
// its vertices' bounding box.
class PolygonObject : public Shape {
  public:
    explicit PolygonObject(std::vector<Point> vertices);
    const std::vector<Point>& vertices() const { return vertices_; }
    void draw(DrawContext&, const Transform&, float alpha) const override;
    bool hitsLocal(float lx, float ly) const override;

  private:
    std::vector<Point> vertices_;  // centred on the bounding box
};

// A polyline of the given width through points relative to the first point, which is its position.
class LineObject : public DisplayObject {
  public:
    LineObject(std::vector<Point> points, float width);
    void append(Point p);
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c, touchRevision(); }
    float lineWidth() const { return lineWidth_; }
    void setLineWidth(float w) { set(lineWidth_, w); }
    float width() const override;
    float height() const override;
    Rect contentBounds() const override;
    bool hitsLocal(float lx, float ly) const override;
    void draw(DrawContext&, const Transform&, float alpha) const override;

  private:
    std::vector<Point> points_;
    float lineWidth_;
    Color color_{1, 1, 1, 1};
};

}  // namespace platform
