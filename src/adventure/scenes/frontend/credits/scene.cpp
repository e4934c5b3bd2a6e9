/*
 * Scrolls "creditsGroup" upwards, one transition after another. Activation reads the timings and
 * the group's starting height, then pass() puts the group back at that height, starts a transition
 * and names itself as the handler of its end, which keeps the loop going.
 */
#include "adventure/scenes/frontend/credits/scene.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/scene.h"
#include "adventure/utils.h"

namespace adventure {

using nlohmann::json;

namespace {
constexpr const char* kScroll = "creditsScroll";
}

void CreditsScript::onLoad() {
    Callbacks::Audio_StopAllSoundAreas();
    if (!scene) return;
    if (auto back = scene->getElement("back"); back && back->getVisual() && back->getVisual()->parent())
        back->getVisual()->parent()->toBack(back->getVisual().get());
}

void CreditsScript::onActivate() {
    Screen::onActivate();
    if (!scene) return;
    auto group = scene->getElement("creditsGroup");
    const json& data = group ? group->field("scrollData") : json();
    if (!group || !group->getVisual() || !data.is_object()) return;
    const json& time = Utils::member(data, "time");
    const json& delay = Utils::member(data, "delay");
    // A time that is missing, not a number or not above zero becomes 50000, so a pass always has a
    // duration.
    time_ = time.is_number() && time.get<double>() > 0 ? time.get<double>() : 50000;
    // Read once, before the first pass, because the passes themselves change the group's y.
    y0_ = group->getVisual()->y();
    const double wait = delay.is_number() && delay.get<double>() > 0 ? delay.get<double>() : 0;
    if (wait == 0) return pass();
    scene->newTimer(
        wait, [this](const platform::TimerEvent&) { pass(); }, 1, "creditsDelay");
}

void CreditsScript::pass() {
    auto group = scene ? scene->getElement("creditsGroup") : nullptr;
    if (!group || !group->getVisual()) return;
    const auto& visual = group->getVisual();
    visual->setY(y0_);
    platform::TransitionParams p;
    // Content 2000 high starting at y 300 ends at -2000 - 150 = -2150. The time is fixed, so
    // longer credits move faster.
    p.values["y"] = -visual->contentBounds().height() - y0_ * 0.5f;
    p.time = time_;
    p.onComplete = [this] { pass(); };
    scene->newTransition(visual, std::move(p), "to", std::string(kScroll));
}

PressResult CreditsScript::onElementPress(Element& element) {
    if (element.getName() != "previous") return {};
    // Shown inside the options screen, the credits would stay open over the menu that replaces it.
    if (scene && scene->isOverlay()) closeSelf();
    go("mainMenu");
    return {true, std::nullopt};
}

bool CreditsScript::onBackButtonPress() {
    // Inside the options screen the options screen answers the key.
    if (scene && !scene->isOverlay()) go("mainMenu");
    return false;
}

}  // namespace adventure
