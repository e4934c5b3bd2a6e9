/*
 * The constructor does all the work, naming the counter as the way back.
 */
#include "game/town1/shop/bookPoster.h"

#include "adventure/callbacks.h"

namespace game {

ShopBookPosterScript::ShopBookPosterScript() {
    adventure::Callbacks::Game_SetPreviousSceneName("shopCounter");
}

}  // namespace game
