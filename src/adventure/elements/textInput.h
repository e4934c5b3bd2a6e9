#pragma once
// What text fields and text boxes share: the engine's own text control in the element's place,
// built from the record's `visual` (`width`, `height`, `text`, `placeholder`, `font`, `fontSize`,
// `align`, `isSecure`, `inputType`, `isEditable`, `textColour`), whose input events go to the
// scene script's method that `listener` names.
#include "adventure/elements/element.h"

namespace platform::widgets {
class TextField;
struct TextInputEvent;
}  // namespace platform::widgets

namespace adventure {

class TextInput : public Element {
  public:
    // The control's current text; "" without a control.
    std::string getText() const;
    // Sets the text as given (no event is sent).
    void setText(const std::string& text);
    // The engine's control; null when there is no engine.
    const std::shared_ptr<platform::widgets::TextField>& control() const { return control_; }
    // A control that goes with its scene while it has the keyboard focus gives the focus up, so
    // that the text input (the input method) stops with it.
    void destroy() override;

    // The event record a script method receives: `name` "userInput", `phase` ("began", "editing",
    // "submitted", "ended"), `text`, and for "editing" `oldText`, `newCharacters`,
    // `startPosition` and `numDeleted`.
    static nlohmann::json eventRecord(const platform::widgets::TextInputEvent& event);

  protected:
    TextInput(const std::string& type, nlohmann::json record, const ElementContext& context);
    // The construction steps after the base constructor: positions, the control, the listener,
    // display set-up.
    void build(bool box);

  private:
    void listen();
    std::shared_ptr<platform::widgets::TextField> control_;
};

}  // namespace adventure
