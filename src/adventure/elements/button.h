#pragma once
// A button with a normal and a pressed image (each preferring the current language's variant) or a
// text label. It presses on the release of a touch that began on it and calls the long press once a hold
// passes 25 frames. Its presses do not pass through the scene's touch and tap hooks.
#include "adventure/elements/element.h"
#include "platform/display/text.h"

namespace adventure {

class Button : public Element {
  public:
    static constexpr int kLongPressFrames = 25;

    static std::shared_ptr<Button> create(nlohmann::json record, const ElementContext& context);
    // Sets the label as given (no text-key lookup).
    void setLabel(const std::string& text);
    std::string getLabel() const;
    // A text-only button takes `labelColor.over` or `labelColor.default`; others do nothing.
    void highlight();
    void unhighlight();
    bool beingHeld() const { return beingHeld_; }
    int heldFrames() const { return heldFrames_; }

    // A text-only button of a set size is its whole area, wherever its label lies.
    std::optional<platform::Rect> getBounds() const override;
    void update(const platform::Event& frame) override;
    void destroy() override;

  protected:
    Button(nlohmann::json record, const ElementContext& context);

  private:
    void build();
    bool onButtonTouch(const platform::TouchEvent& event);
    void showPressed(bool pressed);

    platform::ObjectPtr normal_, over_, hitArea_;
    std::shared_ptr<platform::TextObject> label_;
    bool beingHeld_ = false;
    int heldFrames_ = 0;
    std::optional<int> touchId_;  // the touch that began on the button and may press it
};

}  // namespace adventure
