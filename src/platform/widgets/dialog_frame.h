#pragma once
// The frame a modal dialog is drawn in, on the display's native layer: a dim backdrop that takes
// every touch beneath it, and a panel centred in the content area holding a title, the owner's
// lines and objects stacked top to bottom, and the buttons (one row when they fit, else a column).
// A panel taller than the content area is scaled down to fit.
//
// While open the frame takes every key: Enter presses the default (last) button, Escape and back
// the cancel button when there is one; a key counts only when it also went down while the frame was
// open. Touches under way when it opens are cancelled. A button is pressed by a touch that begins on
// it and ends on it. A press hides the frame at once and answers on a later frame (never from
// inside the press), exactly once; touches that arrive in between are still swallowed. A touch
// that begins in the first moments after opening presses nothing, so a quick double tap on one
// dialog cannot answer the next one too.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/text.h"
#include "platform/widgets/style.h"

namespace platform {
class Runtime;
}

namespace platform::widgets {

class DialogFrame {
  public:
    static constexpr double kPressGuardMs = 200;

    explicit DialogFrame(Runtime& runtime);
    ~DialogFrame();  // as close()
    DialogFrame(const DialogFrame&) = delete;
    DialogFrame& operator=(const DialogFrame&) = delete;

    // Filled before open().
    void setTitle(const std::string& title);
    void addText(const std::string& text, float size = Style::fontSize, Color color = Style::text,
                 TextAlign align = TextAlign::Center);
    // Any object centred on its own position (as shapes, images and texts are), placed in the
    // middle of the panel and taking its own height; it moves into the panel.
    void addObject(const ObjectPtr& object);
    // Labels in order; `cancelButton` is the 1-based button that Escape and back press, 0 for none.
    void setButtons(std::vector<std::string> labels, int cancelButton);
    // The width that lines and objects may take inside the panel.
    float innerWidth() const;

    // Shows the frame; `onAnswer` receives the pressed button's 1-based index on a later frame.
    void open(std::function<void(int)> onAnswer);
    // Removes the frame at once; an answer not yet delivered is dropped.
    void close();
    bool isOpen() const;    // shown and waiting for a press
    bool answered() const;  // pressed, answer on its way or delivered
    // Where button `index` (1-based) is drawn, in content coordinates; empty when there is none.
    Rect buttonBounds(int index) const;
    // The panel, for whoever wants to look at what the dialog shows.
    const Group* panel() const;

  private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace platform::widgets
