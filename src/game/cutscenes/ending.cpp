#include "game/cutscenes/ending.h"

#include <tuple>

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/game.h"
#include "adventure/scene.h"
#include "adventure/utils.h"
#include "game/common/room.h"
#include "platform/app/runtime.h"
#include "platform/core/files.h"
#include "platform/display/group.h"

namespace game {

using adventure::Callbacks;

namespace {

// The panels hidden at load; the note, the bars, the shadow and the prompt stay.
const std::vector<std::string> kEndingPanels = {"rooney", "field", "machine", "1", "2", "3",
                                                "4",      "5",     "6",       "7", "8"};

constexpr float kCreditsWidth = 570, kCreditsHeight = 544;
// The credits start with their top this far above the centre of the screen.
constexpr float kCreditsTopAboveCentre = 75;
constexpr double kCreditsScrollMs = 33000;
// How small the picture grows inside the machine's screen, and how long that takes.
constexpr double kInMachineScale = 0.36;
constexpr double kTwistMs = 15500;
constexpr double kTapPulseMs = 750;

void holdEndingMusicOff() {
    Callbacks::Audio_StopMusicArea("frontend");
    Callbacks::Audio_StopMusicArea("soundtrack");
}

void holdEndingHudOff() {
    Callbacks::Inventory_Close();
    Callbacks::Hud_Hide();
}

}  // namespace

EndingCutsceneScript::EndingCutsceneScript() {
    Callbacks::Game_IsInFrontEnd(false);
    Callbacks::Game_SetPreviousSceneName(nullptr);
}

void EndingCutsceneScript::onLoad() {
    timeline_ = std::make_unique<Timeline>(*scene, kEndingPanels, CinematicLayer{.over = "screenShadow"});
    Callbacks::Game_RemoveAllFloatingDisplayObjects();
    holdEndingMusicOff();
    Callbacks::Audio_PlayMusicArea("endingCutscene");
    timeline_->hideAllElements();
    holdEndingHudOff();
    scene->showElement("1");
    // The bars and the captions start off screen and slide in once the note is up.
    timeline_->tuckCinematicHudAway();
}

void EndingCutsceneScript::onActivate() {
    holdEndingMusicOff();
    holdEndingHudOff();
    startSequence();
    makeCredits();
    timeline_->at(85000, [this] { fadeToBlack(); });
}

void EndingCutsceneScript::makeCredits() {
    auto* g = adventure::Game::instance();
    auto group = scene->getVisual();
    if (!g || !group) return;
    auto& display = g->runtime().display();
    const auto& content = g->runtime().content();
    creditsGroup_ = display.newGroup(group.get());
    creditsGroup_->setPosition(content.centerX(), content.centerY());
    const std::string file = scene->getLayoutDirectory() + "credits.png";
    credits_ = display.newImageRect(creditsGroup_.get(), file, kCreditsWidth, kCreditsHeight);
    if (credits_) {
        credits_->setY(kCreditsHeight / 2 - kCreditsTopAboveCentre);
        credits_->setAlpha(0);
    } else {
        platform::debugLog("endingCutscene: no credits picture " + file);
    }
    // Without the mask the credits still roll, over the whole picture.
    if (auto mask = display.newMask(Callbacks::Game_GetContentDirectory() + "images/masks/credits.png"))
        creditsGroup_->setMask(std::move(mask));
    timeline_->keepUnderBars({credits_, creditsGroup_});
}

void EndingCutsceneScript::onUpdate(const platform::Event&) {
    // To the very end, the waiting included: no HUD, no inventory, no other music.
    holdEndingMusicOff();
    holdEndingHudOff();
    for (const char* name : {"tapAnywhere", "screenShadow"})
        if (auto e = scene->getElement(name)) e->toFront();
}

// Left for the menu while the note is read, the voice would go on over the menu for half a minute.
void EndingCutsceneScript::onPreDestroy() { Callbacks::Audio_Stop("endingCutsceneSpeech"); }

adventure::PressResult EndingCutsceneScript::onElementPress(adventure::Element&) {
    // Nothing skips the ending; once the prompt has shown, any tap ends the game.
    if (!sequenceEnded_) return handled();
    sequenceEnded_ = false;
    Callbacks::Game_Reset();
    Callbacks::Game_ShowMainMenu();
    return handled();
}

void EndingCutsceneScript::startSequence() {
    Timeline& tl = *timeline_;
    // The teacher's note, read aloud; the grateful man's picture comes over it and slowly recedes.
    tl.showSection("note", 0);
    tl.slideInCinematicHud(1000, 1000);
    tl.playSound("endingCutsceneSpeech", 2000);
    tl.showCaption("Cutscene_Ending_Note1", 2500, 1300);
    tl.showCaption("Cutscene_Ending_Note2", 4300, 2000);
    tl.showSection("rooney", 6000, 1000);
    tl.showCaption("Cutscene_Ending_Note3", 6800, 2000);
    tl.zoomOutSection("rooney", 7000, 16000, 0.75, 0.75);
    for (auto [time, key, duration] : {std::tuple{9500.0, "Cutscene_Ending_Note4", 2000.0},
                                       {12000.0, "Cutscene_Ending_Note5", 1000.0},
                                       {13500.0, "Cutscene_Ending_Note6", 1500.0},
                                       {16000.0, "Cutscene_Ending_Note7", 1000.0},
                                       {17500.0, "Cutscene_Ending_Note8", 1500.0},
                                       {19500.0, "Cutscene_Ending_Note9", 1000.0},
                                       {21000.0, "Cutscene_Ending_Note10", 1000.0},
                                       {22200.0, "Cutscene_Ending_Note11", 2000.0}})
        tl.showCaption(key, time, duration);

    // The adventure's moments, one after another over the field, the last one frozen.
    tl.showSection("field", 24000, 500);
    tl.showCaption("Cutscene_Ending_Note12", 24800, 1500);
    for (int panel = 1; panel <= 7; ++panel)
        tl.showSection(std::to_string(panel), 24000 + 1000.0 * panel, 500);
    tl.showCaption("Cutscene_Ending_Note13", 27500, 1000);
    tl.showCaption("Cutscene_Ending_Note14", 29300, 1500);
    // The machine stands there unseen until the credits are nearly done.
    tl.showSection("machine", 32000, 0, true);
    tl.showSection("8", 32000, 500);
    tl.playSound("endingCutsceneFreezeFrame", 32500);
    fadeScreen(36000, 4000);
    tl.at(42000, [this] { showCredits(); });
    tl.slideOutCinematicHud(73500, 1000);
    tl.at(74000, [this] {
        if (auto machine = scene->getElement("machine"); machine && machine->getVisual())
            machine->getVisual()->setAlpha(1);
    });
    tl.at(74500, [this] { doFinalTwist(); });
}

void EndingCutsceneScript::fadeScreen(double delayMs, double timeMs) {
    timeline_->at(delayMs, [this, timeMs] {
        auto shadow = scene->getElement("screenShadow");
        if (!shadow || !shadow->getVisual()) return;
        shadow->getVisual()->setAlpha(0);
        platform::TransitionParams darken;
        darken.values["alpha"] = 0.5;
        darken.time = timeMs;
        scene->newTransition(shadow->getVisual(), std::move(darken));
    });
}

void EndingCutsceneScript::showCredits() {
    timeline_->moveCinematicHudToFront();
    if (!credits_ || !creditsGroup_) return;
    credits_->setAlpha(1);
    platform::TransitionParams roll;
    roll.values["y"] = -creditsGroup_->contentBounds().height() - 100;
    roll.time = kCreditsScrollMs;
    scene->newTransition(credits_, std::move(roll));
}

void EndingCutsceneScript::hideCredits() {
    if (credits_) credits_->setAlpha(0);
}

void EndingCutsceneScript::doFinalTwist() {
    hideCredits();
    for (const char* name : {"machine", "8", "screenShadow"})
        if (auto e = scene->getElement(name)) e->toFront();
    timeline_->moveCinematicHudToFront();
    // The picture shrinks into the machine's screen while the machine comes down to its size.
    for (auto [name, scale] : {std::pair{"machine", 1.0},
                               {"field", kInMachineScale},
                               {"8", kInMachineScale},
                               {"screenShadow", kInMachineScale}}) {
        auto e = scene->getElement(name);
        if (!e || !e->getVisual()) continue;
        platform::TransitionParams zoom;
        zoom.values = {{"xScale", scale}, {"yScale", scale}};
        zoom.delay = 3;
        zoom.time = kTwistMs;
        auto id = scene->newTransition(e->getVisual(), std::move(zoom));
        if (id && (std::string(name) == "8" || std::string(name) == "screenShadow"))
            zoomOfPicture_.push_back(*id);
    }
}

void EndingCutsceneScript::fadeToBlack() {
    Callbacks::Audio_PlaySound("zodiacRecordScratch");
    // The zoom would still be running: left alone it would scale the picture back up after the
    // switch-off, so the switch-off takes the picture and its shadow over.
    for (auto id : zoomOfPicture_) scene->cancelTransition(id);
    zoomOfPicture_.clear();
    auto picture = scene->getElement("8"), shadow = scene->getElement("screenShadow");
    const bool withShadow = shadow && shadow->getVisual();
    for (const auto& e : {picture, shadow}) {
        if (!e || !e->getVisual()) continue;
        const auto& visual = e->getVisual();
        platform::TransitionParams line;
        line.values["yScale"] = 0.003;
        line.time = 125;
        scene->newTransition(visual, std::move(line));
        platform::TransitionParams dot;
        dot.values["xScale"] = 0.001;
        dot.time = 125;
        dot.delay = 250;
        if (e == shadow) {
            dot.onComplete = [this] {
                fadeTapText();
                for (const char* name : {"8", "screenShadow"})
                    if (auto collapsed = scene->getElement(name); collapsed && collapsed->getVisual())
                        collapsed->getVisual()->setYScale(0.001f);
            };
        }
        scene->newTransition(visual, std::move(dot));
    }
    // Without its shadow the picture still switches off, and the prompt still comes.
    if (!withShadow) timeline_->at(375, [this] { fadeTapText(); });
}

void EndingCutsceneScript::fadeTapText() {
    timeline_->at(1000, [this] {
        if (!scene->getElement("tapAnywhere")) {
            // Nothing to wait for: the tap that ends the game is taken at once.
            platform::debugLog("endingCutscene: no tapAnywhere prompt");
            sequenceEnded_ = true;
            return;
        }
        scene->fadeElement("tapAnywhere", 1, kTapPulseMs, [this] {
            sequenceEnded_ = true;
            pulseTapText(0.3);
        });
    });
}

void EndingCutsceneScript::pulseTapText(double alpha) {
    scene->fadeElement("tapAnywhere", alpha, kTapPulseMs,
                       [this, alpha] { pulseTapText(alpha < 1 ? 1.0 : 0.3); });
}

}  // namespace game
