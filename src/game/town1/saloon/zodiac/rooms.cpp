/*
 * Runs the club's closet, open guitar case and two locks, with the base class looking after the
 * music and the way back. Lock progress lives in the game's flags rather than in the scripts, so a
 * half-solved lock is found as it was left. A press or a key first writes its flag, then updates
 * the picture, then has the whole lock tested. A solved lock sets its unlocked flag at once and
 * changes scene half a second later through a scene timer.
 */
#include "game/town1/saloon/zodiac/rooms.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/scene.h"
#include "adventure/utils.h"
#include "game/common/room.h"
#include "game/town1/saloon/zodiac/music.h"

namespace game {

using adventure::Callbacks;

namespace {

constexpr double kZodiacLockOpensAfterMs = 500;
constexpr int kZodiacDoorSlots = 8;
constexpr int kZodiacGuitarKeys = 3;

std::string zodiacSlotName(int slot) { return "slot" + std::to_string(slot); }
std::string zodiacSlotFlag(int slot) { return "SaloonZodiacDoor_" + zodiacSlotName(slot); }
std::string zodiacKeyFlag(int key) { return "GuitarKey" + std::to_string(key) + "Placed"; }

// The numeral a slot shows; unset, drawn once and kept for the rest of the game.
std::string zodiacSlotNumeral(int slot) {
    // A draw of 32 gives i, 33 gives v and 66 gives x.
    const json value = keptRandom(zodiacSlotFlag(slot), [] {
        const int r = randomInt(1, 100);
        return json(r < 33 ? "i" : r < 66 ? "v" : "x");
    });
    // A flag holding something other than a string counts as i.
    return value.is_string() ? value.get<std::string>() : "i";
}

std::string zodiacNextNumeral(const std::string& numeral) {
    if (numeral == "i") return "v";
    if (numeral == "v") return "x";
    return "i";
}

}  // namespace

SaloonZodiacSideScript::SaloonZodiacSideScript() { Callbacks::Game_SetPreviousSceneName("saloonZodiac"); }

void SaloonZodiacSideScript::onLoad() {
    // False, so walking into a side room does not ask for a scratched record to be started again.
    startZodiacMusic(false);
    // The stagehands' tools lie in the closet and the guitar case until the player takes them.
    for (const char* tool : {"crowbar", "hammer"})
        if (scene->getElement(tool) && everPickedUp(tool)) scene->hideElement(tool);
}

void SaloonZodiacSideScript::onUpdate(const platform::Event&) { keepSoundtrackSilent(); }

void SaloonZodiacDoorLockScript::onLoad() {
    // The base's loading has to be called by hand, or the lock room would open without starting
    // the record.
    SaloonZodiacSideScript::onLoad();
    for (int slot = 1; slot <= kZodiacDoorSlots; ++slot) {
        // Several elements may share a slot's name, one picture per symbol; the index stored here
        // lets a press be traced back to its slot.
        for (const auto& element : scene->getElements(zodiacSlotName(slot))) element->setField("index", slot);
        updateSlotVisual(slot);
    }
}

void SaloonZodiacDoorLockScript::updateSlotVisual(int slot) {
    const std::string numeral = zodiacSlotNumeral(slot);
    // Written back even on load, because checkSequence reads the flags directly and needs a
    // numeral in each of them.
    setFlag(zodiacSlotFlag(slot), numeral);
    for (const auto& element : scene->getElements(zodiacSlotName(slot))) {
        if (element->field("symbol") == json(numeral))
            element->show();
        else
            element->hide();
    }
}

bool SaloonZodiacDoorLockScript::checkSequence() const {
    // Slots count from 1 and the array from 0, so slot 2 is compared with entry 1, "x".
    for (int slot = 1; slot <= kZodiacDoorSlots; ++slot)
        if (getFlag(zodiacSlotFlag(slot)) != json(requiredSequence_[static_cast<size_t>(slot - 1)]))
            return false;
    return true;
}

void SaloonZodiacDoorLockScript::onCorrectSequence() {
    // Only the scene change waits for the timer, so leaving during the wait keeps the door
    // unlocked.
    setFlag("SaloonZodiacDoorUnlocked", true);
    Callbacks::Scene_NewTimer(kZodiacLockOpensAfterMs,
                              [] { Callbacks::Game_ChangeScene("saloonZodiacCloset"); });
}

adventure::PressResult SaloonZodiacDoorLockScript::onElementPress(adventure::Element& element) {
    if (!element.hasField("symbol")) return {};
    const int slot = elementIndex(element);
    if (slot < 1 || slot > kZodiacDoorSlots) return handled();
    // The door stays unlocked, so a turn during the wait for the closet changes nothing that
    // matters; the lock goes on taking presses as the door's mechanism would.
    setFlag(zodiacSlotFlag(slot), zodiacNextNumeral(zodiacSlotNumeral(slot)));
    updateSlotVisual(slot);
    if (checkSequence()) onCorrectSequence();
    Callbacks::Audio_PlaySound("shopBoxTap");
    return handled();
}

void SaloonZodiacGuitarCaseLockScript::onLoad() {
    SaloonZodiacSideScript::onLoad();
    // Keys placed on an earlier visit stay in view; the others are hidden until onItemUse shows
    // them.
    for (int key = 1; key <= kZodiacGuitarKeys; ++key)
        if (!isSet(zodiacKeyFlag(key))) scene->hideElement("key" + std::to_string(key));
}

std::optional<adventure::ItemUseAnswer> SaloonZodiacGuitarCaseLockScript::onItemUse(
    adventure::Element&, const adventure::HeldItem& item) {
    // The item's id alone picks the key, so it does not matter which element it was used on.
    for (int key = 1; key <= kZodiacGuitarKeys; ++key) {
        if (item.id != "guitarKey" + std::to_string(key)) continue;
        // The flag comes before the check because checkKeys counts flags: with keys 1 and 3
        // placed, using key 2 completes the set.
        setFlag(zodiacKeyFlag(key), true);
        Callbacks::Inventory_RemoveItem(item.id);
        scene->showElement("key" + std::to_string(key));
        if (checkKeys()) onAllKeysInserted();
        return adventure::ItemUseAnswer::used();
    }
    // Anything else simply does not fit: taken back without a word.
    return adventure::ItemUseAnswer::nothing();
}

bool SaloonZodiacGuitarCaseLockScript::checkKeys() const {
    for (int key = 1; key <= kZodiacGuitarKeys; ++key)
        if (!isSet(zodiacKeyFlag(key))) return false;
    return true;
}

void SaloonZodiacGuitarCaseLockScript::onAllKeysInserted() {
    setFlag("ZodiacGuitarCaseUnlocked", true);
    Callbacks::Scene_NewTimer(kZodiacLockOpensAfterMs,
                              [] { Callbacks::Game_ChangeScene("saloonZodiacGuitarCaseOpen"); });
}

}  // namespace game
