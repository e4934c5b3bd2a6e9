/*
 * Runs the button puzzle on the coffin, with each button's state held in a flag of its own rather
 * than in the script. Loading gives the buttons a random start and draws them; each press flips
 * one flag, redraws that button and compares all the flags with the required pattern. A match
 * marks the coffin as opened and changes the scene after a short delay.
 */
#include "game/town2/church/coffinPuzzle.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/scene.h"
#include "game/common/room.h"

namespace game {

using adventure::Callbacks;

namespace {

constexpr double kCoffinOpensAfterMs = 500;

std::string coffinButtonFlag(int index) { return "CryptPuzzleButton_" + std::to_string(index) + "_Pressed"; }

void showCoffinButton(adventure::Element& button, bool pressed) {
    // A released button is drawn at alpha 0.01, almost invisible, instead of being hidden.
    if (button.getVisual()) button.getVisual()->setAlpha(pressed ? 1.f : 0.01f);
}

}  // namespace

ChurchCoffinPuzzleScript::ChurchCoffinPuzzleScript() {
    Callbacks::Game_SetPreviousSceneName("town2ChurchCrypt");
}

void ChurchCoffinPuzzleScript::onLoad() {
    for (const auto& button : scene->getElements("button")) {
        // A draw above 70 starts the button pressed: 71 gives 1, 70 gives 0.
        const json state = keptRandom(coffinButtonFlag(elementIndex(*button)),
                                      [] { return json(randomInt(1, 100) > 70 ? 1 : 0); });
        showCoffinButton(*button, state == 1);
    }
    // The random start is kept from the first look, even if the game ends right here.
    Callbacks::Game_Save();
}

adventure::PressResult ChurchCoffinPuzzleScript::onElementPress(adventure::Element& element) {
    adventure::PressResult result;
    if (element.getName() == "button") {
        const std::string flag = coffinButtonFlag(elementIndex(element));
        const bool pressed = !isOne(flag);
        setFlag(flag, pressed ? 1 : 0);
        showCoffinButton(element, pressed);
        Callbacks::Audio_PlaySound("hotelPaintingClick");
        result = handled();
    }
    // Any press settles it, so a random start that happens to match opens at the first touch.
    if (checkCurrentSequence()) onCorrectSequence();
    return result;
}

bool ChurchCoffinPuzzleScript::checkCurrentSequence() const {
    // The array counts from 0 and the buttons from 1, so k = 4 compares
    // CryptPuzzleButton_5_Pressed with the first 1 in the pattern.
    for (size_t k = 0; k < requiredSequence_.size(); ++k)
        if (isOne(coffinButtonFlag(static_cast<int>(k) + 1)) != (requiredSequence_[k] == 1)) return false;
    return true;
}

void ChurchCoffinPuzzleScript::onCorrectSequence() {
    Callbacks::Audio_PlaySound("churchCoffinOpen");
    // Set right away and not in the timer, so the coffin counts as opened even before the scene
    // changes.
    setFlag("CryptCoffinOpened", true);
    Callbacks::Game_SetPreviousSceneName("town2ChurchCryptCoffinOpen");
    Callbacks::Scene_NewTimer(kCoffinOpensAfterMs,
                              [] { Callbacks::Game_ChangeScene("town2ChurchCryptCoffinOpen"); });
}

}  // namespace game
