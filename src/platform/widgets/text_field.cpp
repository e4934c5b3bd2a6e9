#include "platform/widgets/text_field.h"

#include <algorithm>
#include <cctype>

#include "platform/app/runtime.h"
#include "platform/widgets/clip_view.h"

namespace platform::widgets {

namespace {

bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

int characters(const std::string& s) {
    return static_cast<int>(std::count_if(s.begin(), s.end(), [](char c) { return !continuation(c); }));
}

}  // namespace

std::shared_ptr<TextField> TextField::create(Runtime& rt, Group* parent, TextFieldOptions options) {
    auto f = std::make_shared<TextField>(rt, std::move(options));
    f->build();
    (parent ? parent : &rt.display().stage())->insert(f);
    return f;
}

std::shared_ptr<TextField> TextField::createBox(Runtime& rt, Group* parent, TextFieldOptions options) {
    options.multiline = true;
    return create(rt, parent, std::move(options));
}

TextField::TextField(Runtime& rt, TextFieldOptions options)
    : rt_(rt), options_(std::move(options)), text_(options_.text) {
    options_.width = std::max(options_.width, 8.f);
    options_.height = std::max(options_.height, 8.f);
}

void TextField::build() {
    float w = options_.width, h = options_.height;
    face_ = std::make_shared<RoundedRectObject>(w, h, std::min(Style::corner / 2, h / 4));
    face_->setFillColor(Style::panel);
    insert(face_);
    content_ = std::make_shared<Group>();
    insert(content_);
    float pad = std::min(Style::padding / 2, w / 4);
    clip_ = std::make_shared<ClipView>(w - 2 * pad, h - 2 * pad);
    clip_->setContent(content_);
    insert(clip_);

    auto& display = rt_.display();
    TextOptions o;
    o.font = options_.font, o.fontSize = options_.fontSize, o.align = options_.align;
    o.color = options_.color;
    if (options_.multiline) o.width = clip_->width();
    label_ = display.newText(content_.get(), o);
    if (!label_ && !o.font.empty()) o.font.clear(), label_ = display.newText(content_.get(), o);
    o.color = Style::mutedText;
    hint_ = display.newText(content_.get(), o);
    caret_ = std::make_shared<RectObject>(1.5f, options_.fontSize * 1.2f);
    caret_->setFillColor(Style::accent);
    content_->insert(caret_);

    face_->addTapListener([this](const TouchEvent&) {
        if (options_.editable) focus();
        return true;
    });
    // Nothing below takes the press; a box's text scrolls under a drag.
    face_->addTouchListener([this](const TouchEvent& e) { return onTouch(e), true; });
    refresh();
}

std::string TextField::shownText() const {
    if (text_.empty()) return options_.placeholder;
    if (!options_.secure) return text_;
    std::string dots;
    for (int i = characters(text_); i > 0; --i) dots += "\xE2\x80\xA2";  // U+2022, a bullet
    return dots;
}

void TextField::refresh() {
    if (!label_ || !hint_) return;
    face_->setStroke(focused_ ? Style::accent : Style::panelEdge, focused_ ? 2.f : 1.f);
    bool empty = text_.empty();
    label_->setVisible(!empty);
    hint_->setVisible(empty && !options_.placeholder.empty());
    TextObject& shown = empty ? *hint_ : *label_;
    shown.setText(shownText());
    float iw = clip_->width(), ih = clip_->height();
    float tw = shown.width(), th = shown.height();
    if (options_.multiline) {
        scroll_ = std::clamp(scroll_, 0.f, std::max(0.f, th - ih));
        shown.setAnchor(0.5f, 0);
        shown.setPosition(0, -ih / 2 - scroll_);
        caret_->setVisible(false);
        return;
    }
    float ax = options_.align == TextAlign::Left ? 0.f : options_.align == TextAlign::Center ? 0.5f : 1.f;
    // A text wider than the field shows its end while typing, its start otherwise.
    if (tw > iw) ax = focused_ ? 1.f : 0.f;
    shown.setAnchor(ax, 0.5f);
    shown.setPosition(ax == 0 ? -iw / 2 : ax == 1 ? iw / 2 : 0, 0);
    float end = empty ? (ax == 0 ? -iw / 2 : ax == 1 ? iw / 2 : 0) : shown.x() + (1 - ax) * tw;
    caret_->setPosition(std::min(end + 1, iw / 2 - 1), 0);
    caret_->setVisible(focused_);
}

void TextField::setText(const std::string& text) {
    text_ = text;
    refresh();
}

void TextField::setPlaceholder(const std::string& text) {
    options_.placeholder = text;
    refresh();
}

void TextField::setSecure(bool secure) {
    options_.secure = secure;
    refresh();
}

void TextField::setEditable(bool editable) {
    options_.editable = editable;
    if (!editable && hasFocus()) rt_.input().dropKeyboardFocus();
}

void TextField::setFontSize(float size) {
    options_.fontSize = size;
    if (label_) label_->setFontSize(size), hint_->setFontSize(size);
    caret_->setSize(caret_->width(), size * 1.2f);
    refresh();
}

void TextField::setColor(Color color) {
    options_.color = color;
    if (label_) label_->setColor(color);
}

void TextField::setAlign(TextAlign align) {
    options_.align = align;
    if (label_) label_->setAlign(align), hint_->setAlign(align);
    refresh();
}

void TextField::focus() {
    if (!options_.editable || removed()) return;
    rt_.input().setKeyboardFocus(std::static_pointer_cast<TextField>(shared_from_this()));
}

bool TextField::hasFocus() const { return rt_.input().keyboardFocus().get() == this; }

void TextField::paste() {
    if (!options_.editable) return;
    append(rt_.clipboard().text());
}

void TextField::send(TextInputEvent e) {
    if (!options_.listener) return;
    auto self = std::static_pointer_cast<TextField>(shared_from_this());  // the listener may remove it
    e.target = self;
    auto listener = options_.listener;
    listener(e);
}

void TextField::keyboardFocusChanged(bool gained) {
    auto keep = shared_from_this();
    focused_ = gained;
    refresh();
    TextInputEvent e;
    e.phase = gained ? "began" : "ended";
    e.text = text_;
    send(e);
}

bool TextField::keyboardKey(const std::string& name, const std::string& phase, bool ctrl, bool repeat) {
    bool down = phase == "down";
    if (name == "escape") {
        if (down && !repeat) rt_.input().dropKeyboardFocus();
        return false;
    }
    if (name == "tab") return false;
    if (name.size() > 1 && name[0] == 'f' && std::isdigit(static_cast<unsigned char>(name[1]))) return false;
    if (!down) return true;
    if (name == "back") {
        deleteLast();
    } else if (name == "enter") {
        if (options_.multiline) {
            append("\n");
        } else if (!repeat) {
            TextInputEvent e;
            e.phase = "submitted";
            e.text = text_;
            send(e);
        }
    } else if (name == "v" && ctrl) {
        paste();
    }
    return true;
}

void TextField::keyboardText(const std::string& text) { append(text); }

std::string TextField::clean(const std::string& typed) const {
    std::string out;
    for (size_t i = 0; i < typed.size(); ++i) {
        char c = typed[i];
        if (c == '\r') {
            if (i + 1 < typed.size() && typed[i + 1] == '\n') continue;  // a Windows line end
            c = '\n';
        }
        if (c == '\n') {
            out += options_.multiline ? '\n' : ' ';
        } else if (c == '\t') {
            out += ' ';
        } else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) {
            out += c;
        }
    }
    return out;
}

void TextField::append(const std::string& typed) {
    std::string added = clean(typed);
    if (added.empty()) return;
    edit(text_ + added, added, characters(text_), 0);
}

void TextField::deleteLast() {
    if (text_.empty()) return;
    size_t cut = text_.size() - 1;
    while (cut > 0 && continuation(text_[cut])) --cut;
    edit(text_.substr(0, cut), "", characters(text_) - 1, 1);
}

void TextField::onTouch(const TouchEvent& e) {
    if (!options_.multiline) return;
    float y = contentToLocal(e.x, e.y).y;
    if (e.phase == "began") {
        rt_.input().setFocus(face_, e.id);
        dragFrom_ = y, dragScroll_ = scroll_;
    } else {
        scroll_ = dragScroll_ - (y - dragFrom_);
        refresh();
    }
}

void TextField::edit(const std::string& next, const std::string& added, int start, int deleted) {
    TextInputEvent e;
    e.phase = "editing";
    e.oldText = text_;
    text_ = next;
    scroll_ = 1e9f;  // a box follows the end of what is typed (refresh brings it back in range)
    refresh();
    e.text = text_;
    e.newCharacters = added;
    e.startPosition = start;
    e.numDeleted = deleted;
    send(e);
}

}  // namespace platform::widgets
