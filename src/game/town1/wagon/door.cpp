/*
 * Drives a combination lock whose dials keep their position twice: in the element's currentIndex
 * field, which the check reads, and in a game flag, which restores it on the next visit. Loading
 * fills the dial list and settles the positions; a press finds its dial in that list, moves it one
 * step, stores it and compares the whole row with the required sequence. A match sets
 * WagonDoorUnlocked and starts the timer that leads inside.
 */
#include "game/town1/wagon/door.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/scene.h"
#include "game/common/room.h"

namespace game {

using adventure::Callbacks;

namespace {

constexpr double kWagonOpenAfterMs = 500;

std::string wagonDialFlag(size_t k) { return "WagonDoorLock_" + std::to_string(k) + "_CurrentIndex"; }

// The dial's angles, one per position; a dial without a usable list has one position at 0.
std::vector<float> wagonDialRotations(const adventure::Element& dial) {
    std::vector<float> out;
    const json& list = dial.field("rotations");
    if (list.is_array())
        for (const auto& angle : list)
            if (angle.is_number()) out.push_back(angle.get<float>());
    // The list is never empty, so the modulo in onElementPress cannot divide by zero.
    if (out.empty()) out.push_back(0);
    return out;
}

int wagonDialPosition(const adventure::Element& dial) {
    const json& value = dial.field("currentIndex");
    return value.is_number_integer() ? value.get<int>() : 1;
}

void turnWagonDial(adventure::Element& dial, int position) {
    const auto rotations = wagonDialRotations(dial);
    const int count = static_cast<int>(rotations.size());
    // Positions count from 1 and angles from 0, so this check keeps the index position - 1 inside
    // the list.
    if (position < 1 || position > count) position = 1;
    dial.setField("currentIndex", position);
    if (dial.getVisual()) dial.getVisual()->setRotation(rotations[static_cast<size_t>(position - 1)]);
}

}  // namespace

WagonDoorScript::WagonDoorScript() { Callbacks::Game_SetPreviousSceneName("wagon"); }

void WagonDoorScript::onLoad() {
    dials_ = scene->getElements("dial");
    for (size_t i = 0; i < dials_.size(); ++i) {
        auto& dial = *dials_[i];
        const int count = static_cast<int>(wagonDialRotations(dial).size());
        // Flags are numbered from 1: dials_[0] is kept in WagonDoorLock_1_CurrentIndex.
        const json stored = keptRandom(wagonDialFlag(i + 1), [count] { return json(randomInt(1, count)); });
        int position = stored.is_number_integer() ? stored.get<int>() : 1;
        // A stored position the dial cannot show (a changed list, a damaged save) starts it at 1.
        if (position < 1 || position > count) {
            position = 1;
            // The flag is corrected as well, so that it agrees with what the dial shows.
            setFlag(wagonDialFlag(i + 1), position);
        }
        turnWagonDial(dial, position);
    }
}

adventure::PressResult WagonDoorScript::onElementPress(adventure::Element& element) {
    if (isSet("WagonDoorUnlocked")) return handled();
    for (size_t i = 0; i < dials_.size(); ++i) {
        // Dials are matched by address, because the place in the list decides which flag to write.
        if (dials_[i].get() != &element) continue;
        const int count = static_cast<int>(wagonDialRotations(element).size());
        // One step forward with a wrap: with 6 positions, 5 becomes 5 % 6 + 1 = 6, and 6 becomes 6
        // % 6 + 1 = 1.
        const int position = wagonDialPosition(element) % count + 1;
        turnWagonDial(element, position);
        setFlag(wagonDialFlag(i + 1), position);
        Callbacks::Audio_PlaySound("wagonDialClick");
        if (checkCurrentSequence()) onCorrectSequence();
        return handled();
    }
    return {};
}

bool WagonDoorScript::checkCurrentSequence() const {
    // A layout with more or fewer than five dials cannot match, and the loop below stays within
    // both lists.
    if (dials_.size() != requiredSequence_.size()) return false;
    for (size_t i = 0; i < dials_.size(); ++i)
        if (wagonDialPosition(*dials_[i]) != requiredSequence_[i]) return false;
    return true;
}

void WagonDoorScript::onCorrectSequence() {
    // The flag goes first, so a press during the wait can neither turn a dial nor start a second
    // timer.
    setFlag("WagonDoorUnlocked", true);
    Callbacks::Game_SetPreviousSceneName("wagonInside");
    Callbacks::Scene_NewTimer(kWagonOpenAfterMs, [] { Callbacks::Game_ChangeScene("wagonInside"); });
}

}  // namespace game
