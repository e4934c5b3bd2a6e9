/*
 * Queues the whole run of a notice at activation as two delayed fades, the second of which calls
 * route() on completion.
 */
#include "adventure/scenes/frontend/common/noticeScreen.h"

#include "adventure/scene.h"

namespace adventure::frontend {

void NoticeScreen::onActivate() {
    auto visual = scene ? scene->getVisual() : nullptr;
    // With a transition time of 250 a fade lasts 1000 ms: in from 500 to 1500, out from 4000 to
    // 5000. Above 875 the two would overlap.
    const double fade = 4 * transitionTime();
    if (!visual) {
        scene->newTimer(kFadeOutStart + fade, [this](const platform::TimerEvent&) { route(); });
        return;
    }
    visual->setAlpha(0);
    platform::TransitionParams in;
    in.values["alpha"] = 1;
    in.delay = kFadeInDelay;
    in.time = fade;
    scene->newTransition(visual, std::move(in));
    platform::TransitionParams out;
    out.values["alpha"] = 0;
    out.delay = kFadeOutStart;
    out.time = fade;
    out.onComplete = [this] { route(); };
    scene->newTransition(visual, std::move(out));
}

}  // namespace adventure::frontend
