/*
 * Runs the town hall's rooms from game flags, so that what was done on one visit shows on the
 * next. In the box puzzle each bar's direction has its own flag: loading draws or restores it, a
 * press negates it, and the check after the press reads the flags, not the visuals. The right
 * pattern sets TownHallBoxOpened, which makes the hall lead straight to the open box from then on.
 */
#include "game/town1/townHall/townHall.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/scene.h"
#include "adventure/utils.h"
#include "game/common/room.h"

namespace game {

using adventure::Callbacks;

namespace {

constexpr int kTownHallBars = 8;
constexpr double kTownHallOpenAfterMs = 500;

std::string townHallBarFlag(int n) { return "TownHallBox_Bar" + std::to_string(n) + "_YScale"; }

// Anything but a negative number reads as 1, so an unset or damaged flag counts as an upright bar.
int townHallBarScale(int n) {
    const json value = getFlag(townHallBarFlag(n));
    return value.is_number() && value.get<double>() < 0 ? -1 : 1;
}

// Asks about any earlier pickup, not about what is held now, so a pun that was used up does not
// return to the board.
bool townHallPunEverTorn() { return everPickedUp("tearablePun"); }

}  // namespace

TownHallScript::TownHallScript() { Callbacks::Game_SetPreviousSceneName("outsideTownHall"); }

adventure::PressResult TownHallScript::onElementPress(adventure::Element& element) {
    if (element.getName() != "box") return {};
    if (isSet("TownHallBoxOpened"))
        Callbacks::Game_ChangeScene("townHallBoxOpen");
    else
        Callbacks::Game_ChangeScene("townHallBox");
    return handled();
}

TownHallBoardScript::TownHallBoardScript() { Callbacks::Game_SetPreviousSceneName("townHall"); }

void TownHallBoardScript::onLoad() {
    if (townHallPunEverTorn()) scene->hideElement("pun");
}

adventure::PressResult TownHallBoardScript::onElementPress(adventure::Element& element) {
    if (element.getName() != "punStrips") return {};
    if (townHallPunEverTorn()) return handled("Speech_Player_HadEnoughPuns", 2000);
    Callbacks::Inventory_AddItem("tearablePun");
    scene->hideElement("pun");
    return handled();
}

TownHallBoxScript::TownHallBoxScript() { Callbacks::Game_SetPreviousSceneName("townHall"); }

void TownHallBoxScript::onLoad() {
    bars_ = scene->getElements("bar");
    for (const auto& bar : bars_) {
        // A null entry gets number 0 and drops out at the range check below.
        const int n = bar ? elementIndex(*bar) : 0;
        if (n < 1 || n > kTownHallBars) continue;
        // A draw of 51 to 100 gives 1 and 1 to 50 gives -1, an even chance for each bar.
        const json scale =
            keptRandom(townHallBarFlag(n), [] { return json(randomInt(1, 100) > 50 ? 1 : -1); });
        if (bar->getVisual())
            bar->getVisual()->setYScale(scale.is_number() && scale.get<double>() < 0 ? -1.f : 1.f);
    }
}

adventure::PressResult TownHallBoxScript::onElementPress(adventure::Element& element) {
    // Once solved, presses are swallowed, so no bar can turn back in the half second before the
    // scene changes.
    if (isSet("TownHallBoxOpened")) return handled();
    if (element.getName() != "bar") return {};
    flipBar(element);
    return handled();
}

void TownHallBoxScript::flipBar(adventure::Element& bar) {
    const int n = elementIndex(bar);
    if (n < 1 || n > kTownHallBars) return;
    const int scale = -townHallBarScale(n);
    if (bar.getVisual()) bar.getVisual()->setYScale(static_cast<float>(scale));
    // The flag has to be written before the check, which reads flags; otherwise the last right
    // flip would go unnoticed.
    setFlag(townHallBarFlag(n), scale);
    if (checkCurrentSequence()) onCorrectSequence();
    Callbacks::Audio_PlaySound("townHallDialClick");
}

bool TownHallBoxScript::checkCurrentSequence() const {
    // Bar n is held against entry n - 1: bar 3 must read -1, the value of requiredScales_[2].
    for (int n = 1; n <= kTownHallBars; ++n)
        if (townHallBarScale(n) != requiredScales_[static_cast<size_t>(n - 1)]) return false;
    return true;
}

void TownHallBoxScript::onCorrectSequence() {
    // Set before the timer starts, so the solved state holds even if the scene is left before the
    // timer fires.
    setFlag("TownHallBoxOpened", true);
    Callbacks::Game_SetPreviousSceneName("townHallBoxOpen");
    Callbacks::Scene_NewTimer(kTownHallOpenAfterMs, [] { Callbacks::Game_ChangeScene("townHallBoxOpen"); });
}

TownHallBoxOpenScript::TownHallBoxOpenScript() { Callbacks::Game_SetPreviousSceneName("townHall"); }

void TownHallBoxOpenScript::onLoad() {
    Callbacks::Audio_PlaySound("townHallHatchOpen");
    // The key stays gone after its first pickup, even when it is no longer held.
    if (everPickedUp("safeKey")) scene->hideElement("safeKey");
}

TownHallWayBackScript::TownHallWayBackScript(const std::string& previousScene) {
    Callbacks::Game_SetPreviousSceneName(previousScene);
}

}  // namespace game
