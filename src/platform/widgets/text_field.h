#pragma once
// A text field (one line) or text box (several lines, wrapping), centred on its position. A tap on
// it, or focus(), gives it the keyboard focus (one control at a time holds it); typed text goes in
// at the caret, which Left, Right, Home and End move (Up and Down move a box's caret a line);
// Backspace deletes before the caret and Delete after it. Ctrl+V and paste() insert the clipboard's
// text, Ctrl+C copies the whole text and Ctrl+X cuts it (neither for a secure field). In a field
// Enter submits and ends the input; in a box it is a new line. Escape drops the focus; Escape and Tab still
// reach the game's key listeners, every other key stays with the control. A field whose text is wider than it
// shows the end while focused; a box's text scrolls under a drag and follows the end while typing. The input
// type keeps out what does not belong in a number or a telephone number.
//
// The listener hears the input phases as platform text inputs report them: "began" when the focus
// arrives, "editing" for every change made by the user (with the old text, where the change starts
// and how many characters it deleted), "submitted" on Enter in a field, and "ended" when the focus
// goes (to another control, or to none through Input::dropKeyboardFocus). setText tells nobody.
#include <functional>
#include <memory>
#include <string>

#include "platform/display/group.h"
#include "platform/display/shapes.h"
#include "platform/display/text.h"
#include "platform/input/input.h"
#include "platform/widgets/style.h"

namespace platform {
class Runtime;
}

namespace platform::widgets {

class ClipView;
class TextField;

struct TextInputEvent {
    std::string phase;          // "began", "editing", "submitted", "ended"
    std::string text;           // the text now
    std::string oldText;        // editing: the text before the change
    std::string newCharacters;  // editing: what was added ("" when characters were deleted)
    int startPosition = 0;      // editing: the character (not byte) index where the change starts
    int numDeleted = 0;         // editing: how many characters it deleted
    std::weak_ptr<TextField> target;
};

// What the field accepts: any text, digits only, digits with one decimal point, or the
// characters of a telephone number (digits, "+", "*", "#", "-", "(", ")", spaces).
enum class InputType { Default, Number, Decimal, Phone };

struct TextFieldOptions {
    float width = 200, height = 30;
    bool multiline = false;  // a text box
    bool editable = true;    // a box that is not editable shows its text and never takes the focus
    std::string text, placeholder;
    std::string font;  // a font file as for texts; "" is the default font
    float fontSize = Style::fontSize;
    Color color = Style::text;
    TextAlign align = TextAlign::Left;
    bool secure = false;  // shows a dot for every character
    InputType inputType = InputType::Default;
    std::function<void(const TextInputEvent&)> listener;
};

class TextField : public Group, public KeyboardTarget {
  public:
    // Inserted at the top of `parent` (the stage when null). createBox makes a text box.
    static std::shared_ptr<TextField> create(Runtime& rt, Group* parent, TextFieldOptions options);
    static std::shared_ptr<TextField> createBox(Runtime& rt, Group* parent, TextFieldOptions options);
    TextField(Runtime& rt, TextFieldOptions options);

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    const std::string& placeholder() const { return options_.placeholder; }
    void setPlaceholder(const std::string& text);
    bool isSecure() const { return options_.secure; }
    void setSecure(bool secure);
    bool isEditable() const { return options_.editable; }
    void setEditable(bool editable);
    bool isMultiline() const { return options_.multiline; }
    void setFontSize(float size);
    void setColor(Color color);
    void setAlign(TextAlign align);
    InputType inputType() const { return options_.inputType; }
    void setInputType(InputType type) { options_.inputType = type; }
    // The caret, as the number of characters (not bytes) before it; setText puts it at the end.
    int caret() const;
    void setCaret(int characters);
    void setListener(std::function<void(const TextInputEvent&)> fn) { options_.listener = std::move(fn); }
    // How far a box's text is scrolled up (0: its first line at the top).
    float textScroll() const { return scroll_; }
    // What the control shows: the text, its dots, or the placeholder.
    std::string shownText() const;

    void focus();
    bool hasFocus() const;
    // Inserts the clipboard's text as if typed (line breaks become spaces in a field).
    void paste();

  private:
    bool keyboardKey(const std::string& name, const std::string& phase, bool ctrl, bool repeat) override;
    void keyboardText(const std::string& text) override;
    void keyboardFocusChanged(bool gained) override;
    bool keyboardAlive() const override { return !removed(); }

    void build();
    void refresh();
    void onTouch(const TouchEvent& e);
    void insertText(const std::string& typed);
    void erase(size_t from, size_t to);
    void moveCaret(const std::string& key);
    void copy(bool cut);
    void placeCaret();
    void edit(const std::string& next, const std::string& added, int start, int deleted);
    void send(TextInputEvent e);
    std::string clean(const std::string& typed) const;

    Runtime& rt_;
    TextFieldOptions options_;
    std::string text_;
    size_t cursor_ = 0;  // the caret's byte offset in text_, always at a character's start
    bool focused_ = false;
    float hscroll_ = 0;  // how far a field's text wider than the field is moved left
    float scroll_ = 0, dragFrom_ = 0, dragScroll_ = 0;  // a box's text, scrolled up by scroll_
    std::shared_ptr<RoundedRectObject> face_;
    std::shared_ptr<TextObject> label_, hint_;
    std::shared_ptr<RectObject> caretMark_;
    GroupPtr content_;
    std::shared_ptr<ClipView> clip_;
};

}  // namespace platform::widgets
