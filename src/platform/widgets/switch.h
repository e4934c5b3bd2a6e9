#pragma once
// A switch centred on its position: an on/off toggle, a radio button or a checkbox. A tap on it
// flips an on/off switch or a checkbox and turns a radio on; the listener hears the new state (a
// tap on a radio that is already on changes nothing and tells nobody). setState from code tells
// nobody.
//
// Radios are exclusive within their group: turning one on (by a tap or by setState) turns off the
// others. A radio with a `group` name shares it with every radio of that name in the same display
// tree (the stage, or the native layer), wherever they sit, so radios drawn in separate rows of a
// table still form one group; a radio without a name is grouped with the unnamed radios of its
// parent group.
#include <functional>
#include <memory>
#include <string>

#include "platform/display/group.h"
#include "platform/display/shapes.h"

namespace platform {
class Runtime;
}

namespace platform::widgets {

enum class SwitchStyle { OnOff, Radio, Checkbox };

class Switch;

struct SwitchEvent {
    std::string id;
    bool on = false;
    std::weak_ptr<Switch> target;
};

struct SwitchOptions {
    SwitchStyle style = SwitchStyle::OnOff;
    std::string id;     // the caller's name for it, handed back in events
    std::string group;  // radios: the group's name ("" = the parent group)
    bool on = false;
    float width = 0, height = 0;  // 0: the style's own size; a toggle is at least 1.6 times as wide as high
    std::function<void(const SwitchEvent&)> listener;
};

class Switch : public Group {
  public:
    // Inserted at the top of `parent` (the stage when null).
    static std::shared_ptr<Switch> create(Runtime& rt, Group* parent, SwitchOptions options);
    explicit Switch(SwitchOptions options);

    bool isOn() const { return on_; }
    void setState(bool on);
    // What a tap does (the keyboard's Enter on a focused switch): flips it, or turns a radio on,
    // and tells the listener when the state changed.
    void press() { onTap(); }
    SwitchStyle style() const { return options_.style; }
    const std::string& id() const { return options_.id; }
    const std::string& group() const { return options_.group; }
    void setListener(std::function<void(const SwitchEvent&)> fn) { options_.listener = std::move(fn); }

  private:
    void build();
    void show();
    bool onTap();
    void turnOffOthers();
    SwitchOptions options_;
    bool on_ = false;
    std::shared_ptr<Shape> face_, mark_;
};

}  // namespace platform::widgets
