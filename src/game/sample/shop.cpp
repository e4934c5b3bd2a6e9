#include "game/sample/shop.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "game/sample/face.h"

namespace game {

using adventure::Callbacks;

namespace {

constexpr double kShopLineTime = 3000;

// The conversation's graph: the greeting (or, on later visits, a shorter one) leads to the lamp or
// to a goodbye; the lamp ends with the player's thanks or the shopkeeper's warning.
void onShopkeeperReply(const std::string& block, int answer) {
    if (block == "shopLamp") {
        if (answer == 1)
            Callbacks::Hud_CreateMessage("Speech_Player_LampInHand", kShopLineTime, playerFace());
        else
            Callbacks::Hud_CreateMessage("Speech_Shopkeeper_Goodbye", kShopLineTime, shopkeeperFace());
        return;
    }
    if (answer == 1)
        Callbacks::Dialogue_StartConversationBlock("shopLamp", onShopkeeperReply);
    else
        Callbacks::Hud_CreateMessage("Speech_Shopkeeper_Goodbye", kShopLineTime, shopkeeperFace());
}

}  // namespace

ShopScript::ShopScript() { Callbacks::Game_SetLeftSceneName("start"); }

adventure::PressResult ShopScript::onElementPress(adventure::Element& element) {
    if (element.getName() != "shopkeeper") return {};
    Callbacks::Audio_PlaySound("shopBell");
    const bool metBefore = Callbacks::Dialogue_HasConversationBeenSeen("shopGreeting") == true;
    Callbacks::Dialogue_StartConversationBlock(metBefore ? "shopAgain" : "shopGreeting", onShopkeeperReply);
    return {true, std::nullopt};
}

}  // namespace game
