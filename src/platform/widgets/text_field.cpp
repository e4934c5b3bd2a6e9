/*
 * An editable text of one line or many, drawn as a label, a hint and a caret behind a clip. text_
 * holds UTF-8 and cursor_ is a byte offset at the start of a character or at the end, while
 * callers and events count in characters. Typing and pasting pass through insertText and deletions
 * through erase; both hand the new text to edit, which stores it, redraws and sends the "editing"
 * event. refresh sets what is shown and how far a box is scrolled, then placeCaret puts the caret
 * in place and scrolls a one-line field sideways.
 */
#include "platform/widgets/text_field.h"

#include <algorithm>
#include <cctype>

#include "platform/app/runtime.h"
#include "platform/display/font_cache.h"
#include "platform/widgets/clip_view.h"

namespace platform::widgets {

namespace {

// In UTF-8 every byte of a character after its first has 10 as its top two bits.
bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Counts the bytes that start a character, so a two-byte letter counts once. An end past the text
// is cut to its size, and an empty or reversed range gives 0.
int characters(const std::string& s, size_t from = 0, size_t to = std::string::npos) {
    to = std::min(to, s.size());
    if (from >= to) return 0;
    return static_cast<int>(std::count_if(s.begin() + static_cast<std::ptrdiff_t>(from),
                                          s.begin() + static_cast<std::ptrdiff_t>(to),
                                          [](char c) { return !continuation(c); }));
}

// Steps back over one whole character, so that a deletion never leaves half of one. At 0 it stays
// there.
size_t previousStart(const std::string& s, size_t at) {
    if (at == 0) return 0;
    --at;
    while (at > 0 && continuation(s[at])) --at;
    return at;
}

size_t nextStart(const std::string& s, size_t at) {
    if (at >= s.size()) return s.size();
    ++at;
    while (at < s.size() && continuation(s[at])) ++at;
    return at;
}

// The byte offset of the character `n` characters after `from` (the end when there are fewer).
size_t advance(const std::string& s, size_t from, int n) {
    while (n-- > 0 && from < s.size()) from = nextStart(s, from);
    return from;
}

// Where the line holding byte `at` starts.
size_t lineStartOf(const std::string& s, size_t at) {
    size_t p = at == 0 ? std::string::npos : s.rfind('\n', at - 1);
    return p == std::string::npos ? 0 : p + 1;
}

std::string dots(int n) {
    std::string out;
    for (; n > 0; --n) out += "\xE2\x80\xA2";  // U+2022, a bullet
    return out;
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

// The caret starts behind the initial text.
TextField::TextField(Runtime& rt, TextFieldOptions options)
    : rt_(rt), options_(std::move(options)), text_(options_.text), cursor_(text_.size()) {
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
    // The padding takes at most half the width: a field 8 wide keeps 4 for its text.
    float pad = std::min(Style::padding / 2, w / 4);
    clip_ = std::make_shared<ClipView>(w - 2 * pad, h - 2 * pad);
    clip_->setContent(content_);
    insert(clip_);

    auto& display = rt_.display();
    TextOptions o;
    o.font = options_.font, o.fontSize = options_.fontSize, o.align = options_.align;
    o.color = options_.color;
    // Only a box gets a width to wrap at; a one-line text keeps its full length and is scrolled
    // sideways.
    if (options_.multiline) o.width = clip_->width();
    label_ = display.newText(content_.get(), o);
    if (!label_ && !o.font.empty()) {
        o.font.clear(), options_.font.clear();  // the caret is measured in the font that shows
        label_ = display.newText(content_.get(), o);
    }
    o.color = Style::mutedText;
    hint_ = display.newText(content_.get(), o);
    caretMark_ = std::make_shared<RectObject>(1.5f, options_.fontSize * 1.2f);
    caretMark_->setFillColor(Style::accent);
    // Inserted after both texts, so the caret is drawn over them.
    content_->insert(caretMark_);

    face_->addTapListener([this](const TouchEvent&) {
        if (options_.editable) focus();
        return true;
    });
    // Nothing below takes the press; a box's text scrolls under a drag.
    face_->addTouchListener([this](const TouchEvent& e) { return onTouch(e), true; });
    refresh();
}

// The placeholder is readable even in a secure field. Otherwise a secure field shows one bullet
// for each character, not for each byte.
std::string TextField::shownText() const {
    if (text_.empty()) return options_.placeholder;
    if (!options_.secure) return text_;
    return dots(characters(text_));
}

// To be called after a change of text, focus or look, since it settles both scrolling and the
// caret.
void TextField::refresh() {
    if (!label_ || !hint_) return;
    face_->setStroke(focused_ ? Style::accent : Style::panelEdge, focused_ ? 2.f : 1.f);
    bool empty = text_.empty();
    label_->setVisible(!empty);
    hint_->setVisible(empty && !options_.placeholder.empty());
    TextObject& shown = empty ? *hint_ : *label_;
    shown.setText(shownText());
    if (options_.multiline) {
        float ih = clip_->height(), th = shown.height();
        // Limits the offset here, so callers may set scroll_ freely: a text 300 high in a clip of
        // 100 scrolls by 0 to 200. The new text has to be set first, as its height decides the
        // limit.
        scroll_ = std::clamp(scroll_, 0.f, std::max(0.f, th - ih));
        shown.setAnchor(0.5f, 0);
        shown.setPosition(0, -ih / 2 - scroll_);
    }
    placeCaret();
}

void TextField::placeCaret() {
    TextObject& shown = text_.empty() ? *hint_ : *label_;
    float iw = clip_->width(), ih = clip_->height();
    // The share of the free space that goes to the left of the text.
    float ax = options_.align == TextAlign::Left ? 0.f : options_.align == TextAlign::Center ? 0.5f : 1.f;
    auto width = [&](const std::string& t) {
        float w = 0, lh = 0;
        return rt_.display().fonts().measure(options_.font, options_.fontSize, t, w, lh) ? w : 0.f;
    };
    // The caret is measured against what is drawn, so a secure field measures bullets and not its
    // letters.
    auto visible = [&](size_t from, size_t to) {
        return options_.secure ? dots(characters(text_, from, to)) : text_.substr(from, to - from);
    };
    caretMark_->setVisible(focused_);
    if (options_.multiline) {
        // Lines are placed as typed; a line that wraps puts the caret on its first row.
        size_t lineStart = lineStartOf(text_, cursor_);
        // On the last line find returns npos, which min turns into the end of the text.
        size_t lineEnd = std::min(text_.find('\n', cursor_), text_.size());
        int line = static_cast<int>(
            std::count(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(cursor_), '\n'));
        float w = 0, lh = options_.fontSize * 1.2f;
        rt_.display().fonts().measure(options_.font, options_.fontSize, "", w, lh);
        float lineW = std::min(iw, width(visible(lineStart, lineEnd)));
        // With a clip 200 wide and a centred line of 80, the line starts at -100 + 120 * 0.5 =
        // -40.
        float left = -iw / 2 + (iw - lineW) * ax;
        float x = std::min(left + width(visible(lineStart, cursor_)), iw / 2 - 1);
        // The caret is positioned by its middle, hence the half line.
        caretMark_->setPosition(x + 1, -ih / 2 - scroll_ + (static_cast<float>(line) + 0.5f) * lh);
        return;
    }
    // An empty text counts as having no width, whatever the placeholder's, so the caret stands at
    // the aligned edge or in the middle.
    float tw = text_.empty() ? 0.f : shown.width();
    if (tw > iw) {
        // A text wider than the field scrolls so that the caret stays in view; without the focus
        // it shows its start.
        float caretAt = width(visible(0, cursor_));
        if (!focused_) {
            hscroll_ = 0;
        } else {
            // Scrolls just far enough: in a clip 100 wide, a caret at 150 moves the offset from 0
            // to 52, and going back to 20 then moves it to 20.
            if (caretAt - hscroll_ > iw - 2) hscroll_ = caretAt - (iw - 2);
            if (caretAt - hscroll_ < 0) hscroll_ = caretAt;
            // Pulls the text back after a deletion shortened it; the 2 leaves room for the caret
            // behind the last character.
            hscroll_ = std::clamp(hscroll_, 0.f, tw - iw + 2);
        }
        shown.setAnchor(0, 0.5f);
        shown.setPosition(-iw / 2 - hscroll_, 0);
        caretMark_->setPosition(-iw / 2 - hscroll_ + caretAt + 1, 0);
        return;
    }
    hscroll_ = 0;
    shown.setAnchor(ax, 0.5f);
    // The anchor is the aligned edge of the text, so the text grows away from that edge as it gets
    // longer.
    shown.setPosition(ax == 0 ? -iw / 2 : ax == 1 ? iw / 2 : 0, 0);
    float left = shown.x() - ax * tw;
    caretMark_->setPosition(std::min(left + width(visible(0, cursor_)) + 1, iw / 2 - 1), 0);
}

// Stores the text as given, without the filters of typed input, and sends no event.
void TextField::setText(const std::string& text) {
    text_ = text;
    cursor_ = text_.size();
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

// A field that can no longer be edited must not go on receiving keys.
void TextField::setEditable(bool editable) {
    options_.editable = editable;
    if (!editable && hasFocus()) rt_.input().dropKeyboardFocus();
}

void TextField::setFontSize(float size) {
    options_.fontSize = size;
    if (label_) label_->setFontSize(size), hint_->setFontSize(size);
    caretMark_->setSize(caretMark_->width(), size * 1.2f);
    refresh();
}

// The placeholder keeps its muted colour. The layout is not affected, so no refresh is needed.
void TextField::setColor(Color color) {
    options_.color = color;
    if (label_) label_->setColor(color);
}

void TextField::setAlign(TextAlign align) {
    options_.align = align;
    if (label_) label_->setAlign(align), hint_->setAlign(align);
    refresh();
}

// Only asks for the focus; the outline, the caret and the "began" event follow in
// keyboardFocusChanged.
void TextField::focus() {
    if (!options_.editable || removed()) return;
    rt_.input().setKeyboardFocus(std::static_pointer_cast<TextField>(shared_from_this()));
}

bool TextField::hasFocus() const { return rt_.input().keyboardFocus().get() == this; }

// Goes through insertText, so pasted text is filtered like typed text and sends the same event.
void TextField::paste() {
    if (!options_.editable) return;
    insertText(rt_.clipboard().text());
}

int TextField::caret() const { return characters(text_, 0, cursor_); }

// Takes a count of characters: in a text of a one-byte and a two-byte letter, 2 becomes byte 3.
// Numbers out of range go to the nearest end.
void TextField::setCaret(int n) {
    cursor_ = advance(text_, 0, std::max(0, n));
    placeCaret();
}

// Works on the whole text, as there is no selection. An empty field leaves the clipboard as it
// was, and a cut goes through erase, so the listener hears of it.
void TextField::copy(bool cut) {
    // A secret stays in its field.
    if (options_.secure || text_.empty()) return;
    rt_.clipboard().setText(text_);
    if (cut) erase(0, text_.size());
}

void TextField::moveCaret(const std::string& key) {
    // Both ends of the line are taken before the caret moves, since the up and down cases are
    // worked out from them.
    size_t lineStart = lineStartOf(text_, cursor_);
    size_t lineEnd = std::min(text_.find('\n', cursor_), text_.size());
    if (key == "left") {
        cursor_ = previousStart(text_, cursor_);
    } else if (key == "right") {
        cursor_ = nextStart(text_, cursor_);
    } else if (key == "home") {
        cursor_ = options_.multiline ? lineStart : 0;
    } else if (key == "end") {
        cursor_ = options_.multiline ? lineEnd : text_.size();
    } else if (key == "up" || key == "down") {
        // The same column of the line above or below, or that line's end when it is shorter.
        int column = characters(text_, lineStart, cursor_);
        if (key == "up") {
            if (lineStart == 0) return;
            // lineStart - 1 is the line break that ends the line above, so the search from there
            // finds that line's start. With "ab" over "cdef" and the caret after "cde", column 3
            // would land beyond "ab" and is cut to byte 2, its end.
            size_t above = lineStartOf(text_, lineStart - 1);
            cursor_ = std::min(advance(text_, above, column), lineStart - 1);
        } else {
            // On the last line the caret stays where it is.
            if (lineEnd >= text_.size()) return;
            size_t below = lineEnd + 1;
            cursor_ =
                std::min(advance(text_, below, column), std::min(text_.find('\n', below), text_.size()));
        }
    }
    if (options_.multiline) {
        // The caret's line comes into view (its row as typed: a line that wraps counts as one).
        float w = 0, lh = options_.fontSize * 1.2f;
        rt_.display().fonts().measure(options_.font, options_.fontSize, "", w, lh);
        auto lines = std::count(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(cursor_), '\n');
        float top = lh * static_cast<float>(lines);
        scroll_ = std::max(std::min(scroll_, top), top + lh - clip_->height());
        refresh();
        return;
    }
    placeCaret();
}

void TextField::send(TextInputEvent e) {
    if (!options_.listener) return;
    auto self = std::static_pointer_cast<TextField>(shared_from_this());  // the listener may remove it
    e.target = self;
    // Runs a copy, so the listener can be replaced while it is being called.
    auto listener = options_.listener;
    listener(e);
}

void TextField::keyboardFocusChanged(bool gained) {
    auto keep = shared_from_this();
    focused_ = gained;
    // The field is redrawn before the listener hears of the change, so the listener finds it in
    // its new state.
    refresh();
    TextInputEvent e;
    e.phase = gained ? "began" : "ended";
    e.text = text_;
    send(e);
}

// Returns false for escape, tab and the function keys, and true for all others, releases included.
// Plain letters do nothing here, as their text arrives through keyboardText.
bool TextField::keyboardKey(const std::string& name, const std::string& phase, bool ctrl, bool repeat) {
    bool down = phase == "down";
    if (name == "escape") {
        if (down && !repeat) rt_.input().dropKeyboardFocus();
        return false;
    }
    if (name == "tab") return false;
    // The digit tells f1 and its like from the letter f and from longer names that begin with it.
    if (name.size() > 1 && name[0] == 'f' && std::isdigit(static_cast<unsigned char>(name[1]))) return false;
    if (!down) return true;
    if (name == "back") {
        erase(previousStart(text_, cursor_), cursor_);
    } else if (name == "delete") {
        erase(cursor_, nextStart(text_, cursor_));
    } else if (name == "left" || name == "right" || name == "home" || name == "end" ||
               (options_.multiline && (name == "up" || name == "down"))) {
        moveCaret(name);
    } else if (name == "enter") {
        if (options_.multiline) {
            // Goes the way of typed text, so the break passes the input type's filter too.
            insertText("\n");
        } else if (!repeat) {
            auto keep = shared_from_this();  // the listener may remove the field
            TextInputEvent e;
            e.phase = "submitted";
            e.text = text_;
            send(e);
            // Return ends a one-line field's input, unless the listener has moved the focus already.
            if (hasFocus()) rt_.input().dropKeyboardFocus();
        }
    } else if (ctrl && name == "v") {
        paste();
    } else if (ctrl && (name == "c" || name == "x")) {
        copy(name == "x");
    }
    return true;
}

void TextField::keyboardText(const std::string& text) { insertText(text); }

// Turns line ends into one break in a box or one space in a one-line field, tabs into spaces, and
// drops other control characters. Pasting "a", a Windows line end and "b" into a one-line field
// gives "a b".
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

void TextField::insertText(const std::string& typed) {
    std::string added;
    // A decimal field takes one point in all, counting what it already holds: "2.3" typed into
    // "1.5" adds only "23".
    bool point = text_.find('.') != std::string::npos;
    for (char c : clean(typed)) {
        bool digit = c >= '0' && c <= '9';
        switch (options_.inputType) {
            case InputType::Default:
                added += c;
                break;
            case InputType::Number:
                if (digit) added += c;
                break;
            case InputType::Decimal:
                if (digit || (c == '.' && !point)) added += c, point = point || c == '.';
                break;
            case InputType::Phone:
                if (digit || std::string_view("+*#-() ").find(c) != std::string_view::npos) added += c;
                break;
        }
    }
    // Input that was filtered away completely sends no event.
    if (added.empty()) return;
    // Counted before cursor_ moves, because the event reports where the new text begins.
    int start = characters(text_, 0, cursor_);
    std::string next = text_;
    next.insert(cursor_, added);
    // The caret moves before edit runs, which compares it with the new length and draws it.
    cursor_ += added.size();
    edit(next, added, start, 0);
}

void TextField::erase(size_t from, size_t to) {
    // Backspace at the start and delete at the end arrive here as empty ranges and do nothing.
    if (from >= to || to > text_.size()) return;
    int start = characters(text_, 0, from), deleted = characters(text_, from, to);
    std::string next = text_;
    next.erase(from, to - from);
    cursor_ = from;
    edit(next, "", start, deleted);
}

void TextField::onTouch(const TouchEvent& e) {
    if (!options_.multiline) return;
    float y = contentToLocal(e.x, e.y).y;
    if (e.phase == "began") {
        rt_.input().setFocus(face_, e.id);
        dragFrom_ = y, dragScroll_ = scroll_;
    } else {
        // Measured from the start of the drag: from offset 40, a finger going up by 30 gives 70.
        // refresh limits the result.
        scroll_ = dragScroll_ - (y - dragFrom_);
        refresh();
    }
}

// Takes the new text apart from text_, which must still hold the old one for the event. The caller
// has already set cursor_ to fit the new text.
void TextField::edit(const std::string& next, const std::string& added, int start, int deleted) {
    TextInputEvent e;
    e.phase = "editing";
    e.oldText = text_;
    text_ = next;
    // A box follows the end of what is typed there (refresh brings it back in range); an edit
    // further up, where the caret was moved in view, leaves the text where it is.
    if (cursor_ == text_.size()) scroll_ = 1e9f;
    refresh();
    e.text = text_;
    e.newCharacters = added;
    e.startPosition = start;
    e.numDeleted = deleted;
    // Comes last, when text, caret and drawing agree, because the listener may change the field
    // again or remove it.
    send(e);
}

}  // namespace platform::widgets
