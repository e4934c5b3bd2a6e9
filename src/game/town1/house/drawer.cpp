/*
 * Swaps a small leaflet for a large one and back with a spin. Loading hides the large one;
 * pressing the small one shows it and spins it in, and pressing the large one spins it out, after
 * which the completion callback puts the small one back.
 */
#include "game/town1/house/drawer.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/scene.h"
#include "game/common/room.h"

namespace game {
namespace {

using adventure::Callbacks;

constexpr double kSpinMs = 700;

// The leaflet's pose while it spins in or out of the drawer.
void spunAway(platform::TransitionParams& p) {
    // One full turn and 30 degrees more, so the far pose is tilted as well as shrunk.
    p.values["rotation"] = -390;
    p.values["xScale"] = 0.7;
    p.values["yScale"] = 0.8;
}

}  // namespace

HouseDrawerScript::HouseDrawerScript() { Callbacks::Game_SetPreviousSceneName("house"); }

void HouseDrawerScript::onLoad() {
    Callbacks::Audio_PlaySound("houseDrawerOpen");
    scene->hideElement("leaflet");
}

adventure::PressResult HouseDrawerScript::onElementPress(adventure::Element& element) {
    const std::string name = element.getName();
    auto leaflet = scene->getElement("leaflet");
    auto visual = leaflet ? leaflet->getVisual() : nullptr;
    if (!visual) return {};
    if (name == "leafletSmall") {
        element.hide();
        leaflet->show();
        platform::TransitionParams in;
        spunAway(in);
        in.time = kSpinMs;
        // With "from", the given pose is where the spin starts, and the leaflet ends in the pose
        // it has now.
        Callbacks::Scene_NewTransition(visual, in, "from");
        Callbacks::Audio_PlaySound("houseFlyerSpinIn");
        return handled();
    }
    if (name == "leaflet") {
        Callbacks::Audio_PlaySound("houseFlyerSpinOut");
        platform::TransitionParams out;
        spunAway(out);
        out.time = kSpinMs;
        out.onComplete = [this, visual] {
            if (auto l = scene->getElement("leaflet")) l->hide();
            // The spin out ends at rotation -390 and scale 0.7 by 0.8. Without this reset the next
            // spin in would end in that pose instead of flat and full size.
            visual->setRotation(0);
            visual->setScale(1, 1);
            scene->showElement("leafletSmall");
        };
        Callbacks::Scene_NewTransition(visual, out);
        // Put down, the leaflet is read: its own line follows.
        return {};
    }
    return {};
}

}  // namespace game
