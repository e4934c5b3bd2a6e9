/*
 * Plays a sequence of panels, captions and sounds by turning each step into a timer on the scene.
 * The step methods only schedule: their lambdas look the element up by name when the delay ends,
 * so the layout may change in the meantime and a missing name costs just that step. Showing a
 * panel ends by raising the cinematic layer again, because the panel has just been put on top. The
 * bars are linked through stored positions: tucking them away records where they stood, and
 * sliding them in reads that back.
 */
#include "game/common/timeline.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/game.h"
#include "adventure/scene.h"
#include "adventure/utils.h"
#include "platform/app/runtime.h"
#include "platform/core/files.h"
#include "platform/display/text.h"

namespace game {

using adventure::Callbacks;
using json = nlohmann::json;

Timeline::Timeline(adventure::Scene& scene, std::vector<std::string> panels, CinematicLayer layer)
    : scene_(&scene), panels_(std::move(panels)), layer_(std::move(layer)) {}

// Null once the scene is destroyed or when the name is unknown, so callers test the result before
// using it.
std::shared_ptr<adventure::Element> Timeline::element(const std::string& name) const {
    if (scene_->isDestroyed()) return nullptr;
    return scene_->getElement(name);
}

void Timeline::at(double delayMs, std::function<void()> step) {
    // The scene's own timer, not the current scene's: steps scheduled while another scene is
    // being built still belong to this one.
    scene_->newTimer(delayMs, [step = std::move(step)](const platform::TimerEvent&) { step(); });
}

void Timeline::showSection(const std::string& name, double delayMs, double fadeMs, bool noFade) {
    at(delayMs, [this, name, fadeMs, noFade] { show(name, fadeMs, noFade); });
}

// The alpha drops to 0 before the panel is shown, so it can't appear at full strength ahead of its
// fade.
void Timeline::show(const std::string& name, double fadeMs, bool noFade) {
    auto panel = element(name);
    if (!panel) return;
    // The picture goes in before the fade, which acts on the group's visual and so carries the
    // picture with it.
    if (panel->getType() == adventure::ElementType::Group) addGroupPicture(*panel);
    const auto& visual = panel->getVisual();
    if (!visual) return;
    visual->setAlpha(0);
    panel->show();
    panel->toFront();
    moveCinematicHudToFront();
    // The panel is now on top but invisible, and a later step has to raise its alpha. The ending
    // shows "machine" this way at 32000 ms and sets its alpha to 1 at 74000 ms.
    if (noFade) return;
    if (fadeMs <= 0) {
        visual->setAlpha(1);
        return;
    }
    platform::TransitionParams fade;
    fade.values["alpha"] = 1;
    fade.time = fadeMs;
    scene_->newTransition(visual, std::move(fade));
}

void Timeline::addGroupPicture(adventure::Element& group) {
    auto* g = adventure::Game::instance();
    auto* parent = dynamic_cast<platform::Group*>(group.getVisual().get());
    // Held by reference, so the sizes and the cleared path written below stay in the element's
    // record for the next show.
    json& visual = group.data()["visual"];
    if (!g || !parent || !visual.is_object()) return;
    const std::string path = adventure::Utils::text(adventure::Utils::member(visual, "path"));
    if (path.empty()) return;
    // Content-relative like the layout's images, else in the scene's own folder; never outside.
    const std::string base =
        adventure::Utils::truthy(adventure::Utils::member(visual, "isAbsolutePath"))
            ? Callbacks::Game_GetContentDirectory(true)
            : adventure::Utils::text(adventure::Utils::member(group.getData(), "scenePath"));
    const auto inside = adventure::Utils::pathInside(base, path);
    if (!inside) {
        platform::debugLog("timeline: " + group.getName() + ": picture path refused: " + path);
        // Clears the refused path in the record, so that it isn't tried again at the next show.
        visual["path"] = nullptr;
        return;
    }
    const std::string& file = *inside;
    auto& display = g->runtime().display();
    json width = adventure::Utils::member(visual, "width"),
         height = adventure::Utils::member(visual, "height");
    // If either size is missing, both are measured, and a single given number is overwritten.
    if (!width.is_number() || !height.is_number()) {
        // Measured once at its natural size; later shows reuse the size kept in the record.
        auto probe = display.newImage(nullptr, file);
        if (!probe) {
            platform::debugLog("timeline: " + group.getName() + ": no picture " + file);
            // Zeros count as numbers, so a later show skips the measuring and stops at the size
            // test below: a missing picture is tried and logged once.
            visual["width"] = 0, visual["height"] = 0;
            return;
        }
        visual["width"] = width = probe->width();
        visual["height"] = height = probe->height();
        probe->removeSelf();
    }
    if (width.get<double>() <= 0 || height.get<double>() <= 0) return;
    auto picture = display.newImageRect(parent, file, static_cast<float>(width.get<double>()),
                                        static_cast<float>(height.get<double>()));
    if (!picture) return;
    picture->setScale(
        static_cast<float>(adventure::Utils::number(adventure::Utils::member(visual, "xScale"), 1)),
        static_cast<float>(adventure::Utils::number(adventure::Utils::member(visual, "yScale"), 1)));
    const auto& content = g->runtime().content();
    picture->setPosition(content.centerX(), content.centerY());
}

void Timeline::hideSection(const std::string& name, double delayMs) {
    at(delayMs, [this, name] {
        if (auto panel = element(name)) panel->hide();
    });
}

// `point` is the target position itself, not a distance from where the panel stands, unlike the
// offset in moveElement.
void Timeline::scaleToPointInSection(const std::string& name, PanelOffset point, double timeMs,
                                     double delayMs) {
    at(delayMs, [this, name, point, timeMs] {
        auto panel = element(name);
        if (!panel || !panel->getVisual()) return;
        platform::TransitionParams zoom;
        zoom.values = {{"xScale", 2}, {"yScale", 2}, {"x", point.x}, {"y", point.y}};
        zoom.time = timeMs;
        scene_->newTransition(panel->getVisual(), std::move(zoom));
    });
}

void Timeline::moveElement(const std::string& name, PanelOffset offset, double timeMs, double delayMs) {
    at(delayMs, [this, name, offset, timeMs] {
        auto panel = element(name);
        if (!panel || !panel->getVisual()) return;
        const auto& visual = panel->getVisual();
        platform::TransitionParams move;
        // The start is read when the step runs, so moves that follow one another add up: from x
        // 100, two offsets of 50 end at 200. If an earlier move is still running, the sum starts
        // from the place reached so far.
        move.values = {{"x", visual->x() + offset.x}, {"y", visual->y() + offset.y}};
        move.time = timeMs;
        scene_->newTransition(visual, std::move(move));
    });
}

void Timeline::setSubtitles(const std::string& text) {
    auto subtitles = element(layer_.subtitles);
    if (!subtitles) return;
    // The text is final already: a caption that reads like a key is not looked up twice.
    if (auto* label = dynamic_cast<platform::TextObject*>(subtitles->getVisual().get())) label->setText(text);
    if (subtitles->data()["visual"].is_object()) subtitles->data()["visual"]["text"] = text;
}

void Timeline::showCaption(const std::string& key, double delayMs, double durationMs) {
    const std::string text = adventure::Utils::text(Callbacks::Language_GetString(key), key);
    at(delayMs, [this, text, durationMs] {
        // The number is taken when the caption appears, not when it is scheduled. Say caption 1
        // appears at 0 ms for 2000 ms and caption 2 at 1500 ms: at 2000 ms the end of caption 1
        // finds 2 in the counter and leaves the text alone.
        const unsigned caption = ++captions_;
        setSubtitles(text);
        // This delay starts when the caption appears, so one scheduled at 2500 ms for 1300 ms is
        // cleared at 3800 ms.
        at(durationMs, [this, caption] {
            if (caption == captions_) setSubtitles("");
        });
    });
}

// Leaving the scene cancels a sound that is still waiting, not one that has begun; the ending
// stops its speech itself in onPreDestroy.
void Timeline::playSound(const std::string& sound, double delayMs) {
    at(delayMs, [sound] { Callbacks::Audio_PlaySound(sound); });
}

// A missing element counts as height 0, so a slide measured by it goes nowhere.
double Timeline::heightOf(const std::string& name) const {
    auto e = element(name);
    auto bounds = e ? e->getBounds() : std::nullopt;
    return bounds ? static_cast<double>(bounds->height()) : 0.0;
}

void Timeline::slideOutCinematicHud(double delayMs, double timeMs) {
    at(delayMs, [this, timeMs] {
        // The subtitles use the bottom bar's height as well, so the two move down together and
        // keep their distance.
        const double barHeight = heightOf(layer_.bottomBar);
        auto slide = [this, timeMs](const std::string& name, double dy) {
            auto e = element(name);
            if (!e || !e->getVisual()) return;
            platform::TransitionParams move;
            move.values["y"] = e->getVisual()->y() + dy;
            move.time = timeMs;
            scene_->newTransition(e->getVisual(), std::move(move));
        };
        slide(layer_.topBar, -heightOf(layer_.topBar));
        slide(layer_.bottomBar, barHeight);
        slide(layer_.subtitles, barHeight);
    });
}

void Timeline::tuckCinematicHudAway() {
    for (auto [name, up] :
         {std::pair{&layer_.topBar, true}, {&layer_.bottomBar, false}, {&layer_.subtitles, false}}) {
        auto e = element(*name);
        if (!e || !e->getVisual()) continue;
        const auto& visual = e->getVisual();
        // Stored before the move: a bar at y 300 with height 40 is kept as 300 and goes to 340. A
        // second call before the bars are back would store 340 as the place to return to.
        tuckedFromY_[*name] = visual->y();
        const double height = heightOf(*name);
        visual->setY(static_cast<float>(visual->y() + (up ? -height : height)));
    }
}

void Timeline::slideInCinematicHud(double delayMs, double timeMs) {
    at(delayMs, [this, timeMs] {
        for (const auto* name : {&layer_.topBar, &layer_.bottomBar, &layer_.subtitles}) {
            auto e = element(*name);
            // The stored places are not erased, so the bars can also be brought back here after
            // slideOutCinematicHud.
            auto from = tuckedFromY_.find(*name);
            if (!e || !e->getVisual()) continue;
            e->getVisual()->setAlpha(1);
            // Never tucked away: it stands where the layout put it already.
            if (from == tuckedFromY_.end()) continue;
            platform::TransitionParams move;
            move.values["y"] = from->second;
            move.time = timeMs;
            scene_->newTransition(e->getVisual(), std::move(move));
        }
    });
}

void Timeline::zoomOutSection(const std::string& name, double delayMs, double timeMs, double xScale,
                              double yScale) {
    at(delayMs, [this, name, timeMs, xScale, yScale] {
        auto panel = element(name);
        if (!panel || !panel->getVisual()) return;
        platform::TransitionParams zoom;
        zoom.values = {{"xScale", xScale}, {"yScale", yScale}};
        zoom.time = timeMs;
        scene_->newTransition(panel->getVisual(), std::move(zoom));
    });
}

void Timeline::moveCinematicHudToFront() {
    if (scene_->isDestroyed()) return;
    // Raised in list order, so the last object ends on top of those sharing its parent. The null
    // test matters because a picture that failed to load may be in the list.
    for (const auto& object : underBars_)
        if (object && object->parent() && !object->removed()) object->parent()->toFront(object.get());
    for (const auto* name : {&layer_.topBar, &layer_.bottomBar, &layer_.subtitles, &layer_.over}) {
        if (name->empty()) continue;
        if (auto e = element(*name)) e->toFront();
    }
}

void Timeline::hideAllElements() {
    for (const auto& name : panels_)
        if (auto e = element(name)) e->hide();
}

}  // namespace game
