/*
 * Moves a picture of a group out of view while the live group comes in from the opposite side. A
 * caller reads the settings with readSlideSettings, calls snapshotOf before it changes the group's
 * contents, then hands group and snapshot to startSlide. The two moves run as transitions under
 * separate tags, and the end of the group's move cancels both tags and removes the snapshot.
 */
#include "adventure/scenes/frontend/hints/slide.h"

#include "adventure/callbacks.h"
#include "adventure/elements/button.h"
#include "adventure/elements/label.h"
#include "adventure/scene.h"
#include "adventure/utils.h"
#include "platform/app/runtime.h"

namespace adventure::frontend {

using nlohmann::json;

SlideSettings readSlideSettings(const Scene& scene, const std::string& timeKey,
                                const std::string& easingKey) {
    SlideSettings out;
    const json offset = scene.getData("captureOffset");
    out.captureX = Utils::number(Utils::member(offset, "x"), 0);
    out.captureY = Utils::number(Utils::member(offset, "y"), 0);
    const json time = scene.getData(timeKey);
    // A negative or non-numeric time leaves the default standing; 0 is accepted.
    if (time.is_number() && time.get<double>() >= 0) out.time = time.get<double>();
    const json easing = scene.getData(easingKey);
    if (easing.is_string()) out.easing = easing.get<std::string>();
    return out;
}

platform::ObjectPtr snapshotOf(Scene& scene, platform::DisplayObject& group, double offsetX, double offsetY) {
    auto* rt = scene.services().runtime();
    auto layer = scene.getVisual();
    if (!rt || !layer) return nullptr;
    auto image = rt->display().capture(group);
    if (!image) return nullptr;
    layer->insert(image);
    // The wanted centre is in content coordinates while the image is placed in the layer's own, so
    // the point is converted first.
    const platform::Point at = layer->contentToLocal(static_cast<float>(rt->content().centerX() + offsetX),
                                                     static_cast<float>(rt->content().centerY() + offsetY));
    image->setPosition(at.x, at.y);
    return image;
}

void startSlide(const Slide& slide, bool next, const platform::ObjectPtr& group,
                platform::ObjectPtr snapshot) {
    auto primary = Callbacks::Game_GetCurrentScene();
    auto* rt = primary ? primary->services().runtime() : nullptr;
    const double w = rt ? rt->content().contentWidth() : 0;
    for (const std::string& tag : {slide.groupTag, slide.captureTag}) Callbacks::Scene_CancelTransition(tag);

    platform::TransitionParams out;
    // With w = 1000 and captureX = 40, "next" sends the snapshot to -1000 and the group from 1000
    // to -20; the other way the snapshot goes to 1500 and the group from -1000 to 20.
    out.values["x"] = next ? -w : 1.5 * w;
    out.time = slide.time;
    out.easing = slide.easing;
    Callbacks::Scene_NewTransition(snapshot, std::move(out), "to", slide.captureTag);

    group->setX(static_cast<float>(next ? w : -w));
    platform::TransitionParams in;
    in.values["x"] = next ? -slide.captureX / 2 : slide.captureX / 2;
    if (slide.movesY) in.values["y"] = slide.captureY;
    in.time = slide.time;
    in.easing = slide.easing;
    // Runs after startSlide has returned, so the tags are copied and the snapshot handle is held
    // by value instead of referring to the caller's slide.
    in.onComplete = [groupTag = slide.groupTag, captureTag = slide.captureTag, snapshot] {
        Callbacks::Scene_CancelTransition(groupTag);
        Callbacks::Scene_CancelTransition(captureTag);
        snapshot->removeSelf();
    };
    if (Callbacks::Scene_NewTransition(group, std::move(in), "to", slide.groupTag).is_null()) {
        // No primary scene to run it: the group is put in place at once.
        group->setX(static_cast<float>(next ? -slide.captureX / 2 : slide.captureX / 2));
        snapshot->removeSelf();
    }
}

void setText(Element& element, const std::string& text) {
    if (auto* label = dynamic_cast<Label*>(&element)) return label->setText(text);
    element.setField("text", text);
    if (auto* button = dynamic_cast<Button*>(&element)) button->setLabel(text);
}

}  // namespace adventure::frontend
