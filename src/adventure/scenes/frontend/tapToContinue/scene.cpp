/*
 * Waits for a tap or a key release, pulsing the prompt meanwhile, and then enters the menus once.
 * Both inputs meet in carryOn(), where continued_ blocks a second entry.
 */
#include "adventure/scenes/frontend/tapToContinue/scene.h"

#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/scene.h"
#include "adventure/scenes/frontend/common/bootChain.h"
#include "adventure/utils.h"

namespace adventure {

using namespace frontend;

void TapToContinueScript::onActivate() {
    Callbacks::Cursor_Show();
    Screen::onActivate();
    if (Game* game = Game::instance()) {
        keys_ = game->events().addListener("key", [this](const platform::Event& event) {
            if (Utils::text(Utils::member(event.data, "phase")) == "up") carryOn();
            return false;
        });
    }
    if (scene) scene->newTimer(kPulseDelay, [this](const platform::TimerEvent&) { pulse(true); });
}

// Each fade starts the opposite one when it completes: down to 0.3 in 750, back to 1.0 in 750, so
// a full cycle takes 1500. A missing element ends the loop.
void TapToContinueScript::pulse(bool down) {
    if (!scene || !scene->getElement("tapAnywhere")) return;
    scene->fadeElement("tapAnywhere", down ? kPulseLow : 1.0, kPulseTime, [this, down] { pulse(!down); });
}

PressResult TapToContinueScript::onElementPress(Element&) {
    if (!continued_) {
        Callbacks::Game_SetFlag("Global_JustLeftTapToContinueScene", true);
        // Entering the menus reads the slot back from storage, which would drop the mark unsaved.
        Callbacks::Game_Save(true);
    }
    carryOn();
    return {true, std::nullopt};
}

void TapToContinueScript::carryOn() {
    if (continued_) return;
    continued_ = true;
    stopListening();
    enterMenus();
}

// Both carryOn() and onDestroy() call this; the reset makes the second call do nothing.
void TapToContinueScript::stopListening() {
    if (!keys_) return;
    if (Game* game = Game::instance()) game->events().removeListener(*keys_);
    keys_.reset();
}

void TapToContinueScript::onDestroy() { stopListening(); }

}  // namespace adventure
