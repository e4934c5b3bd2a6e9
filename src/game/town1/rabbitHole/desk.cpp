/*
 * Runs the desk's six switches. Their state lives in game flags as "0" or "1", not in the script,
 * and loading and pressing both go through updateSlotVisual to bring the pictures in line with it.
 * A press flips one switch, then compares the whole row with the solution; a match sets the open
 * flag at once and changes scene half a second later.
 */
#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/scene.h"
#include "game/common/room.h"
#include "game/town1/rabbitHole/rabbitHole.h"

namespace game {

using adventure::Callbacks;

namespace {

constexpr int kRabbitDeskSlots = 6;
constexpr double kRabbitDeskOpensAfterMs = 500;
const char* const kRabbitDeskSolution[kRabbitDeskSlots] = {"0", "0", "1", "0", "1", "0"};

std::string rabbitDeskSlotName(int slot) { return "slot" + std::to_string(slot); }
std::string rabbitDeskSlotFlag(int slot) { return "RabbitHoleDesk_" + rabbitDeskSlotName(slot); }

// The desk starts with every switch down: an unset switch reads "0" and is written so.
std::string rabbitDeskSwitch(int slot) {
    const json value = Callbacks::Game_GetFlag(rabbitDeskSlotFlag(slot));
    return value.is_string() ? value.get<std::string>() : "0";
}

}  // namespace

RabbitHoleDeskCodeScript::RabbitHoleDeskCodeScript() { Callbacks::Game_SetPreviousSceneName("rabbitHole"); }

void RabbitHoleDeskCodeScript::onLoad() {
    for (int slot = 1; slot <= kRabbitDeskSlots; ++slot) {
        // The pictures of one switch share its name, so each gets the slot number that the name
        // stands for.
        for (const auto& element : scene->getElements(rabbitDeskSlotName(slot)))
            element->setField("index", slot);
        updateSlotVisual(slot);
    }
}

void RabbitHoleDeskCodeScript::updateSlotVisual(int slot) {
    const std::string state = rabbitDeskSwitch(slot);
    // Writing back what was read turns an unset flag into a stored "0".
    setFlag(rabbitDeskSlotFlag(slot), state);
    for (const auto& element : scene->getElements(rabbitDeskSlotName(slot))) {
        if (element->field("symbol") == json(state))
            element->show();
        else
            element->hide();
    }
}

// Slots count from 1 and the solution from 0, hence slot - 1: the row matches when slots 3 and 5
// read "1" and the other four "0".
bool RabbitHoleDeskCodeScript::checkSequence() const {
    for (int slot = 1; slot <= kRabbitDeskSlots; ++slot)
        if (rabbitDeskSwitch(slot) != kRabbitDeskSolution[slot - 1]) return false;
    return true;
}

void RabbitHoleDeskCodeScript::onCorrectSequence() {
    setFlag("RabbitHoleDeskOpen", true);
    Callbacks::Scene_NewTimer(kRabbitDeskOpensAfterMs,
                              [] { Callbacks::Game_ChangeScene("rabbitHoleDeskOpen"); });
}

adventure::PressResult RabbitHoleDeskCodeScript::onElementPress(adventure::Element& element) {
    if (!element.hasField("symbol")) return {};
    const int slot = elementIndex(element);
    if (slot < 1 || slot > kRabbitDeskSlots) return handled();
    // Flips the switch: "0" becomes "1", and any other string becomes "0".
    setFlag(rabbitDeskSlotFlag(slot), rabbitDeskSwitch(slot) == "0" ? "1" : "0");
    updateSlotVisual(slot);
    if (checkSequence()) onCorrectSequence();
    return handled();
}

RabbitHoleDeskOpenScript::RabbitHoleDeskOpenScript() { Callbacks::Game_SetPreviousSceneName("rabbitHole"); }

}  // namespace game
