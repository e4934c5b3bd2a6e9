#include "game/town1/alley/explodedWall.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/game.h"
#include "adventure/scene.h"
#include "game/common/room.h"
#include "platform/app/runtime.h"

namespace game {

using adventure::Callbacks;

AlleyExplodedWallScript::AlleyExplodedWallScript() {
    Callbacks::Game_SetPreviousSceneName("alleyNearSaloon");
}

void AlleyExplodedWallScript::onLoad() {
    if (!isSet("AlleyWallJustExploded")) return;
    auto* g = adventure::Game::instance();
    for (const auto& smoke : scene->getElements("smoke")) {
        auto visual = smoke->getVisual();
        if (!visual) continue;
        visual->setAlpha(static_cast<float>(randomInt(80, 100)) / 100.f);
        // The smoke turns on the engine's own clock, not the room's: nothing is waiting on it, and
        // once the room's pictures are gone it has nothing left to turn.
        if (!g) continue;
        platform::TransitionParams turn;
        turn.values["rotation"] = randomInt(-720, 700);
        turn.time = 20000;
        turn.delay = 500;
        g->runtime().transitions().to(visual, std::move(turn));
    }
}

void AlleyExplodedWallScript::onActivate() {
    if (!isSet("AlleyWallJustExploded")) return;
    setFlag("AlleyWallJustExploded", false);
    for (const auto& smoke : scene->getElements("smoke")) {
        platform::TransitionParams thin;
        thin.values = {{"alpha", 0}, {"xScale", 1.3}, {"yScale", 1.3}};
        thin.time = 2000;
        Callbacks::Scene_NewTransition(smoke->getVisual(), std::move(thin));
    }
}

}  // namespace game
