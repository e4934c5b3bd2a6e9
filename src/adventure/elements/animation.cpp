/*
 * Plays numbered images as a chain in which each frame schedules the next. create() settles the
 * folder, makes a group as the lasting visual and loads frame 1 before postInit. loadFrame() then
 * swaps the picture inside that group, advances the index and sets a timer that calls it again. At
 * most one picture and one pending timer are held at a time, and destroy() ends the chain.
 */
#include "adventure/elements/animation.h"

#include "adventure/elements/fieldReader.h"
#include "adventure/elements/services.h"
#include "platform/app/runtime.h"
#include "platform/display/group.h"

namespace adventure {

using fields::Json;

Animation::Animation(Json record, const ElementContext& context)
    : Element(ElementType::Animation, std::move(record), context) {}

std::shared_ptr<Animation> Animation::create(Json record, const ElementContext& context) {
    std::shared_ptr<Animation> e(new Animation(std::move(record), context));
    e->preInit();
    e->path_ = e->folder();
    if (fields::truthy(fields::member(e->visualRecord(), "isAbsolutePath"))) {
        e->path_ = e->services().contentDirectory();
        // frameFile() adds its own slash after the folder.
        if (!e->path_.empty() && e->path_.back() == '/') e->path_.pop_back();
    }
    if (auto* rt = e->runtime()) e->setVisual(rt->display().newGroup());
    e->currentIndex_ = 1;
    e->loadFrame();
    e->postInit();
    return e;
}

std::string Animation::frameFile(int index) const {
    const Json& v = visualRecord();
    return path_ + "/" + fields::asString(fields::member(v, "name")) + std::to_string(index) + "." +
           fields::asString(fields::member(v, "extension"));
}

void Animation::loadFrame() {
    if (destroyed()) return;
    auto* rt = runtime();
    auto* group = dynamic_cast<platform::Group*>(getVisual().get());
    if (currentFrame_) currentFrame_->removeSelf();
    currentFrame_.reset();
    // A direct call may come while a timer is pending; without this cancel two chains would run
    // side by side.
    if (timer_ && rt) rt->timers().cancel(*timer_);
    timer_.reset();
    // Leaving here sets no timer, so the loop rests until loadFrame() is called again.
    if (!rt || !group) return;

    auto& display = rt->display();
    const std::string file = frameFile(currentIndex_);
    if (!display.resolveImage(file, baseDir())) {
        // insert() reports true only for a new index, so each missing frame is logged once while
        // the loop carries on.
        if (missing_.insert(currentIndex_).second)
            platform::debugLog("animation: " + getName() + ": no frame file " + file);
    } else {
        Json* v = visualRecordPtr();
        auto w = v ? fields::optNumber(fields::member(*v, "width")) : std::nullopt;
        auto h = v ? fields::optNumber(fields::member(*v, "height")) : std::nullopt;
        // The measured size goes into the record, so later frames are drawn at the size of the
        // first one measured.
        if (v && (!w || !h)) {
            // The size comes from the frame itself once, at its full resolution.
            if (auto probe = display.newImage(nullptr, file, baseDir())) {
                (*v)["width"] = probe->width(), (*v)["height"] = probe->height();
                w = probe->width(), h = probe->height();
                probe->removeSelf();
            }
        }
        if (w && h) currentFrame_ = display.newImageRect(group, file, float(*w), float(*h), baseDir());
    }

    const Json& v = visualRecord();
    const int frameCount = static_cast<int>(fields::asNumber(fields::member(v, "frameCount"), 0));
    // With a frameCount of 3 the index runs 1, 2, 3, 1; with 0 it stays at 1. It already names the
    // next frame while the current one shows.
    if (++currentIndex_ > frameCount) currentIndex_ = 1;
    // A new timer waits for the next frame even without delay: the flip-book moves at most once
    // a frame however short its frame time.
    std::weak_ptr<Element> weak = weak_from_this();
    timer_ = rt->timers().performWithDelay(fields::asNumber(fields::member(v, "frameTime"), 0),
                                           [weak](const platform::TimerEvent&) {
                                               auto self = std::static_pointer_cast<Animation>(weak.lock());
                                               if (!self) return;
                                               // This timer has already fired, so its id is dropped
                                               // before loadFrame() could try to cancel it.
                                               self->timer_.reset();
                                               self->loadFrame();
                                           });
}

void Animation::destroy() {
    if (destroyed()) return;
    if (currentFrame_) currentFrame_->removeSelf();
    currentFrame_.reset();
    if (timer_)
        if (auto* rt = runtime()) rt->timers().cancel(*timer_);
    timer_.reset();
    Element::destroy();
}

}  // namespace adventure
