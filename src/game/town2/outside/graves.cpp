/*
 * Takes the third grave from dug to planted to bearing berries, recording each stage in a flag
 * from which loading rebuilds the picture. Planting starts a glow in which a timer and chained
 * fades call one another until the pulse count ends the chain and the berries appear. The glow
 * itself is only show: the flag for the berries is already set when it begins.
 */
#include "game/town2/outside/graves.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/scene.h"
#include "adventure/utils.h"
#include "game/common/room.h"

namespace game {

using adventure::Callbacks;

namespace {

// Counted from planting, the pulses start at about 500 ms and 2500 ms, each fading in and out for
// 1000 ms, and the berries appear at about 4500 ms.
constexpr double kGlowFirstPulseMs = 500, kGlowHalfPulseMs = 1000;
// Two pulses; the third count grows the berries.
constexpr int kGlowCountAtHarvest = 3;

// Picking the berries does not clear BerriesGrown, so the pick-up has to be checked as well.
bool gravesShowBerries() { return isSet("BerriesGrown") && !everPickedUp("berries"); }

}  // namespace

Town2GravesScript::Town2GravesScript() { Callbacks::Game_SetPreviousSceneName("town2OutsideChurchSteps"); }

void Town2GravesScript::onLoad() {
    scene->hideElement("hole");
    if (isSet("GraveDug")) scene->showElement("hole");
    scene->hideElement("bush");
    if (isSet("ShrubPlanted")) scene->showElement("bush");
    scene->hideElement("berries");
    if (gravesShowBerries()) scene->showElement("berries");
    // A glow that was cut short is not resumed; the berries are simply there.
    scene->hideElement("glowingBush");
}

std::optional<adventure::ItemUseAnswer> Town2GravesScript::onItemUse(adventure::Element& element,
                                                                     const adventure::HeldItem& item) {
    const std::string name = element.getName();
    if ((name == "grave1" || name == "grave2") && item.id == "spadeCard")
        return refuse("Speech_Player_NotDiggingGrave");
    // The hole and the bush count as the grave too, so an item dropped on either is treated as if
    // dropped on grave3.
    const bool theDugGrave = name == "grave3" || name == "hole" || name == "bush";
    if (theDugGrave && item.id == "spadeCard") {
        scene->showElement("hole");
        setFlag("GraveDug", true);
        Callbacks::Inventory_RemoveItem("spadeCard");
        Callbacks::Audio_PlaySound("graveyardDigHole");
        return adventure::ItemUseAnswer::used();
    }
    if (theDugGrave && item.id == "shrub") {
        // Refusing before anything is changed leaves the shrub in the inventory for a later try.
        if (!isSet("GraveDug")) return refuse("Speech_Player_HaveToDigGrave");
        scene->showElement("bush");
        setFlag("ShrubPlanted", true);
        startBushGlowing();
        Callbacks::Inventory_RemoveItem("shrub");
        Callbacks::Audio_PlaySound("graveyardPlantShrub");
        return adventure::ItemUseAnswer::used();
    }
    return adventure::ItemUseAnswer::nothing();
}

// The flag is set before the glow has run, so leaving the graves in the middle of it loses nothing.
void Town2GravesScript::startBushGlowing() {
    setFlag("BerriesGrown", true);
    if (auto glow = scene->getElement("glowingBush")) {
        glow->show();
        // Shown but fully transparent, so the first fade has something to bring up from 0.
        if (glow->getVisual()) glow->getVisual()->setAlpha(0);
    }
    pulses_ = 0;
    scene->newTimer(kGlowFirstPulseMs, [this](const platform::TimerEvent&) { pulse(); });
}

void Town2GravesScript::pulse() {
    // The count goes up before the test: calls 1 and 2 glow, and call 3 grows the berries without
    // another glow.
    if (++pulses_ >= kGlowCountAtHarvest) {
        growBerries();
        return;
    }
    Callbacks::Audio_PlaySound("graveyardShrubGlow");
    // Each fade starts the next step only when it completes, so pulses cannot overlap.
    scene->fadeElement("glowingBush", 1, kGlowHalfPulseMs, [this] {
        scene->fadeElement("glowingBush", 0, kGlowHalfPulseMs, [this] { pulse(); });
    });
}

void Town2GravesScript::growBerries() {
    Callbacks::Game_FlashCurrentScene();
    scene->showElement("berries");
    setFlag("BerriesGrown", true);
    Callbacks::Audio_PlaySound("alleyCanteenPlug");
}

}  // namespace game
