#pragma once
// The two walks over a display tree that the display and the widgets drawing parts of it both
// need: one that draws, one that finds what is under a point.
#include <string>
#include <vector>

#include "platform/display/draw_context.h"
#include "platform/display/group.h"

namespace platform {

// Draws the object and its descendants into `ctx`, under the parent's transform and alpha, plainly:
// masks and effects need the display's offscreen passes, which the display's own walk runs.
// Hidden, removed and fully transparent objects are skipped with everything below them.
void drawTree(const DisplayObject& object, const Transform& parent, float alpha, DrawContext& ctx);

// Appends, topmost first, the objects at or below `object` that are under the content point and
// listen to `name`. Hidden objects are walked only when hit-testable; a group is hit wherever one
// of its children is drawn; where an object's mask hides it, neither it nor its children are hit.
void collectHits(const ObjectPtr& object, float x, float y, const std::string& name,
                 std::vector<ObjectPtr>& out);
// The same below a group kept hidden on purpose (a clip view's content): the group is walked
// although hidden, and is never a hit itself.
void collectHitsBelow(const GroupPtr& group, float x, float y, const std::string& name,
                      std::vector<ObjectPtr>& out);

}  // namespace platform
