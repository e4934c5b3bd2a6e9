#include "game/town1/hotel/lobby.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/heldItem.h"
#include "adventure/scene.h"

namespace game {

using adventure::Callbacks;

namespace {

constexpr double kComedianLineMs = 4000, kComedianHintMs = 3000, kKeyAfterJokeMs = 4500;

// The comedian's talk: his greeting opens on four questions; one of them leads on to two more.
// Whatever is asked about his box ends with his hint that he has something for the player.
void onComedianReply(const std::string& block, int answer) {
    if (block == "16") {
        static const char* const kNext[] = {"17", "18", "20", "19"};
        if (answer >= 1 && answer <= 4)
            Callbacks::Dialogue_StartConversationBlock(kNext[answer - 1], onComedianReply);
    } else if (block == "17") {
        if (answer == 1) Callbacks::Dialogue_StartConversationBlock("19", onComedianReply);
        if (answer == 2) Callbacks::Dialogue_StartConversationBlock("20", onComedianReply);
    } else if (block == "20") {
        say("Speech_Comedian_IHaveSomethingForYou", kComedianHintMs, "joker");
    }
}

// The pun's reply: the laugh comes at once, the key once he has got over it. The timer dies with
// the lobby; the safety net of the teardown gives the key when that happens first.
void onPunReply(const std::string& block, int answer) {
    if (block != "21") return;
    if (answer == 1) say("Speech_Comedian_FunnyHow", kComedianLineMs, "joker");
    if (answer == 2) say("Speech_Comedian_PunsAreFunny", kComedianLineMs, "joker");
    Callbacks::Scene_NewTimer(kKeyAfterJokeMs, [] { Callbacks::Inventory_AddItem("guitarKey2"); });
}

}  // namespace

HotelLobbyScript::HotelLobbyScript() { Callbacks::Game_SetPreviousSceneName("outsideSaloon"); }

void HotelLobbyScript::onLoad() {
    if (!isSet("HotelManagerSeen")) scene->hideElement("manager");
    scene->hideElement("key");
    if (isSet("HotelSafeKeyRequested") && !isSet("HotelSafeKeyPickedUp")) scene->showElement("key");
}

void HotelLobbyScript::onActivate() {
    blink_.stop(*scene);
    blink_.start(*scene);
}

void HotelLobbyScript::onPreDestroy() { blink_.stop(*scene); }

void HotelLobbyScript::onDestroy() { grantPromisedItem("HotelComedianJokeFound", "guitarKey2", true); }

adventure::PressResult HotelLobbyScript::onElementPress(adventure::Element& element) {
    const std::string name = element.getName();
    if (name == "table") {
        Callbacks::Game_ChangeScene(isSet("HotelBoxOpened") ? "hotelTablePuzzleOpen" : "hotelTablePuzzle");
        return handled();
    }
    if (name == "comedian") {
        Callbacks::Dialogue_StartConversationBlock("16", onComedianReply);
        return handled();
    }
    return {};
}

std::optional<adventure::ItemUseAnswer> HotelLobbyScript::onItemUse(adventure::Element& element,
                                                                    const adventure::HeldItem& item) {
    if (element.getName() == "comedian" && item.id == "tearablePun") {
        Callbacks::Inventory_RemoveItem("tearablePun");
        Callbacks::Inventory_Close();
        setFlag("HotelComedianJokeFound", true);
        Callbacks::Dialogue_StartConversationBlock("21", onPunReply);
    }
    // Every drop here counts as used without a line.
    return adventure::ItemUseAnswer::nothing();
}

}  // namespace game
