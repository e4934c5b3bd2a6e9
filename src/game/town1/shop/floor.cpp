/*
 * Lays out the keeper's goods on the shop floor and answers presses on the fruit. Which goods are
 * seen depends on TradeHasBeenSeen, set by the counter's talk, and on what the player has already
 * picked up. Presses on the goods themselves get no answer here.
 */
#include "game/town1/shop/floor.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/scene.h"
#include "adventure/utils.h"
#include "game/common/room.h"

namespace game {

using adventure::Callbacks;

namespace {

constexpr double kShopFloorLineMs = 3000, kShopFloorIdiotMs = 2000;

void onShopApplesReply(const std::string&, int answer) {
    // Answers 1 to 4 all earn the same line; another value passes in silence.
    if (answer >= 1 && answer <= 4) say("Speech_ShopKeeper_YoureAnIdiot", kShopFloorIdiotMs, "django");
}

}  // namespace

ShopFloorScript::ShopFloorScript() { Callbacks::Game_SetPreviousSceneName("outsideShop"); }

void ShopFloorScript::onLoad() {
    // Hidden first, so that the early return below leaves the floor bare until the keeper has been
    // asked.
    for (const char* name : {"box", "potato", "screwdriver", "wig"}) scene->hideElement(name);
    if (!isSet("TradeHasBeenSeen")) return;
    scene->showElement("box");
    for (const char* good : {"potato", "screwdriver", "wig"})
        if (!everPickedUp(good)) scene->showElement(good);
}

adventure::PressResult ShopFloorScript::onElementPress(adventure::Element& element) {
    const std::string name = element.getName();
    if (name == "oranges" || name == "lemons")
        return handled("Speech_ShopKeeper_NotForSale", kShopFloorLineMs, "django");
    if (name == "apples") {
        Callbacks::Dialogue_StartConversationBlock("15", onShopApplesReply);
        return handled();
    }
    return {};
}

}  // namespace game
