/*
 * Runs a lock whose state lives in flags: one per stick, one for the inserted key and one for the
 * opened safe. The pictures follow the flags, so a flip writes the flag first, then places the
 * stick and tests the pattern. Turning the key tests the pattern again, and success marks the safe
 * open before a timer changes the scene.
 */
#include "game/town1/bank/safe.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/heldItem.h"
#include "adventure/scene.h"
#include "game/common/room.h"

namespace game {

using adventure::Callbacks;

namespace {

constexpr int kBankSticks = 9;
constexpr double kBankSafeOpenAfterMs = 500;

std::string bankStickFlag(int k) { return "BankSafeStick_" + std::to_string(k) + "_Pressed"; }

// Anything but a number equal to 1 reads as 0, so a missing or odd value counts as a stick that is
// down.
int bankStickState(int k) {
    const json value = getFlag(bankStickFlag(k));
    return value.is_number() && value.get<double>() == 1 ? 1 : 0;
}

std::shared_ptr<adventure::Element> bankIndexed(adventure::Scene& scene, const std::string& name, int k) {
    for (const auto& element : scene.getElements(name))
        if (element && elementIndex(*element) == k) return element;
    return nullptr;
}

}  // namespace

BankSafeScript::BankSafeScript() { Callbacks::Game_SetPreviousSceneName("bank"); }

void BankSafeScript::onLoad() {
    for (int k = 1; k <= kBankSticks; ++k) {
        // A 0 found in the flag is a state of its own, not an unset flag.
        keptRandom(bankStickFlag(k), [] { return json(randomInt(1, 100) > 50 ? 1 : 0); });
        placeStick(k);
    }
    // The key starts hidden and comes back if it was inserted on an earlier visit; by then it has
    // left the inventory.
    scene->hideElement("key");
    if (isSet("BankSafeKeyInserted")) scene->showElement("key");
}

void BankSafeScript::placeStick(int k) {
    auto stick = bankIndexed(*scene, "stick", k);
    auto hole = bankIndexed(*scene, "hole", k);
    auto sv = stick ? stick->getVisual() : nullptr;
    auto hv = hole ? hole->getVisual() : nullptr;
    if (!sv || !hv) return;
    // Half the difference in height is the stick's shift from the hole's y. A hole 100 high with a
    // stick of 40 gives 30: at y 200 the stick goes to 170 for up and 230 for down.
    const float half = hv->height() / 2 - sv->height() / 2;
    sv->setY(bankStickState(k) == 1 ? hv->y() - half : hv->y() + half);
}

void BankSafeScript::flip(int k) {
    setFlag(bankStickFlag(k), bankStickState(k) == 1 ? 0 : 1);
    placeStick(k);
    Callbacks::Audio_PlaySound("bankSafeLever");
    test();
}

bool BankSafeScript::test() {
    // The pattern asks for sticks 2, 4, 6, 8 and 9 up and the rest down.
    bool match = true;
    for (int k = 1; k <= kBankSticks; ++k)
        if (bankStickState(k) != requiredSequence_[static_cast<size_t>(k - 1)]) match = false;
    // Written on a mismatch too, so flipping a stick out of the right pattern takes the mark back.
    setFlag("BankSafeCodeEnteredCorrectly", match);
    if (match) Callbacks::Audio_PlaySound("bankSafeCorrectSequence");
    return match;
}

void BankSafeScript::pressKey() {
    const bool match = test();
    if (!isSet("BankSafeKeyInserted")) return;
    if (!match) {
        Callbacks::Audio_PlaySound("bankSafeKeyWontTurn");
        say("Speech_Player_KeyWontTurn", 2000);
        return;
    }
    if (auto key = scene->getElement("key"); key && key->getVisual()) key->getVisual()->setRotation(90);
    Callbacks::Audio_PlaySound("bankSafeKeyTurn");
    // Set before the timer, so the safe stays open even if the player leaves within the half
    // second, and further presses here do nothing.
    setFlag("BankSafeOpened", true);
    Callbacks::Scene_NewTimer(kBankSafeOpenAfterMs, [] { Callbacks::Game_ChangeScene("bankSafeOpen"); });
}

adventure::PressResult BankSafeScript::onElementPress(adventure::Element& element) {
    if (isSet("BankSafeOpened")) return handled();
    const std::string name = element.getName();
    if (name == "stick" || name == "hole") {
        // A stick and its hole share a number, so pressing either flips the same stick. A number
        // outside 1 to 9 is swallowed without a flip.
        const int k = elementIndex(element);
        if (k >= 1 && k <= kBankSticks) flip(k);
        return handled();
    }
    if (name == "key") {
        pressKey();
        return handled();
    }
    return {};
}

std::optional<adventure::ItemUseAnswer> BankSafeScript::onItemUse(adventure::Element& element,
                                                                  const adventure::HeldItem& item) {
    if (item.id == "safeKey" && element.getName() == "keyHole" && !isSet("BankSafeOpened")) {
        Callbacks::Inventory_RemoveItem("safeKey");
        setFlag("BankSafeKeyInserted", true);
        scene->showElement("key");
        return adventure::ItemUseAnswer::used();
    }
    return adventure::ItemUseAnswer::nothing();
}

}  // namespace game
