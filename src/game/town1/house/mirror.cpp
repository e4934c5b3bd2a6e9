/*
 * Shows the player's reflection by the outfit worn and, for the bear suit, turns the mirror into a
 * way to the rabbit. Loading hides the candidates and shows the first outfit found; activation
 * then starts the dissolve on a timer, or schedules a spoken line and a wink. The dissolve sets
 * BathroomMirrorUnlocked, after which loading and activation go straight to the open mirror while
 * the bear suit is worn. A press either changes to rabbitHole or speaks a random line.
 */
#include "game/town1/house/mirror.h"

#include <string>

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/scene.h"
#include "adventure/utils.h"
#include "game/common/room.h"
#include "game/town1/house/bathroom.h"

namespace game {
namespace {

using adventure::Callbacks;

constexpr const char* kMirrorFilter = "filter.blurWobble";
constexpr const char* kReflections[] = {"Speech_Player_Reflection1", "Speech_Player_Reflection2",
                                        "Speech_Player_Reflection3"};

bool mirrorShadersSupported() { return adventure::Utils::truthy(Callbacks::System_ShadersSupported()); }

}  // namespace

HouseMirrorScript::HouseMirrorScript() { Callbacks::Game_SetPreviousSceneName("houseBathroom"); }

void HouseMirrorScript::showOpenMirror() {
    for (const char* name : {"bear", "back", "frame"}) scene->hideElement(name);
    scene->showElement("rabbit");
}

void HouseMirrorScript::onLoad() {
    // Has to come before the outfits are looked up, so that a player who never changed clothes
    // still has a reflection.
    defaultFlag("WearingSuit", 1);
    for (const char* name :
         {"coat", "duster", "tshirt", "tank", "bear", "wig", "suit", "rabbit", "merchTshirt", "wink"})
        scene->hideElement(name);
    const bool open = isSet("BathroomMirrorUnlocked");
    if (isOne("WearingWig")) {
        scene->showElement("wig");
        if (auto wig = scene->getElement("wig")) wig->toFront();
        // The open mirror no longer draws the wig, in any outfit.
        if (open) scene->hideElement("wig");
    }
    // Only the first outfit worn is reflected.
    const std::pair<const char*, const char*> outfits[] = {{"WearingCoat", "coat"},
                                                           {"WearingDuster", "duster"},
                                                           {"WearingTshirt", "tshirt"},
                                                           {"WearingTankTop", "tank"},
                                                           {"WearingBearSuit", "bear"},
                                                           {"WearingSuit", "suit"},
                                                           {"WearingMerchTshirt", "merchTshirt"}};
    // The order of the table is the order of precedence: with WearingCoat and WearingSuit both 1,
    // the coat is shown and the loop ends before it reaches the suit.
    for (const auto& [flag, element] : outfits) {
        if (!isOne(flag)) continue;
        scene->showElement(element);
        // The wig may have been shown above, but the bear suit is reflected without it.
        if (std::string(element) == "bear") {
            scene->hideElement("rabbit");
            scene->hideElement("wig");
            if (open) showOpenMirror();
        }
        break;
    }
}

void HouseMirrorScript::onActivate() {
    if (isOne("WearingBearSuit")) {
        if (isSet("BathroomMirrorUnlocked")) return showOpenMirror();
        scene->showElement("bear");
        scene->hideElement("rabbit");
        // The closed mirror shows the bear for a second before it starts to dissolve.
        Callbacks::Scene_NewTimer(1000, [this] { dissolve(); });
        return;
    }
    Callbacks::Scene_NewTimer(500, [] { say("Speech_Player_Reflection1", 2000); });
    Callbacks::Scene_NewTimer(5000, [this] { wink(); });
}

// An element that is missing or has no visual is passed over, so dissolve can call this without
// checking first.
void HouseMirrorScript::setFilter(const char* element, bool on) {
    auto e = scene->getElement(element);
    auto visual = e ? e->getVisual() : nullptr;
    if (!visual) return;
    if (on)
        visual->setEffect(kMirrorFilter);
    else
        visual->clearEffect();
}

void HouseMirrorScript::dissolve() {
    scene->showElement("frame");
    // Set as the dissolve starts, not when it ends: a press during the fade already leads to the
    // rabbit hole, and leaving halfway still counts as having opened the mirror.
    setFlag("BathroomMirrorUnlocked", true);
    setFlag("BathroomMirrorHasBeenUnlocked", true);
    // Without high-precision shaders the filter is not registered: the dissolve is a plain fade.
    const bool filtered = mirrorShadersSupported();
    if (filtered) setFilter("rabbit", true), setFilter("bear", true);
    if (auto bear = scene->getElement("bear"); bear && bear->getVisual())
        bear->getVisual()->setScale(1.05f, 1.05f);
    if (auto rabbit = scene->getElement("rabbit")) {
        rabbit->show();
        if (auto visual = rabbit->getVisual()) {
            // The fade waits a second before it starts, so the rabbit is made transparent at once;
            // otherwise it would stand there in full until then.
            visual->setAlpha(0);
            platform::TransitionParams fade;
            fade.values["alpha"] = 1;
            fade.time = 3000;
            fade.delay = 1000;
            Callbacks::Scene_NewTransition(visual, fade);
        }
    }
    // The fade's delay of 1000 and its time of 3000 add up to 4000, so the wobble is taken off
    // just as the rabbit reaches full alpha.
    if (filtered)
        Callbacks::Scene_NewTimer(4000, [this] {
            setFilter("rabbit", false);
            setFilter("bear", false);
        });
}

void HouseMirrorScript::wink() {
    // A single wink a visit.
    if (winked_) return;
    // Set before the wink is shown and never cleared, so a further call returns early for as long
    // as this script lives.
    winked_ = true;
    scene->showElement("wink");
    Callbacks::Audio_PlaySound("openingCutsceneWink");
    Callbacks::Scene_NewTimer(250, [this] { scene->hideElement("wink"); });
}

adventure::PressResult HouseMirrorScript::onElementPress(adventure::Element&) {
    if (houseRabbitWayOpen()) {
        for (const char* name : {"bear", "back", "wig"}) scene->hideElement(name);
        Callbacks::Game_ChangeScene("rabbitHole");
        return handled();
    }
    // randomInt counts both ends, so 1 to 3 less one gives the indexes 0 to 2, one for each line
    // in the table.
    return handled(kReflections[randomInt(1, 3) - 1], 2000);
}

}  // namespace game
