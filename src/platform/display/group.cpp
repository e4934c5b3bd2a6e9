/*
 * Keeps a group's children in drawing order, bottom first, along with each child's pointer back to
 * its group. The list owns the children and parent_ is a plain pointer, so insert(), detach() and
 * markRemoved() change both together. Changes touch the revision so that a new frame is drawn.
 */
#include "platform/display/group.h"

#include <algorithm>

namespace platform {

void Group::insert(const ObjectPtr& child) { insert(children_.size(), child); }

void Group::insert(size_t index, const ObjectPtr& child) {
    if (!child || child.get() == this || child->removed()) return;
    for (const DisplayObject* p = this; p; p = p->parent())  // no cycles
        if (p == child.get()) return;
    // The reference passed in may be an element of the old parent's list, which detach() erases,
    // so a copy is held.
    ObjectPtr keep = child;
    if (child->parent_) child->parent_->detach(child.get());
    // Clamped after detaching, so a move within this group counts positions without the child: in
    // A, B, C, inserting A at 2 gives B, C, A.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<long>(index), keep);
    keep->parent_ = this;
    touchRevision();
}

bool Group::detach(DisplayObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
    if (it == children_.end()) return false;
    ObjectPtr keep = *it;  // keep it alive until the caller is done with it
    children_.erase(it);
    keep->parent_ = nullptr;
    touchRevision();
    return true;
}

int Group::indexOf(const DisplayObject* child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

void Group::toFront(DisplayObject* child) {
    int i = indexOf(child);
    // Not a child, or already on top: nothing changes and no redraw is asked for.
    if (i < 0 || i == static_cast<int>(children_.size()) - 1) return;
    ObjectPtr keep = children_[i];
    children_.erase(children_.begin() + i);
    children_.push_back(keep);
    touchRevision();
}

void Group::toBack(DisplayObject* child) {
    int i = indexOf(child);
    if (i <= 0) return;
    ObjectPtr keep = children_[i];
    children_.erase(children_.begin() + i);
    children_.insert(children_.begin(), keep);
    touchRevision();
}

Rect Group::contentBounds() const {
    Rect r;
    for (auto& c : children_)
        if (c->isVisible()) r = r.united(c->contentBounds());
    return r;
}

void Group::markRemoved() {
    // The list is emptied before the children are visited. Each child's own markRemoved() is
    // called, so nested groups pass the removal down their subtrees.
    auto kids = std::move(children_);
    children_.clear();
    for (auto& c : kids) {
        c->parent_ = nullptr;
        c->markRemoved();
    }
    DisplayObject::markRemoved();
}

}  // namespace platform
