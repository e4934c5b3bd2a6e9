#include "game/town1/saloon/piano.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/scene.h"

namespace game {

using adventure::Callbacks;

namespace {

constexpr const char* kPianoOpened = "SaloonPianoOpened";
constexpr const char* kOriginalMusicVolume = "music-originalVolume";

}  // namespace

// Cough, sneeze, fart, vomit, burp, yawn.
SaloonPianoScript::SaloonPianoScript()
    : keys_({3, 6, 1, 2, 5, 4}), sounds_{{1, "saloonFart"}, {2, "saloonVomit"}, {3, "saloonCough"},
                                         {4, "saloonYawn"}, {5, "saloonBurp"},  {6, "saloonSneeze"}} {
    Callbacks::Game_SetPreviousSceneName("saloon");
}

void SaloonPianoScript::onLoad() {
    // A kept level still in the slot means an earlier visit never ended (the game was closed at
    // the piano), and the level now is already the halved one: halving it again would keep the
    // halved level as the player's own for good.
    if (!getFlag(kOriginalMusicVolume).is_null()) Callbacks::Audio_ResetMusicVolumeToNormal();
    Callbacks::Audio_ReduceMusicVolumeByFactor(0.5);
}

void SaloonPianoScript::onDestroy() {
    Callbacks::Audio_ResetMusicVolumeToNormal();
    setFlag(kOriginalMusicVolume, nullptr);
}

void SaloonPianoScript::onElementTouch(adventure::Element& element, const platform::TouchEvent& event) {
    if (element.getName() != "key") return;
    if (isSet(kPianoOpened)) {
        // The key that opened the piano still goes dark when let go; nothing more registers.
        if (event.phase != "began") keypadTouch(element, event);
        return;
    }
    if (keypadTouch(element, event)) onKeyPress(elementIndex(element));
}

void SaloonPianoScript::onKeyPress(int index) {
    const bool solved = keys_.press(index);
    auto sound = sounds_.find(index);
    if (sound != sounds_.end()) Callbacks::Audio_PlaySound(sound->second);
    if (solved) onCorrectSequence();
}

void SaloonPianoScript::onCorrectSequence() {
    keys_.clear();
    setFlag(kPianoOpened, true);
    // The back button leads to the open piano during the wait too.
    Callbacks::Game_SetPreviousSceneName("saloonPianoOpen");
    Callbacks::Scene_NewTimer(500, [] { Callbacks::Game_ChangeScene("saloonPianoOpen"); });
}

SaloonPianoOpenScript::SaloonPianoOpenScript() { Callbacks::Game_SetPreviousSceneName("saloon"); }

void SaloonPianoOpenScript::onLoad() { Callbacks::Audio_PlaySound("saloonPianoOpen"); }

}  // namespace game
