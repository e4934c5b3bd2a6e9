/*
 * Names the dark room with the open wall as the previous scene; the candle handling is inherited.
 */
#include "game/town2/church/coffinOpen.h"

#include "adventure/callbacks.h"

namespace game {

ChurchCoffinOpenScript::ChurchCoffinOpenScript() {
    adventure::Callbacks::Game_SetPreviousSceneName("town2ChurchDarkRoomOpenWall");
}

}  // namespace game
