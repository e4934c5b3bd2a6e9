#pragma once
// What the hint pages and the hint steps share: the captured-image slide (a snapshot of the group
// slides out while the group itself slides in from the other side), its layout settings, texts set
// on labels and buttons alike.
#include <string>

#include "platform/display/object.h"

namespace adventure {

class Element;
class Scene;

namespace frontend {

// The layout data items "captureOffset" {x, y}, the slide time and the easing, with the defaults
// {0, 0}, 500 ms and "outExpo".
struct SlideSettings {
    double captureX = 0, captureY = 0;
    double time = 500;
    std::string easing = "outExpo";
};
SlideSettings readSlideSettings(const Scene& scene, const std::string& timeKey, const std::string& easingKey);

// An image of `group` in the scene's own layer, its centre at the content centre moved by the
// capture offset; null when nothing could be captured.
platform::ObjectPtr snapshotOf(Scene& scene, platform::DisplayObject& group, double offsetX, double offsetY);

struct Slide {
    std::string groupTag, captureTag;
    double time = 500;
    std::string easing;
    double captureX = 0, captureY = 0;
    bool movesY = false;  // the page group also goes to the offset's y; the step group keeps its y
};

// Starts both moves as transitions of the primary scene under the slide's tags; once the group is
// in, both tags are cancelled and the snapshot removed, which ends the slide.
void startSlide(const Slide& slide, bool next, const platform::ObjectPtr& group,
                platform::ObjectPtr snapshot);

// The text of a label, or the label of a button, as given (a language key shows its text).
void setText(Element& element, const std::string& text);

}  // namespace frontend
}  // namespace adventure
