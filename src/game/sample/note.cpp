/*
 * Both ways out make the same close call and return true; a press on another element gets the
 * default result and leaves the note open.
 */
#include "game/sample/note.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"

namespace game {

using adventure::Callbacks;

adventure::PressResult NoteScript::onElementPress(adventure::Element& element) {
    if (element.getName() != "close") return {};
    Callbacks::Game_CloseOverlayScene("note", 200.0);
    return {true, std::nullopt};
}

bool NoteScript::onBackButtonPress() {
    Callbacks::Game_CloseOverlayScene("note", 200.0);
    return true;
}

}  // namespace game
