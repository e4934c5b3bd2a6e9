/*
 * Runs the club, where the singer is animated by two timer chains, tagged franc for his frames and
 * eyes for the eyes. Each callback schedules its successor, so a chain runs until its tag is
 * cancelled. Pressing him while ZodiacFrancPlaying is set stops both chains and the record, and
 * after a pause opens a conversation. The answers lead on through onFrancReply until one calls
 * resumeSinging, which starts the music and the chains again. The door and the guitar case open
 * either their lock or what lies behind it, by their flags.
 */
#include "game/town1/saloon/zodiac/club.h"

#include "adventure/callbacks.h"
#include "adventure/scene.h"
#include "game/common/room.h"
#include "game/town1/saloon/zodiac/music.h"

namespace game {

using adventure::Callbacks;

namespace {

constexpr double kZodiacTalkAfterScratchMs = 1000;

std::string zodiacEyes(int n) { return "eyes" + std::to_string(n); }

}  // namespace

SaloonZodiacScript::SaloonZodiacScript() { Callbacks::Game_SetPreviousSceneName("saloonHallway"); }

void SaloonZodiacScript::onLoad() {
    // The club starts the singer's record afresh even when a scratch stopped it on the last visit.
    startZodiacMusic(true);
    scene->hideElement("francAngry");
    scene->hideElement("mic2");
    // Set before hideEyes, which counts up to it. At 1 only eyes1 is ever hidden or drawn.
    totalEyes_ = 1;
    hideEyes();
}

void SaloonZodiacScript::onActivate() { startAnimatingFranc(); }

// Repeated on each update, not just at load, so that a soundtrack started later is dealt with too.
void SaloonZodiacScript::onUpdate(const platform::Event&) { keepSoundtrackSilent(); }

void SaloonZodiacScript::hideEyes() {
    for (int n = 1; n <= totalEyes_; ++n) scene->hideElement(zodiacEyes(n));
}

// Serves both the activation and the return from a conversation, so it first undoes what the
// scratch left: the second microphone and the angry face.
void SaloonZodiacScript::startAnimatingFranc() {
    scene->hideElement("mic2");
    scene->showElement("mic");
    setFlag("ZodiacFrancPlaying", true);
    scene->hideElement("franc2");
    scene->hideElement("francAngry");
    hideEyes();
    // Old timers go first; otherwise a second start would leave two chains running under one tag
    // and the frames would flicker between them.
    Callbacks::Scene_CancelTimer("franc");
    Callbacks::Scene_CancelTimer("eyes");
    Callbacks::Scene_NewTimer(
        randomInt(50, 200), [this] { singFrame(true); }, 1, "franc");
    Callbacks::Scene_NewTimer(
        randomInt(1000, 2000), [this] { eyesOff(); }, 1, "eyes");
}

// The two singing frames take turns at a ragged beat; each turn schedules the next under the tag.
void SaloonZodiacScript::singFrame(bool first) {
    if (first) {
        scene->showElement("franc1");
        scene->hideElement("franc2");
    } else {
        scene->hideElement("franc1");
        scene->showElement("franc2");
    }
    Callbacks::Scene_CancelTimer("franc");
    Callbacks::Scene_NewTimer(
        randomInt(50, 200), [this, first] { singFrame(!first); }, 1, "franc");
}

// Takes turns with eyesOn, each waiting 1000 to 2000 ms before the other.
void SaloonZodiacScript::eyesOff() {
    hideEyes();
    Callbacks::Scene_CancelTimer("eyes");
    Callbacks::Scene_NewTimer(
        randomInt(1000, 2000), [this] { eyesOn(); }, 1, "eyes");
}

void SaloonZodiacScript::eyesOn() {
    scene->showElement(zodiacEyes(randomInt(1, totalEyes_)));
    Callbacks::Scene_CancelTimer("eyes");
    Callbacks::Scene_NewTimer(
        randomInt(1000, 2000), [this] { eyesOff(); }, 1, "eyes");
}

// Leaves him on the first frame with the eyes hidden, whichever frame the timers had reached.
void SaloonZodiacScript::stopAnimatingFranc() {
    setFlag("ZodiacFrancPlaying", false);
    Callbacks::Scene_CancelTimer("franc");
    Callbacks::Scene_CancelTimer("eyes");
    scene->showElement("franc1");
    scene->hideElement("franc2");
    hideEyes();
}

adventure::PressResult SaloonZodiacScript::onElementPress(adventure::Element& element) {
    const std::string name = element.getName();
    if (name == "door") {
        if (isSet("SaloonZodiacDoorUnlocked"))
            Callbacks::Game_ChangeScene("saloonZodiacCloset");
        else
            Callbacks::Game_ChangeScene("saloonZodiacDoorLock");
        return handled();
    }
    if (name == "guitarCase") {
        if (isSet("ZodiacGuitarCaseUnlocked"))
            Callbacks::Game_ChangeScene("saloonZodiacGuitarCaseOpen");
        else
            Callbacks::Game_ChangeScene("saloonZodiacGuitarCaseLock");
        return handled();
    }
    if (name == "franc1" || name == "franc2") {
        // A silent singer (after the scratch, while he talks) takes no notice.
        if (!isSet("ZodiacFrancPlaying")) return handled();
        // This clears ZodiacFrancPlaying, so further presses during the pause cannot scratch the
        // record or start the talk again.
        stopAnimatingFranc();
        Callbacks::Audio_PlaySound("zodiacRecordScratch");
        Callbacks::Audio_StopMusicArea("franc");
        scene->showElement("francAngry");
        scene->hideElement("mic");
        scene->showElement("mic2");
        Callbacks::Scene_NewTimer(kZodiacTalkAfterScratchMs, [this] { talkToFranc(); });
        return handled();
    }
    return {};
}

void SaloonZodiacScript::talkToFranc() {
    scene->hideElement("francAngry");
    Callbacks::Dialogue_StartConversationBlock(
        "572", [this, alive = std::weak_ptr<int>(alive_)](const std::string& block, int answer) {
            // An answer that arrives after the script is gone is dropped here, before this is
            // used.
            if (!alive.expired()) onFrancReply(block, answer);
        });
}

void SaloonZodiacScript::onFrancReply(const std::string& block, int answer) {
    auto next = [this](const std::string& id) {
        Callbacks::Dialogue_StartConversationBlock(
            id, [this, alive = std::weak_ptr<int>(alive_)](const std::string& b, int a) {
                if (!alive.expired()) onFrancReply(b, a);
            });
    };
    // Blocks 124 and 125 lead to each other, so the player can go round them until he picks an
    // answer that resumes the song. For example, 572 answered 1 opens 124, 1 again opens 125, and
    // 2 there starts the music.
    if (block == "572") {
        if (answer == 1) next("124");
        if (answer == 2) next("125");
        if (answer == 3) resumeSinging();
    } else if (block == "124") {
        if (answer == 1) next("125");
        if (answer == 2) resumeSinging();
    } else if (block == "125") {
        if (answer == 1) next("124");
        if (answer == 2) resumeSinging();
    }
}

void SaloonZodiacScript::resumeSinging() {
    Callbacks::Audio_PlayMusicArea("franc", {}, std::nullopt, true);
    startAnimatingFranc();
}

// Ends both chains before the scene goes, as their callbacks hold a bare this, and leaves
// ZodiacFrancPlaying false.
void SaloonZodiacScript::onPreDestroy() { stopAnimatingFranc(); }

}  // namespace game
