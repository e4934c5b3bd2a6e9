#pragma once
// Settings controls laid over placeholder elements: a screen offers a setting only when its layout
// has an element named after the setting with "Slider" or "Switch" appended. The control takes the
// placeholder's place (x, y and scales) just above it in the same group and is named after the
// setting; without the placeholder nothing is built and nothing else changes.
#include <functional>
#include <memory>
#include <string>

#include "platform/widgets/slider.h"
#include "platform/widgets/switch.h"

namespace adventure {
class Scene;
}

namespace adventure::frontend {

// A 0-100 slider of the placeholder's size starting at `stored` (0 to 1) times 100; every movement
// hands `store` the position divided by 100.
std::shared_ptr<platform::widgets::Slider> addSlider(Scene& scene, const std::string& setting, double stored,
                                                     std::function<void(double)> store);

// A plain on/off switch showing `on`. A press runs `flip`, which reads the stored setting, writes
// the opposite and answers what is stored now; the switch then shows that, whatever it showed.
std::shared_ptr<platform::widgets::Switch> addSwitch(Scene& scene, const std::string& setting, bool on,
                                                     std::function<bool()> flip);

// A radio of the named group showing `on`; turning it on runs `choose` (which stores the value the
// radio stands for) and turns the group's other radios off.
std::shared_ptr<platform::widgets::Switch> addRadio(Scene& scene, const std::string& setting,
                                                    const std::string& group, bool on,
                                                    std::function<void()> choose);

// The control named after the setting in the scene's display tree, or null.
template <class T>
std::shared_ptr<T> findControl(Scene& scene, const std::string& setting);

std::shared_ptr<platform::DisplayObject> findControlObject(Scene& scene, const std::string& setting);

template <class T>
std::shared_ptr<T> findControl(Scene& scene, const std::string& setting) {
    return std::dynamic_pointer_cast<T>(findControlObject(scene, setting));
}

}  // namespace adventure::frontend
