#include "game/town1/hotel/lobby.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/heldItem.h"
#include "adventure/scene.h"

namespace game {

using adventure::Callbacks;

namespace {

constexpr double kHotelComedianLineMs = 4000, kHotelComedianHintMs = 3000, kHotelKeyAfterJokeMs = 4500;

// The comedian's talk: his greeting opens on four questions; one of them leads on to two more.
// Whatever is asked about his box ends with his hint that he has something for the player.
void onHotelComedianReply(const std::string& block, int answer) {
    if (block == "16") {
        static const char* const kNext[] = {"17", "18", "20", "19"};
        if (answer >= 1 && answer <= 4)
            Callbacks::Dialogue_StartConversationBlock(kNext[answer - 1], onHotelComedianReply);
    } else if (block == "17") {
        if (answer == 1) Callbacks::Dialogue_StartConversationBlock("19", onHotelComedianReply);
        if (answer == 2) Callbacks::Dialogue_StartConversationBlock("20", onHotelComedianReply);
    } else if (block == "20") {
        say("Speech_Comedian_IHaveSomethingForYou", kHotelComedianHintMs, "joker");
    }
}

// The pun's reply: the laugh comes at once, the key once he has got over it. The timer dies with
// the lobby; the safety net of the teardown gives the key when that happens first.
void onHotelPunReply(const std::string& block, int answer) {
    if (block != "21") return;
    if (answer == 1) say("Speech_Comedian_FunnyHow", kHotelComedianLineMs, "joker");
    if (answer == 2) say("Speech_Comedian_PunsAreFunny", kHotelComedianLineMs, "joker");
    Callbacks::Scene_NewTimer(kHotelKeyAfterJokeMs, [] { Callbacks::Inventory_AddItem("guitarKey2"); });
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
        const bool opened = isSet("HotelBoxOpened");
        Callbacks::Game_ChangeScene(opened ? "hotelTablePuzzleOpen" : "hotelTablePuzzle");
        return handled();
    }
    if (name == "comedian") {
        Callbacks::Dialogue_StartConversationBlock("16", onHotelComedianReply);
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
        Callbacks::Dialogue_StartConversationBlock("21", onHotelPunReply);
    }
    // Every drop here counts as used without a line.
    return adventure::ItemUseAnswer::nothing();
}

}  // namespace game
