/*
 * Speaks the figure's description when the scene is activated, guarded by the CardboardTextSeen
 * flag so that it is not repeated, and changes to the ending cutscene when the note is pressed.
 * Presses elsewhere get an empty result.
 */
#include "game/town2/gandalf/cardboard.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "game/common/room.h"

namespace game {

using adventure::Callbacks;

CardboardFigureScript::CardboardFigureScript() { Callbacks::Game_SetPreviousSceneName("town2Gandalf"); }

void CardboardFigureScript::onActivate() {
    if (isSet("CardboardTextSeen")) return;
    say("Description_CardboardBrodwick", 2000);
    setFlag("CardboardTextSeen", true);
}

adventure::PressResult CardboardFigureScript::onElementPress(adventure::Element& element) {
    if (element.getName() != "note") return {};
    Callbacks::Game_ChangeScene("endingCutscene");
    return handled();
}

}  // namespace game
