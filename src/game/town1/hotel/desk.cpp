/*
 * Runs the hotel desk: the bell, the manager's talk and the safe's key. HotelManagerSeen divides
 * the scene in two. Until it is set the manager waits below his place and only the bell can raise
 * him; afterwards he blinks, answers each ring and can be talked to. startHotelManagerConversation
 * picks the opening block and onHotelManagerReply picks each one that follows. Accepting the key
 * in that talk puts it on the desk, where a press moves it to the inventory. Flags carry the
 * progress, while the rings are counted in the object.
 */
#include "game/town1/hotel/desk.h"

#include <array>
#include <map>
#include <set>

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/scene.h"
#include "adventure/utils.h"

namespace game {

using adventure::Callbacks;

namespace {

constexpr float kHotelManagerHiddenDrop = 220;
constexpr double kHotelSlideDelayMs = 500, kHotelSlideMs = 250, kHotelTalkAfterSlideMs = 1000;
constexpr double kHotelBellLineMs = 3000, kHotelThrowOutMs = 2500;
// The manager's answer to each ring of a visit, the first to the fifteenth.
constexpr std::array<const char*, 15> kHotelBellLines = {
    "Speech_HotelMan_LeaveTheBell1",  "Speech_HotelMan_LeaveTheBell2",  "Speech_HotelMan_LeaveTheBell3",
    "Speech_HotelMan_LeaveTheBell4",  "Speech_HotelMan_LeaveTheBell5",  "Speech_HotelMan_LeaveTheBell6",
    "Speech_HotelMan_LeaveTheBell7",  "Speech_HotelMan_LeaveTheBell8",  "Speech_HotelMan_LeaveTheBell9",
    "Speech_HotelMan_LeaveTheBell10", "Speech_HotelMan_LeaveTheBell11", "Speech_HotelMan_LeaveTheBell12",
    "Speech_HotelMan_LeaveTheBell13", "Speech_HotelMan_LeaveTheBell14", "Speech_HotelMan_LeaveTheBell15",
};
// Compared with bellPresses_, which counts from 1, so it belongs to the line at index 13,
// LeaveTheBell14. That one line is spoken as quarrow instead of hotelMan.
constexpr int kHotelQuarrowRing = 14;

void onHotelManagerReply(const std::string& block, int answer);

void startHotelManagerBlock(const char* block) {
    Callbacks::Dialogue_StartConversationBlock(block, onHotelManagerReply);
}

// The desk's key, offered to the disguised player: it lies on the desk until it is taken.
void offerHotelSafeKey() {
    // The two key flags are read as a pair: requested and not picked up means the key lies on the
    // desk, which is what onLoad tests. Taking it turns both round.
    setFlag("HotelSafeKeyRequested", true);
    setFlag("HotelSafeKeyPickedUp", false);
    Callbacks::Scene_ShowElement("key");
}

// Both pieces of clothing are needed; with only one the manager treats the player as undisguised.
bool hotelGuestInDisguise() { return isOne("WearingWig") && isOne("WearingDuster"); }

// One handler for the whole graph. The small talk and the talk after the register each come back
// to their own menu of six answers; the manager's long story runs through four more blocks.
void onHotelManagerReply(const std::string& block, int answer) {
    static const std::set<std::string> kSmallTalk = {"43", "52", "53", "54", "55", "127"};
    static const std::set<std::string> kRegisterTalk = {"99", "130", "131", "132", "133", "134"};
    static const std::map<std::string, const char*> kStory = {
        {"100", "101"}, {"101", "102"}, {"102", "103"}, {"103", "104"}};
    if (kSmallTalk.count(block)) {
        // Answers count from 1, so answer 2 starts block 127. Answer 5 only speaks a line, and
        // answer 6 does nothing, which ends the talk.
        static const char* const kNext[] = {"52", "127", "54", "55"};
        if (answer >= 1 && answer <= 4) startHotelManagerBlock(kNext[answer - 1]);
        if (answer == 5) say("Speech_HotelMan_InteractWithEverything", kHotelBellLineMs, "hotelMan");
    } else if (kRegisterTalk.count(block)) {
        // Answer 5 enters the long story at block 100. From there kStory leads through 101, 102
        // and 103 to 104, which has no entry of its own, so the chain stops.
        static const char* const kNext[] = {"130", "131", "133", "134", "100"};
        if (answer >= 1 && answer <= 5) startHotelManagerBlock(kNext[answer - 1]);
        if (answer == 6) say("Speech_HotelMan_InteractWithEverything", kHotelBellLineMs, "hotelMan");
    } else if (block == "56" || block == "57") {
        // Only the first answer accepts the key; after another one the talk ends and the flags
        // stay as they were, so the offer can be made again.
        if (answer == 1) {
            offerHotelSafeKey();
            startHotelManagerBlock("58");
        }
    } else if (auto next = kStory.find(block); next != kStory.end()) {
        // The story moves on whatever the answer was.
        startHotelManagerBlock(next->second);
    }
}

void startHotelManagerConversation() {
    // Either flag means the key has already been offered, so a disguised player gets block 129 and
    // no second key. The disguise is tested first and outweighs a visit to the register.
    const bool keyInPlay = isSet("HotelSafeKeyRequested") || isSet("HotelSafeKeyPickedUp");
    if (hotelGuestInDisguise())
        startHotelManagerBlock(keyInPlay ? "129" : isSet("SeenHotelSafe") ? "57" : "56");
    else if (adventure::Utils::truthy(Callbacks::Game_HasSceneBeenVisited("hotelDeskRegister")))
        startHotelManagerBlock("99");
    else
        startHotelManagerBlock("43");
}

}  // namespace

HotelDeskScript::HotelDeskScript() { Callbacks::Game_SetPreviousSceneName("hotel"); }

void HotelDeskScript::onLoad() {
    manager_ = scene->getElement("manager");
    if (manager_ && manager_->getVisual()) {
        auto visual = manager_->getVisual();
        // His resting height is saved before he is lowered, because the rise needs it as its goal.
        // If he rests at y 300, he waits at 520 and comes back to 300.
        managerY_ = visual->y();
        if (isSet("HotelManagerSeen"))
            visual->setAlpha(1);
        else
            visual->setY(managerY_ + kHotelManagerHiddenDrop);
    }
    scene->hideElement("key");
    if (isSet("HotelSafeKeyRequested") && !isSet("HotelSafeKeyPickedUp")) scene->showElement("key");
    if (auto eyes = scene->getElement("managerBlink"))
        if (eyes->getVisual()) eyes->getVisual()->setAlpha(0);
}

void HotelDeskScript::onActivate() {
    if (manager_ && manager_->getVisual()) manager_->getVisual()->setAlpha(1);
    // A manager not yet seen starts blinking only when his rise completes.
    if (isSet("HotelManagerSeen")) blink_.start(*scene);
}

void HotelDeskScript::onDeactivate() {
    // An unseen manager is made transparent while the scene is inactive, and onActivate brings him
    // back. One already seen is left as he is.
    if (!isSet("HotelManagerSeen") && manager_ && manager_->getVisual()) manager_->getVisual()->setAlpha(0);
}

void HotelDeskScript::onPreDestroy() { blink_.stop(*scene); }

adventure::PressResult HotelDeskScript::onElementPress(adventure::Element& element) {
    const std::string name = element.getName();
    if (name == "bell") {
        if (isSet("HotelManagerSeen"))
            ringBell();
        else
            slideManagerUp();
        return handled();
    }
    if (name == "manager") {
        if (isSet("HotelManagerSeen")) startHotelManagerConversation();
        return handled();
    }
    if (name == "key") {
        setFlag("HotelSafeKeyRequested", false);
        setFlag("HotelSafeKeyPickedUp", true);
        element.hide();
        Callbacks::Inventory_AddItem("hotelSafeKey");
        return handled();
    }
    return {};
}

void HotelDeskScript::ringBell() {
    ++bellPresses_;
    // A new ring replaces what the last one left waiting. Ringing again within 2500 ms of the
    // fifteenth ring drops the player's own line, and each ring after that restarts the wait
    // before being thrown out.
    Callbacks::Scene_CancelTimer("message");
    Callbacks::Audio_PlaySound("hotelBell");
    const int lines = static_cast<int>(kHotelBellLines.size());
    if (bellPresses_ <= lines) {
        say(kHotelBellLines[static_cast<size_t>(bellPresses_ - 1)], kHotelBellLineMs,
            bellPresses_ == kHotelQuarrowRing ? "quarrow" : "hotelMan");
        if (bellPresses_ == lines)
            Callbacks::Scene_NewTimer(
                kHotelThrowOutMs, [] { say("Speech_Player_IllYellRat", kHotelBellLineMs, ""); }, 1,
                "message");
        return;
    }
    say("Speech_HotelMan_OutYouGo", kHotelBellLineMs, "hotelMan");
    Callbacks::Scene_NewTimer(
        kHotelThrowOutMs,
        [] {
            // Set just before the change of scene, so it is in place when the street outside the
            // saloon loads.
            setFlag("JustKickedOutOfHotel", true);
            Callbacks::Audio_PlaySound("hotelKickedOut");
            Callbacks::Game_ChangeScene("outsideSaloon");
        },
        1, "message");
}

// The first ring of a game: he rises from behind the desk, then talks. Rings while he rises start
// the rise again; only the last completed one brings the talk.
void HotelDeskScript::slideManagerUp() {
    Callbacks::Audio_PlaySound("hotelBell");
    Callbacks::Scene_CancelTimer("manager");
    Callbacks::Scene_NewTimer(kHotelSlideDelayMs, [] { Callbacks::Audio_PlaySound("hotelManagerSlideUp"); });
    Callbacks::Scene_NewTimer(
        kHotelSlideDelayMs,
        [this] {
            if (!manager_ || !manager_->getVisual()) return;
            platform::TransitionParams move;
            // The goal is a fixed height and not a distance, so a rise started again halfway still
            // ends at the same place.
            move.values["y"] = managerY_;
            move.time = kHotelSlideMs;
            move.onComplete = [this] {
                // Set on completion, not at the ring: until then the bell keeps coming to
                // slideManagerUp and a press on the manager starts no talk. Undisturbed, the talk
                // follows 500 + 250 + 1000 = 1750 ms after the ring.
                setFlag("HotelManagerSeen", true);
                // A ring during the rise may have left another rise waiting under this tag; it is
                // dropped before the talk's timer takes the tag over.
                Callbacks::Scene_CancelTimer("manager");
                Callbacks::Scene_NewTimer(
                    kHotelTalkAfterSlideMs, [] { startHotelManagerConversation(); }, 1, "manager");
                blink_.start(*scene);
            };
            Callbacks::Scene_NewTransition(manager_->getVisual(), move, "to", "manager");
        },
        1, "manager");
}

}  // namespace game
