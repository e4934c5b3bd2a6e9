#pragma once
// A two-state button of two images (`open` checked, `closed` unchecked) or two shapes. Every
// release of a touch that began on it flips the state and then presses; the flip happens even
// while the scene is inactive.
#include "adventure/elements/element.h"

namespace adventure {

class ToggleButton : public Element {
  public:
    static std::shared_ptr<ToggleButton> create(nlohmann::json record, const ElementContext& context);
    void check();
    void uncheck();
    bool isChecked() const { return checked_; }
    const platform::ObjectPtr& checkedImage() const { return checkedImage_; }
    const platform::ObjectPtr& uncheckedImage() const { return uncheckedImage_; }

    bool cursor(const platform::Event& event) override;
    void destroy() override;

  protected:
    ToggleButton(nlohmann::json record, const ElementContext& context);

  private:
    void build();
    platform::ObjectPtr makeState(const char* imageKey);
    bool onToggleTouch(const platform::TouchEvent& event);
    void toggleAndPress();

    platform::ObjectPtr checkedImage_, uncheckedImage_;
    bool checked_ = false;
    std::optional<int> touchId_, cursorId_;  // the touch or cursor press that began on the button
};

}  // namespace adventure
