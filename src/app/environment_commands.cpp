// The scripted player's look at the environment layer: whether a named effect runs and shows.
#include "adventure/elements/element.h"
#include "adventure/environment.h"
#include "adventure/game.h"
#include "adventure/scene.h"
#include "app/game_commands.h"
#include "platform/display/emitter.h"

namespace app {

namespace {

constexpr const char* kStates[] = {"running", "hidden", "stopped"};

// What the effect is doing, in the words of `expectEffect`, or why it is none of them.
std::string effectState(const adventure::Game& game, const std::string& name) {
    auto* environment = game.getEnvironment();
    auto overlay = environment ? environment->scene() : nullptr;
    if (!overlay) return "absent: there is no environment overlay";
    auto element = overlay->getElement(name);
    if (!element) return "absent: the overlay has no element " + name;
    auto* emitter = dynamic_cast<platform::EmitterObject*>(element->getVisual().get());
    if (!emitter) return "absent: " + name + " has no emitter (its effect file did not load)";
    auto mark = environment->isEffectActive(name);
    if (!mark || !*mark || emitter->state() != platform::EmitterObject::State::Playing) return "stopped";
    if (!shown(*element)) return "hidden";
    // Started but with nothing on screen yet would pass a look at the flags alone.
    if (emitter->particleCount() == 0) return "running with no particles";
    return "running";
}

}  // namespace

void registerEnvironmentCommands(ScriptPlayer& player, adventure::Game& game) {
    adventure::Game* g = &game;
    auto validate = [](const ScriptCommand& c) -> std::string {
        for (const char* state : kStates)
            if (c.text(1) == state) return "";
        return "STATE is running, hidden or stopped";
    };
    player.registerCommand(
        "expectEffect", {{{"NAME", ArgKind::Word}, {"STATE", ArgKind::Word}}, validate},
        [g](ScriptContext&, const ScriptCommand& c) {
            std::string state = effectState(*g, c.text(0));
            if (state == c.text(1)) return Step::next();
            return Step::fail("effect " + c.text(0) + " is " + state + ", expected " + c.text(1));
        });
}

}  // namespace app
