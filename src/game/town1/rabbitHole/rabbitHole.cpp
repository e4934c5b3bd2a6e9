/*
 * Chooses a wall text by the number of arcade rides and fades it in. onLoad must set textIndex_
 * first, since the timer started in onActivate leads to doText, which fades the text of that
 * stage, and a press on the wall speaks the line of the same stage. The arcade script raises the
 * ride count, which this room reads the next time it loads.
 */
#include "game/town1/rabbitHole/rabbitHole.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/scene.h"
#include "adventure/utils.h"
#include "game/common/room.h"

namespace game {

using adventure::Callbacks;

namespace {

constexpr int kRabbitHoleStages = 5;
constexpr double kRabbitHoleTextDelayMs = 1000;
constexpr double kRabbitHoleTextFadeMs = 1000;
constexpr double kRabbitHoleFirstLineMs = 3000;
constexpr double kRabbitHoleWallLineMs = 2000;

std::string rabbitHoleText(int stage) { return "text" + std::to_string(stage); }

// What the wall says at each stage.
const char* const kRabbitHoleWallLines[kRabbitHoleStages] = {
    "Description_RabbitHole_Wall1", "Description_RabbitHole_Wall2", "Description_RabbitHole_Wall3",
    "Description_RabbitHole_Wall4", "Description_RabbitHole_Wall5"};

// An element that is missing or has no visual is passed over, so a layout need not hold all five
// texts.
void setRabbitHoleAlpha(adventure::Scene& scene, const std::string& name, float alpha) {
    if (auto element = scene.getElement(name); element && element->getVisual())
        element->getVisual()->setAlpha(alpha);
}

}  // namespace

RabbitHoleScript::RabbitHoleScript() { Callbacks::Game_SetPreviousSceneName("houseBathroomMirror"); }

void RabbitHoleScript::onLoad() {
    // Before the first ride the first stage; one stage on per ride, the last from the fourth on.
    const json rides = getFlag("ArcadeMachineTravelCount");
    // Two rides give stage 3, three give stage 4 and four give stage 5, so textIndex_ stays within
    // 1 to 5.
    if (rides.is_null())
        textIndex_ = 1;
    else if (rides == json(1) || rides == json(2) || rides == json(3))
        textIndex_ = rides.get<int>() + 1;
    else
        textIndex_ = kRabbitHoleStages;
    if (textIndex_ == kRabbitHoleStages) setFlag("ArcadeTravelComplete", true);
    hideLaterTexts();
}

void RabbitHoleScript::hideLaterTexts() {
    // Starts at 2: the first text keeps the alpha its layout gives it.
    for (int stage = 2; stage <= kRabbitHoleStages; ++stage)
        setRabbitHoleAlpha(*scene, rabbitHoleText(stage), 0.f);
}

void RabbitHoleScript::onActivate() {
    // The flag lets the opening line through once; it is the first wall line whatever the stage.
    if (!isSet("RabbitHoleQuestionSeen")) {
        setFlag("RabbitHoleQuestionSeen", true);
        say(kRabbitHoleWallLines[0], kRabbitHoleFirstLineMs);
    }
    Callbacks::Scene_NewTimer(kRabbitHoleTextDelayMs, [this] { doText(); });
}

void RabbitHoleScript::doText() {
    hideLaterTexts();
    const std::string name = rabbitHoleText(textIndex_);
    if (!scene->getElement(name)) return;
    // Copied, like the name, so that the completion marks the text that was faded.
    const int stage = textIndex_;
    scene->fadeElement(name, 1.0, kRabbitHoleTextFadeMs, [this, name, stage] {
        setRabbitHoleAlpha(*scene, name, 1.f);
        // Set on completion of the fade, not at its start.
        setFlag("RabbitHoleText" + std::to_string(stage) + "Seen", true);
    });
}

adventure::PressResult RabbitHoleScript::onElementPress(adventure::Element& element) {
    const std::string name = element.getName();
    if (name == "desk") {
        if (isSet("RabbitHoleDeskOpen"))
            Callbacks::Game_ChangeScene("rabbitHoleDeskOpen");
        else
            Callbacks::Game_ChangeScene("rabbitHoleDeskCode");
        return handled();
    }
    // Stages count from 1 and the array from 0: stage 5 reads entry 4, the last.
    if (name == "wall") return handled(kRabbitHoleWallLines[textIndex_ - 1], kRabbitHoleWallLineMs);
    return {};
}

void RabbitHoleScript::onPreDestroy() { hideLaterTexts(); }

RabbitHoleArcadeScript::RabbitHoleArcadeScript() { Callbacks::Game_SetPreviousSceneName("rabbitHole"); }

adventure::PressResult RabbitHoleArcadeScript::onElementPress(adventure::Element&) {
    const json rides = getFlag("ArcadeMachineTravelCount");
    // A count that is missing or not a number is taken as 0, so the first ride stores 1 and the
    // wall then shows stage 2.
    setFlag("ArcadeMachineTravelCount", (rides.is_number() ? rides.get<int>() : 0) + 1);
    // The machine rides back up to the house.
    Callbacks::Game_ChangeScene("houseBathroom");
    setFlag("HasTravelledThroughTheArcadeMachine", true);
    return handled();
}

}  // namespace game
