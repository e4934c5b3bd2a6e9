/*
 * Builds a modal panel, takes a single press by touch or key and hands its index to the owner from
 * a zero-delay timer. Content and labels are collected first; open() lays them out once, so what
 * is added later is not placed. A touch on a button or the release of a key leads to press(),
 * which stops input and starts the timer; the timer leads to deliver(), which removes the display
 * objects and calls the owner.
 */
#include "platform/widgets/dialog_frame.h"

#include <set>

#include "platform/app/runtime.h"

namespace platform::widgets {

// Held by shared_ptr so that listeners and the timer can keep a weak_ptr to it. A callback that
// has locked it keeps it alive to the end of the call, even if the owner destroys the DialogFrame
// while being answered.
struct DialogFrame::State : std::enable_shared_from_this<State> {
    explicit State(Runtime& r) : rt(r) {}
    Runtime& rt;
    GroupPtr root, panel;
    std::shared_ptr<RectObject> backdrop;
    std::shared_ptr<RoundedRectObject> face;
    std::shared_ptr<TextObject> title;
    std::vector<ObjectPtr> items;
    std::vector<std::string> labels;
    std::vector<std::shared_ptr<RoundedRectObject>> buttons;
    int cancelButton = 0;
    std::function<void(int)> onAnswer;
    // `open` lasts from open() to a press or close(); `answered` is set by the press and stays;
    // `closed` is set by close() or deliver(). Any one of them turns a further open() into a
    // no-op, so a frame serves once.
    bool open = false, answered = false, closed = false;
    double openedAt = 0;
    int holding = 0;  // the button a touch began on, 0 for none
    // Keys that went down while the frame was open; a release counts only if its key is found
    // here.
    std::set<std::string> keysDown;
    uint64_t keyCapture = 0;
    TimerId timer = 0;

    void layout();
    GroupPtr addButton(int index, float x, float y, float w);
    bool onButtonTouch(int index, const TouchEvent& e);
    bool onKey(const std::string& name, const std::string& phase);
    void press(int index);
    void deliver(int index);
    void release();
};

DialogFrame::DialogFrame(Runtime& runtime) : state_(std::make_shared<State>(runtime)) {
    auto& d = runtime.display();
    auto& s = *state_;
    s.root = d.newGroup(&d.nativeLayer());
    s.root->name = "dialog";
    s.root->setVisible(false);
    // Far larger than any screen the content area is letterboxed onto, so no bar is left uncovered
    // after a resize.
    auto& c = d.content();
    float side = 4 * std::max(c.contentWidth(), c.contentHeight());
    s.backdrop = d.newRect(s.root.get(), c.centerX(), c.centerY(), side, side);
    s.backdrop->setFillColor(Style::dim);
    s.backdrop->addTouchListener([](const TouchEvent&) { return true; });
    s.backdrop->addTapListener([](const TouchEvent&) { return true; });
    s.panel = d.newGroup(s.root.get());
    s.panel->name = "panel";
    s.panel->setPosition(c.centerX(), c.centerY());
    // The 1 by 1 size is a placeholder until layout() knows the height.
    s.face = d.newRoundedRect(s.panel.get(), 0, 0, 1, 1, Style::corner);
    s.face->setFillColor(Style::panel);
    s.face->setStroke(Style::panelEdge, 1);
}

DialogFrame::~DialogFrame() { close(); }

// Uses the same formula as layout(), so text is wrapped to the width it will be given. With a
// dialog width of 400, a content width of 300, margin 10 and padding 15, the panel is 280 wide and
// the inside 250.
float DialogFrame::innerWidth() const {
    auto& c = state_->rt.display().content();
    return std::min(Style::dialogWidth, c.contentWidth() - 2 * Style::margin) - 2 * Style::padding;
}

void DialogFrame::setTitle(const std::string& title) {
    auto& s = *state_;
    // A second title replaces the first, and an empty one just removes it.
    if (s.title) s.title->removeSelf();
    s.title = nullptr;
    if (title.empty()) return;
    TextOptions o;
    o.text = title, o.fontSize = Style::titleSize, o.width = innerWidth(), o.align = TextAlign::Center;
    o.color = Style::text;
    s.title = s.rt.display().newText(s.panel.get(), o);
}

void DialogFrame::addText(const std::string& text, float size, Color color, TextAlign align) {
    TextOptions o;
    o.text = text, o.fontSize = size, o.width = innerWidth(), o.align = align, o.color = color;
    state_->items.push_back(state_->rt.display().newText(state_->panel.get(), o));
}

void DialogFrame::addObject(const ObjectPtr& object) {
    if (!object) return;
    state_->panel->insert(object);
    state_->items.push_back(object);
}

void DialogFrame::setButtons(std::vector<std::string> labels, int cancelButton) {
    auto& s = *state_;
    s.labels = std::move(labels);
    // With two labels, a 3 or a -1 becomes 0, so press() never gets a button that does not exist.
    s.cancelButton =
        cancelButton >= 1 && cancelButton <= static_cast<int>(s.labels.size()) ? cancelButton : 0;
}

void DialogFrame::open(std::function<void(int)> onAnswer) {
    auto& s = *state_;
    if (s.open || s.answered || s.closed) return;
    s.onAnswer = std::move(onAnswer);
    // The buttons are created in here, so their labels must be set by now.
    s.layout();
    // A drag under way beneath ends here, before the backdrop could take its cancellation.
    s.rt.input().cancelTouches();
    s.root->setVisible(true);
    s.root->parent()->toFront(s.root.get());
    s.open = true;
    s.openedAt = s.rt.clock().now();
    std::weak_ptr<State> weak = state_;
    // The capture holds the state weakly and lets keys through once it is gone.
    s.keyCapture = s.rt.input().addKeyCapture([weak](const std::string& name, const std::string& phase) {
        auto st = weak.lock();
        return st && st->onKey(name, phase);
    });
}

void DialogFrame::close() {
    auto& s = *state_;
    s.closed = true, s.open = false;
    // Cleared first, so the owner's function cannot run after close(), even if a press has already
    // started the timer.
    s.onAnswer = nullptr;
    s.release();
    if (s.timer) s.rt.timers().cancel(s.timer), s.timer = 0;
    if (s.root) s.root->removeSelf();
}

bool DialogFrame::isOpen() const { return state_->open; }
bool DialogFrame::answered() const { return state_->answered; }
const Group* DialogFrame::panel() const { return state_->panel.get(); }

Rect DialogFrame::buttonBounds(int index) const {
    auto& b = state_->buttons;
    // The buttons exist only once open() has laid them out; before that each index gives an empty
    // rectangle.
    if (index < 1 || index > static_cast<int>(b.size())) return {};
    return b[index - 1]->contentBounds();
}

void DialogFrame::State::layout() {
    auto& c = rt.display().content();
    float w = std::min(Style::dialogWidth, c.contentWidth() - 2 * Style::margin);
    float inner = w - 2 * Style::padding;
    // Everything is first placed from the panel's top edge, then shifted once the height is known.
    std::vector<ObjectPtr> placed;
    float y = Style::padding;
    auto stack = [&](const ObjectPtr& o) {
        float h = o->contentBounds().height();
        // Objects are positioned by their centre, hence half the height is added to the running
        // top edge.
        o->setPosition(0, y + h / 2);
        placed.push_back(o);
        y += h + Style::gap;
    };
    if (title) stack(title);
    for (auto& item : items) stack(item);
    if (!labels.empty()) {
        y += Style::gap;  // the buttons sit a little apart from the text
        int n = static_cast<int>(labels.size());
        // With an inner width of 320, a gap of 10 and three buttons, a cell is (320 - 20) / 3 =
        // 100 wide.
        float cellW = (inner - Style::gap * static_cast<float>(n - 1)) / static_cast<float>(n);
        bool row = true;
        for (auto& label : labels) {
            TextOptions o;
            o.text = label, o.fontSize = Style::fontSize;
            // A throwaway text object measures the label unwrapped. One label too wide for its
            // cell puts all the buttons in a column.
            if (TextObject(rt.display().fonts(), o).width() + 2 * Style::padding > cellW) row = false;
        }
        for (int i = 0; i < n; ++i) {
            auto fi = static_cast<float>(i);
            // In the example above the centres fall at -110, 0 and 110; in a column each button is
            // centred and takes the full inner width.
            float bx = row ? -inner / 2 + cellW / 2 + fi * (cellW + Style::gap) : 0;
            float by = row ? y : y + fi * (Style::buttonHeight + Style::gap);
            placed.push_back(addButton(i + 1, bx, by + Style::buttonHeight / 2, row ? cellW : inner));
        }
        int rows = row ? 1 : n;
        y += static_cast<float>(rows) * (Style::buttonHeight + Style::gap);
    }
    // Each stacked part left a gap behind it; the last one is taken back before the bottom padding
    // is added.
    float h = y - Style::gap + Style::padding;
    face->setSize(w, h);
    // The panel's origin is its centre, so moving up by half the height turns offsets from the top
    // edge into panel coordinates.
    for (auto& o : placed) o->setY(o->y() - h / 2);
    float avail = c.contentHeight() - 2 * Style::margin;
    // A panel 600 high with 450 available is scaled by 0.75. This comes last because the heights
    // above are measured in content coordinates, which a scaled panel would change.
    float scale = h > avail ? avail / h : 1;
    panel->setScale(scale, scale);
}

GroupPtr DialogFrame::State::addButton(int index, float x, float y, float w) {
    auto& d = rt.display();
    // The last button is the default and is the one drawn in the accent colour.
    bool isDefault = index == static_cast<int>(labels.size());
    auto button = d.newGroup(panel.get());
    button->name = "button" + std::to_string(index);
    button->setPosition(x, y);
    auto f = d.newRoundedRect(button.get(), 0, 0, w, Style::buttonHeight, Style::corner / 2);
    f->setFillColor(isDefault ? Style::accent : Style::panel);
    f->setStroke(isDefault ? Style::accent : Style::panelEdge, 1);
    TextOptions o;
    o.text = labels[static_cast<size_t>(index - 1)], o.fontSize = Style::fontSize,
    o.align = TextAlign::Center;
    o.color = isDefault ? Style::onAccent : Style::accent;
    d.newText(button.get(), o);
    std::weak_ptr<State> weak = shared_from_this();
    f->addTouchListener([weak, index](const TouchEvent& e) {
        auto s = weak.lock();
        // Touches are swallowed even when the state is gone, so none falls through to what lies
        // beneath.
        return !s || s->onButtonTouch(index, e);
    });
    buttons.push_back(f);
    return button;
}

bool DialogFrame::State::onButtonTouch(int index, const TouchEvent& e) {
    if (!open) return true;
    auto& f = *buttons[static_cast<size_t>(index - 1)];
    Point l = f.contentToLocal(e.x, e.y);
    bool inside = f.hitsLocal(l.x, l.y);
    if (e.phase == "began") {
        // A touch beginning 150 ms after opening is taken but not held, so its later release fails
        // the `holding` test below and presses nothing.
        if (e.time - openedAt < DialogFrame::kPressGuardMs) return true;
        holding = index;
        // Ties the rest of this touch to the button, so moves and the release are still heard
        // after it slides off.
        rt.input().setFocus(f.shared_from_this(), e.id);
    }
    if (holding != index) return true;
    if (e.phase == "ended" || e.phase == "cancelled") {
        holding = 0;
        f.setAlpha(1);
        // A cancelled touch, or one released off the button, only restores the look.
        if (e.phase == "ended" && inside) press(index);
        return true;
    }
    f.setAlpha(inside ? 0.7f : 1);  // held down while the touch stays on it
    return true;
}

bool DialogFrame::State::onKey(const std::string& name, const std::string& phase) {
    if (!open) return false;
    if (phase == "down") {
        keysDown.insert(name);
    } else if (phase == "up" && keysDown.erase(name)) {
        if (name == "enter" && !labels.empty())
            press(static_cast<int>(labels.size()));
        else if ((name == "escape" || name == "back") && cancelButton > 0)
            press(cancelButton);
    }
    return true;  // modal: nothing beneath hears a key while the dialog is up
}

void DialogFrame::State::press(int index) {
    if (!open) return;
    // Set before anything else, so a second touch or key in the same frame stops at the test
    // above.
    open = false, answered = true, holding = 0;
    release();
    // Gone from sight at once, but still taking the touches of this frame (the tap that follows
    // the release) until the answer is out.
    panel->setVisible(false);
    backdrop->setAlpha(0);
    backdrop->setHitTestable(true);
    std::weak_ptr<State> weak = shared_from_this();
    timer = rt.timers().performWithDelay(0, [weak, index](const TimerEvent&) {
        if (auto s = weak.lock()) s->deliver(index);
    });
}

void DialogFrame::State::deliver(int index) {
    timer = 0;
    if (closed) return;
    closed = true;
    root->removeSelf();
    // Moved to a local because the owner may destroy the frame from inside the call, and close()
    // clears `onAnswer`; the running function must not be the one being cleared.
    auto fn = std::move(onAnswer);
    onAnswer = nullptr;
    if (fn) fn(index);
}

// Called by both press() and close(); zeroing the id makes the second call harmless.
void DialogFrame::State::release() {
    if (keyCapture) rt.input().removeKeyCapture(keyCapture), keyCapture = 0;
    keysDown.clear();
}

}  // namespace platform::widgets
