/*
 * Keeps all rows as data but draws only those in or near the view, inside a content group that
 * slides behind a clip. setScroll is where the offset changes: it clamps, moves the content and
 * lets updateRows render or release rows. Since clamping reads the rows' tops, relayout has to run
 * before it when rows were added or taken out. Touches on the face become presses, drags or
 * flicks, and flicks and timed scrolls share one enterFrame listener, whose id also tells whether
 * the table is moving.
 */
#include "platform/widgets/table_view.h"

#include <algorithm>
#include <cmath>

#include "platform/app/runtime.h"
#include "platform/widgets/clip_view.h"

namespace platform::widgets {

namespace {
constexpr double kVelocityWindow = 100;  // ms of drag that the release's speed is taken from
constexpr float kFriction = 0.95f;       // what is left of the speed after a frame of 1000/60 ms
constexpr float kStopSpeed = 0.02f;      // content units a millisecond
// The cap on a flick, about 67 units in a frame of 1000/60 ms.
constexpr float kMaxSpeed = 4.f;
}  // namespace

std::shared_ptr<TableView> TableView::create(Runtime& rt, Group* parent, TableViewOptions options) {
    auto t = std::make_shared<TableView>(rt, std::move(options));
    t->build();
    (parent ? parent : &rt.display().stage())->insert(t);
    return t;
}

TableView::TableView(Runtime& rt, TableViewOptions options) : rt_(rt), options_(std::move(options)) {
    options_.width = std::max(1.f, options_.width);
    options_.height = std::max(1.f, options_.height);
}

void TableView::build() {
    float w = options_.width, h = options_.height;
    face_ = std::make_shared<RectObject>(w, h);
    face_->setFillColor(options_.backgroundColor);
    face_->setHitTestable(true);  // a transparent background still takes the list's touches
    insert(face_);
    content_ = std::make_shared<Group>();
    insert(content_);
    clip_ = std::make_shared<ClipView>(w, h);
    clip_->setContent(content_);
    insert(clip_);
    face_->addTouchListener([this](const TouchEvent& e) { return onTouch(e); });
    face_->addTapListener([this](const TouchEvent& e) { return onTap(e); });
    // Puts the content's origin at the table's top left corner before any row exists.
    setScroll(0);
}

// Needs tops that are up to date: rows of 40 and 60 have tops 0 and 40, so the height is 100.
float TableView::contentHeight() const {
    return rows_.empty() ? 0 : rows_.back().top + rows_.back().options.height;
}

float TableView::maxScroll() const { return std::max(0.f, contentHeight() - options_.height); }

// Rows already drawn are moved along, not rendered again.
void TableView::relayout() {
    float top = 0;
    for (auto& r : rows_) {
        r.top = top;
        if (r.group) r.group->setY(top);
        top += r.options.height;
    }
}

void TableView::setScroll(float offset) {
    scroll_ = std::clamp(offset, 0.f, maxScroll());
    // The table is centred on its position, so its top left is at minus half its size. With a
    // height of 200 and an offset of 50 the content sits at y = -150, and a row whose top is 50
    // meets the upper edge.
    content_->setPosition(-options_.width / 2, -options_.height / 2 - scroll_);
    updateRows();
}

// Rows between visible and far are left as they are, so small scrolls back and forth rebuild
// nothing. At offset 500 and height 200, rows crossing 500 to 700 are drawn, and those ending
// above 300 or starting below 900 are released. The count is read anew each time round, as a
// render callback may change the rows.
void TableView::updateRows() {
    float h = options_.height;
    for (int i = 0; i < rowCount(); ++i) {
        const Row& r = rows_[i];
        float bottom = r.top + r.options.height;
        bool visible = bottom > scroll_ && r.top < scroll_ + h;
        bool far = bottom < scroll_ - h || r.top > scroll_ + 2 * h;
        if (visible && !r.group)
            render(i);
        else if (far && r.group)
            release(i);
    }
}

void TableView::render(int index) {
    auto keep = shared_from_this();  // the renderer may remove the table
    Row& r = rows_[index];
    float w = options_.width, h = r.options.height;
    r.group = std::make_shared<Group>();
    r.group->setPosition(0, r.top);
    r.face = std::make_shared<RectObject>(w, h);
    r.face->setPosition(w / 2, h / 2);
    // A row rendered while it is held down comes up in its pressed colour.
    r.face->setFillColor(index == pressed_ && r.options.pressedColor ? *r.options.pressedColor
                                                                     : r.options.rowColor);
    r.group->insert(r.face);
    if (r.options.lineColor) {
        auto line = std::make_shared<RectObject>(w, 1);
        line->setPosition(w / 2, h - 0.5f);
        line->setFillColor(*r.options.lineColor);
        r.group->insert(line);
    }
    // The row joins the content before the callback runs, so the caller fills a group that is
    // already in place, above the face and the line.
    content_->insert(r.group);
    if (options_.onRowRender) {
        GroupPtr row = r.group;  // the vector may move under a callback that inserts rows
        // The options are passed as a pointer into rows_, so it holds only until rows are inserted
        // or deleted.
        options_.onRowRender({"render", index, row, w, h, &rows_[index].options});
    }
}

// Drops only the drawing; the row's options and top stay, so render can build it again. A row that
// is not drawn is left alone.
void TableView::release(int index) {
    Row& r = rows_[index];
    if (r.group) r.group->removeSelf();
    r.group.reset(), r.face.reset();
}

bool TableView::isRowRendered(int index) const {
    return index >= 0 && index < rowCount() && rows_[index].group != nullptr;
}

std::vector<int> TableView::renderedRows() const {
    std::vector<int> out;
    for (int i = 0; i < rowCount(); ++i)
        if (rows_[i].group) out.push_back(i);
    return out;
}

void TableView::insertRow(TableRowOptions row) { insertRow(rowCount(), std::move(row)); }

void TableView::insertRow(int index, TableRowOptions row) {
    index = std::clamp(index, 0, rowCount());
    row.height = std::max(1.f, row.height);
    // Keeps pressed_ on the same row: with row 3 held, an insert at 1 makes it 4. With nothing
    // held it is -1 and stays so.
    if (pressed_ >= index) ++pressed_;
    Row r;
    r.options = std::move(row);
    rows_.insert(rows_.begin() + index, std::move(r));
    relayout();
    // The offset is kept, not the row at the top, so rows inserted above push the visible ones
    // down. The call also renders what has come into view.
    setScroll(scroll_);
}

void TableView::deleteRow(int index) { deleteRows({index}); }

void TableView::deleteRows(std::vector<int> indices) {
    std::sort(indices.begin(), indices.end());
    // A repeated index would otherwise delete the row that moved into the gap as well.
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    // Goes from the highest index down, so the indices still to come stay valid: for 1 and 3, row
    // 3 goes first.
    for (auto it = indices.rbegin(); it != indices.rend(); ++it) {
        int i = *it;
        if (i < 0 || i >= rowCount()) continue;
        release(i);
        rows_.erase(rows_.begin() + i);
        if (pressed_ == i)
            pressed_ = -1;
        else if (pressed_ > i)
            --pressed_;
    }
    relayout();
    // Clamps the old offset to the content, which may now be shorter.
    setScroll(scroll_);
}

void TableView::deleteAllRows() {
    for (int i = 0; i < rowCount(); ++i) release(i);
    rows_.clear();
    pressed_ = -1;
    setScroll(0);
}

// Releases drawn rows outside the view too; those are rendered with fresh data when they return.
// The offset does not change.
void TableView::reloadData() {
    for (int i = 0; i < rowCount(); ++i) release(i);
    updateRows();
}

void TableView::scrollToIndex(int index, double timeMs) {
    if (index < 0 || index >= rowCount()) return;
    scrollToY(rows_[index].top, timeMs);
}

// The target is clamped first, so a timed scroll eases to a stop at the content's end instead of
// running into it.
void TableView::scrollToY(float offset, double timeMs) {
    offset = std::clamp(offset, 0.f, maxScroll());
    // A timed scroll or a jump replaces a running flick, whose speed must not carry on afterwards.
    velocity_ = 0;
    if (timeMs <= 0) {
        animating_ = false;
        stopMoving();
        setScroll(offset);
        return;
    }
    animating_ = true;
    animFrom_ = scroll_, animTo_ = offset;
    animStart_ = rt_.clock().now(), animTime_ = timeMs;
    startMoving();
}

// Finds the first row that starts below y and steps back one. With tops 0, 40 and 80, y = 50 finds
// row 2 and gives row 1. The search needs ascending tops, which the minimum row height of 1
// ensures. Space below the last row gives -1.
int TableView::rowAt(float localY) const {
    float y = localY + options_.height / 2 + scroll_;
    if (localY < -options_.height / 2 || localY > options_.height / 2) return -1;
    auto it =
        std::upper_bound(rows_.begin(), rows_.end(), y, [](float v, const Row& r) { return v < r.top; });
    if (it == rows_.begin()) return -1;
    int i = static_cast<int>(it - rows_.begin()) - 1;
    return y < rows_[i].top + rows_[i].options.height ? i : -1;
}

// Changes the colour only; pressed_ is the caller's to keep.
void TableView::pressRow(int index, bool pressed) {
    if (index < 0 || index >= rowCount()) return;
    Row& r = rows_[index];
    if (!r.options.pressedColor) return;
    if (r.face) r.face->setFillColor(pressed ? *r.options.pressedColor : r.options.rowColor);
}

void TableView::sendTouch(const std::string& phase, int index) {
    if (!options_.onRowTouch || index < 0 || index >= rowCount()) return;
    const Row& r = rows_[index];
    GroupPtr row = r.group;
    options_.onRowTouch({phase, index, row, options_.width, r.options.height, &r.options});
}

// Offers the event to the row content under the point until something claims it. An earlier
// listener may have removed a later object, hence the test inside the loop.
bool TableView::forward(const TouchEvent& e, const std::string& name) {
    for (auto& o : clip_->hitContent(e.x, e.y, name)) {
        if (o->removed()) continue;
        TouchEvent copy = e;
        copy.target = o;
        if (o->dispatchTouch(copy)) return true;
    }
    return false;
}

bool TableView::onTouch(const TouchEvent& e) {
    auto keep = shared_from_this();  // a listener may remove the table
    auto& input = rt_.input();
    Point l = contentToLocal(e.x, e.y);
    if (e.phase == "began") {
        touchId_ = e.id;
        scrolling_ = false, suppressTap_ = false;
        // Has to be read before stopMoving, which clears the listener id that isMoving looks at.
        bool wasMoving = isMoving();  // a touch that stops a flick selects nothing
        stopMoving();
        animating_ = false, velocity_ = 0;
        startScroll_ = scroll_, startY_ = l.y;
        samples_ = {{e.time, l.y}};
        contentOwned_ = !wasMoving && forward(e, "touch");
        // A control in a row that took the touch for itself (a slider) keeps it.
        if (contentOwned_ && input.focus(e.id)) return true;
        // Content that claimed the touch without taking its focus, such as a switch, still leaves
        // the list able to scroll.
        input.setFocus(face_, e.id);
        if (!contentOwned_ && !wasMoving) {
            pressed_ = rowAt(l.y);
            pressRow(pressed_, true);
            sendTouch("press", pressed_);
        }
        return true;
    }
    // Only one touch is followed; events of another are claimed and ignored.
    if (e.id != touchId_) return true;
    bool ends = e.phase == "ended" || e.phase == "cancelled";
    // Once past the slop the touch stays a scroll, even if the finger comes back to where it
    // began.
    if (!scrolling_ && std::hypot(e.x - e.xStart, e.y - e.yStart) > Input::kTapSlop) {
        scrolling_ = true;
        if (pressed_ >= 0) {
            int was = pressed_;
            pressed_ = -1;
            pressRow(was, false);
            sendTouch("cancelled", was);
        }
    }
    // Content that claimed the press hears the rest of the touch until it turns into a scroll.
    if (!scrolling_ && contentOwned_) forward(e, "touch");
    // The offset comes from the touch's start and not from the last event: from offset 100, a
    // finger going from y 50 to 30 gives 120.
    if (scrolling_) {
        // In the table's own units, so a scaled table still follows the finger.
        setScroll(startScroll_ - (l.y - startY_));
        samples_.push_back({e.time, l.y});
        // Only the last moments count: a finger that stopped before lifting leaves no speed.
        std::erase_if(samples_, [&](const Sample& s) { return s.time < e.time - kVelocityWindow; });
    }
    if (!ends) return true;

    touchId_ = -1;
    if (scrolling_) {
        suppressTap_ = true;
        // The sample just pushed is always within the window, so there is a first one.
        const Sample& first = samples_.front();
        double dt = e.time - first.time;
        // A finger moving up lowers y but raises the offset, hence the minus: 60 units up in 50 ms
        // gives 1.2.
        velocity_ = dt > 0 ? static_cast<float>(-(l.y - first.y) / dt) : 0;
        velocity_ = std::clamp(velocity_, -kMaxSpeed, kMaxSpeed);
        if (std::fabs(velocity_) >= kStopSpeed && e.phase == "ended") startMoving();
    } else if (pressed_ >= 0) {
        // pressed_ is cleared before the listener runs, so a row it renders again gets its plain
        // colour.
        int was = pressed_;
        pressed_ = -1;
        pressRow(was, false);
        sendTouch(e.phase == "ended" && rowAt(l.y) == was ? "release" : "cancelled", was);
    }
    samples_.clear();
    return true;
}

bool TableView::onTap(const TouchEvent& e) {
    // Swallows the tap that ends a scroll and clears the flag in the same statement, so the next
    // tap goes through.
    if (suppressTap_) return suppressTap_ = false, true;
    forward(e, "tap");
    return true;
}

void TableView::startMoving() {
    // The first frame's step is counted from here and not from the end of some earlier movement.
    lastFrame_ = rt_.clock().now();
    if (frameListener_) return;
    std::weak_ptr<TableView> weak = std::static_pointer_cast<TableView>(shared_from_this());
    // A table that is gone takes its listener with it at the next frame.
    auto id = std::make_shared<ListenerId>(0);
    // The listener may outlive the table, so it holds the bus itself and does not reach it through
    // the table.
    EventBus* bus = &rt_.events();
    *id = frameListener_ = bus->addListener("enterFrame", [weak, bus, id](const Event& e) {
        // The id is compared as well, so a listener left from an earlier movement removes itself
        // and does not step the table twice. It sits in shared storage because it is known only
        // after addListener returns.
        auto self = weak.lock();
        if (self && !self->removed() && self->frameListener_ == *id)
            self->onFrame(e.data.value("time", 0.0));
        else
            bus->removeListener(*id);
        return false;
    });
}

void TableView::stopMoving() {
    if (frameListener_) rt_.events().removeListener(frameListener_);
    frameListener_ = 0;
}

void TableView::onFrame(double now) {
    if (animating_) {
        double t = animTime_ > 0 ? std::clamp((now - animStart_) / animTime_, 0.0, 1.0) : 1.0;
        // Starts fast and slows down: halfway through the time, three quarters of the way is done.
        float eased = static_cast<float>(1 - (1 - t) * (1 - t));
        setScroll(animFrom_ + (animTo_ - animFrom_) * eased);
        if (t >= 1) animating_ = false;
    } else {
        double dt = now - lastFrame_;
        float before = scroll_;
        setScroll(scroll_ + velocity_ * static_cast<float>(dt));
        // The loss depends on the time passed, not on the number of frames: 0.95 is left after
        // 1000/60 ms and 0.9025 after twice that.
        velocity_ *= std::pow(kFriction, static_cast<float>(dt / (1000.0 / 60)));
        // Meeting either end of the content stops it, as does running out of speed.
        if (std::fabs(velocity_) < kStopSpeed || (dt > 0 && scroll_ == before)) velocity_ = 0;
    }
    lastFrame_ = now;
    if (!animating_ && velocity_ == 0) stopMoving();
}

}  // namespace platform::widgets
