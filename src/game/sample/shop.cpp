#include "game/sample/shop.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "game/sample/face.h"

namespace game {

using adventure::Callbacks;

namespace {

constexpr double kLineTime = 3000;

void reply(int answer) {
    Callbacks::Hud_RemoveCurrentDialogueOptions();
    Callbacks::Hud_CreateMessage(answer == 1 ? "Speech_Shopkeeper_LampOil" : "Speech_Shopkeeper_Goodbye",
                                 kLineTime);
}

}  // namespace

ShopScript::ShopScript() { Callbacks::Game_SetLeftSceneName("start"); }

adventure::PressResult ShopScript::onElementPress(adventure::Element& element) {
    if (element.getName() != "shopkeeper") return {};
    Callbacks::Audio_PlaySound("shopBell");
    Callbacks::Hud_CreateMessage("Speech_Player_GoodMorning", kLineTime, playerFace());
    Callbacks::Hud_ShowDialogueOptions(
        nlohmann::json::array({"Answer_Shop_AskForLamp", "Answer_Shop_Leave"}),
        [](const nlohmann::json& choice) { reply(choice.is_number() ? choice.get<int>() : 0); });
    return {true, std::nullopt};
}

}  // namespace game
