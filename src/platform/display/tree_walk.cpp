/*
 * Walks a display tree recursively, either drawing parents before children or collecting the
 * listeners under a point from front to back. Both multiply alpha on the way down, so a
 * transparent group takes its subtree with it, except that the hit walk still enters objects
 * marked hit-testable. The point stays in content coordinates throughout and is converted for the
 * object being tested.
 */
#include "platform/display/tree_walk.h"

#include "platform/display/mask.h"

namespace platform {

void drawTree(const DisplayObject& o, const Transform& parent, float alpha, DrawContext& ctx) {
    if (!o.isVisible() || o.removed()) return;
    float a = alpha * o.alpha();
    if (a <= 0) return;
    Transform t = parent * o.localTransform();
    // Set for this object alone: the context is shared, and an earlier sibling leaves its own mode
    // in it.
    ctx.blend = o.blendMode();
    o.draw(ctx, t, a);
    if (o.kind() == ObjectKind::Group)
        for (auto& c : static_cast<const Group&>(o).children()) drawTree(*c, t, a, ctx);
}

namespace {
void hitCollect(const ObjectPtr& o, float x, float y, const std::string& name, float alpha, bool root,
                std::vector<ObjectPtr>& out) {
    if (o->removed()) return;
    float a = alpha * o->alpha();
    bool shown = (root || o->isVisible()) && a > 0;
    if (!shown && !o->isHitTestable()) return;
    if (o->mask()) {
        // Where the mask hides the object, neither it nor its children are there to touch.
        const Mask& m = *o->mask();
        Point l = o->maskTransform().inverse().apply({x, y});
        if (m.width() <= 0 || m.height() <= 0 ||
            m.coverageAt(l.x / m.width() + 0.5f, l.y / m.height() + 0.5f) <= 0)
            return;
    }
    if (o->kind() == ObjectKind::Group) {
        auto& kids = static_cast<Group&>(*o).children();
        // Later children are drawn over earlier ones, so they are asked first.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) hitCollect(*it, x, y, name, a, false, out);
        if (!root && o->hasListener(name)) {
            // A group is hit wherever one of its children is drawn.
            Rect b = o->contentBounds();
            if (b.contains(x, y)) out.push_back(o);
        }
        return;
    }
    if (!o->hasListener(name)) return;
    Point l = o->contentToLocal(x, y);
    if (o->hitsLocal(l.x, l.y)) out.push_back(o);
}
}  // namespace

void collectHits(const ObjectPtr& object, float x, float y, const std::string& name,
                 std::vector<ObjectPtr>& out) {
    hitCollect(object, x, y, name, 1, false, out);
}

void collectHitsBelow(const GroupPtr& group, float x, float y, const std::string& name,
                      std::vector<ObjectPtr>& out) {
    hitCollect(group, x, y, name, 1, true, out);
}

}  // namespace platform
