/*
 * Turns touches on the phone's keys into calls to room service and runs its talk as a chain of
 * numbered blocks. A finished touch reaches onButtonPress, which collects digits in typed_ until
 * the call key hands them to callKey. There they are read as a voucher code if the talk has asked
 * for one, and otherwise as a number to dial. Talk and keypad meet only in the two voucher flags.
 * An accepted code sets HotelCoffeeOrdered, which the bedroom turns into knocking.
 */
#include "game/town1/hotel/bedroomPhone.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/scene.h"
#include "game/common/room.h"
#include "game/town1/hotel/kitchenSpots.h"

namespace game {

using adventure::Callbacks;

namespace {

constexpr const char* kRoomServiceNumber = "572";
constexpr const char* kVoucherAsked = "HotelPhoneCoffeeVoucherSubmissionStarted";
constexpr const char* kVoucherType = "HotelPhoneCoffeeVoucherType";
constexpr int kPhoneCallKey = 10;
constexpr double kPhoneRingAfterMs = 700, kPhonePickUpAfterMs = 3000, kPhoneAnswerAfterMs = 4000;

// Declared ahead because the handler and startRoomServiceBlock refer to each other: every block
// started here reports back to the same handler.
void onRoomServiceReply(const std::string& block, int answer);

void startRoomServiceBlock(const std::string& block) {
    Callbacks::Dialogue_StartConversationBlock(block, onRoomServiceReply);
}

bool hotelSpotEmpty(const char* flag) {
    const json jar = getFlag(flag);
    // Only an empty string means an empty spot; a flag of another type counts as stocked.
    return jar.is_string() && jar.get<std::string>().empty();
}

// Asking for one kind: an empty jar spot in the kitchen means none can be brewed.
void orderRoomServiceCoffee(const char* spotFlag, const char* kind, const char* outOfIt) {
    if (hotelSpotEmpty(spotFlag)) {
        startRoomServiceBlock(outOfIt);
        return;
    }
    // Kept in a flag because the kind is needed again after the talk, when callKey checks the
    // code.
    setFlag(kVoucherType, kind);
    startRoomServiceBlock("27");
}

// One handler for the whole talk. Most of room service's answers come back to one menu of four:
// order, the menu, the hotel, goodbye.
void onRoomServiceReply(const std::string& block, int answer) {
    auto menu = [answer] {
        // Answers count from 1, so answer 2 starts kNext[1], block 24. The fourth answer, goodbye,
        // starts nothing and the talk ends.
        static const char* const kNext[] = {"23", "24", "25"};
        if (answer >= 1 && answer <= 3) startRoomServiceBlock(kNext[answer - 1]);
    };
    if (block == "22") {
        // The opening block has one more choice in front, which shifts the others: here answer 2
        // starts block 23.
        static const char* const kNext[] = {"105", "23", "24", "25"};
        if (answer >= 1 && answer <= 4) startRoomServiceBlock(kNext[answer - 1]);
    } else if (block == "28" || block == "30" || block == "31" || block == "32" || block == "33" ||
               block == "105") {
        menu();
    } else if (block == "26") {
        if (answer == 1) startRoomServiceBlock("23");
        if (answer == 2) startRoomServiceBlock("24");
    } else if (block == "23") {
        if (answer == 1)
            orderRoomServiceCoffee(kHotelCoffeeSpotFlag, "caf", "32");
        else if (answer == 2)
            orderRoomServiceCoffee(kHotelDecafSpotFlag, "decaf", "33");
        else
            startRoomServiceBlock("28");
    } else if (block == "24") {
        if (answer == 1) startRoomServiceBlock("23");
        if (answer == 2) startRoomServiceBlock("25");
    } else if (block == "25") {
        if (answer == 1) startRoomServiceBlock("26");
    } else if (block == "27") {
        static const char* const kNext[] = {"29", "30", "28"};
        if (answer >= 1 && answer <= 3) startRoomServiceBlock(kNext[answer - 1]);
    } else if (block == "29") {
        // Agreeing starts no further block, as the next step is the player's: the code is typed on
        // the keys.
        if (answer == 1)
            setFlag(kVoucherAsked, true);
        else
            startRoomServiceBlock("28");
    }
}

}  // namespace

HotelBedroomPhoneScript::HotelBedroomPhoneScript() { Callbacks::Game_SetPreviousSceneName("hotelBedroom"); }

void HotelBedroomPhoneScript::onLoad() {
    // A voucher asked for on an earlier call is forgotten: hanging up ended that order.
    setFlag(kVoucherAsked, false);
    setFlag(kVoucherType, nullptr);
    scene->hideElement("wire");
    writeHotelKitchenSpotDefaults();
    Callbacks::Audio_PlaySound("hotelPhonePickUp");
}

void HotelBedroomPhoneScript::onDestroy() { Callbacks::Audio_PlaySound("hotelPhonePutDown"); }

// Keys register as they are let go, and only a touch that began on the key counts: the finger
// that chose an answer of the talk above the keys must not dial when it lifts.
void HotelBedroomPhoneScript::onElementTouch(adventure::Element& element, const platform::TouchEvent& event) {
    if (element.getName() != "button") return;
    if (event.phase == "began") {
        // The address is only compared with that of the key being released, never followed.
        pressed_ = &element;
        keypadTouch(element, event);
        return;
    }
    if (event.phase != "ended" && event.phase != "cancelled") return;
    if (pressed_ != &element) return;
    // Cleared before the key is handled, so one touch registers at most once.
    pressed_ = nullptr;
    keypadTouch(element, event);
    onButtonPress(elementIndex(element));
}

adventure::PressResult HotelBedroomPhoneScript::onElementPress(adventure::Element& element) {
    if (element.getName() == "button") return handled();
    return {};
}

void HotelBedroomPhoneScript::onButtonPress(int key) {
    Callbacks::Audio_PlaySound("hotelPhoneButton");
    // While a call is being put through the keys still click, but nothing is added to typed_ and
    // no second call can start.
    if (dialing_) return;
    if (key != kPhoneCallKey) {
        typed_ += std::to_string(key);
        return;
    }
    callKey();
    // Emptied whatever the call led to. After a failed 57, typing 572 is compared as 572 and not
    // as 57572.
    typed_.clear();
}

void HotelBedroomPhoneScript::callKey() {
    if (isSet(kVoucherAsked)) {
        const json kind = getFlag(kVoucherType);
        // Both must fit: the code is accepted only for the kind caf, and a decaf order gets block
        // 31 whatever is typed.
        if (kind == "caf" && typed_ == voucherCode_) {
            setFlag("HotelCoffeeOrdered", true);
            say("Speech_RoomService_CoffeeOnItsWay", 3000, "hotelMan");
        } else {
            startRoomServiceBlock("31");
        }
        // Each request allows one try. Right or wrong, the player has to order again before
        // another code is read.
        setFlag(kVoucherAsked, false);
        setFlag(kVoucherType, nullptr);
        return;
    }
    // A wrong number, or a call while an order is pending, stays unanswered.
    if (typed_ != kRoomServiceNumber || isSet("HotelCoffeeOrdered")) return;
    dialing_ = true;
    // The three timers start together, so their times are not added up: the ring comes at 700 ms,
    // the pick-up at 3000 and the talk at 4000.
    Callbacks::Scene_NewTimer(kPhoneRingAfterMs, [] { Callbacks::Audio_PlaySound("hotelPhoneRing"); });
    Callbacks::Scene_NewTimer(kPhonePickUpAfterMs, [] { Callbacks::Audio_PlaySound("hotelPhonePickUp"); });
    Callbacks::Scene_NewTimer(kPhoneAnswerAfterMs, [this] {
        dialing_ = false;
        startRoomServiceBlock("22");
    });
}

}  // namespace game
