#include "game/cutscenes/opening.h"

#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/scene.h"
#include "adventure/utils.h"
#include "game/common/room.h"
#include "platform/app/runtime.h"
#include "platform/core/files.h"

namespace game {

using adventure::Callbacks;

namespace {

// Every panel but the classroom, which shows at load; the bars and the subtitles stay.
const std::vector<std::string> kOpeningPanels = {
    "teacherMouthO",  "teacherMouthL", "teacherMouthM", "varn1",           "varn1Arm",    "varn2",
    "varn2Mouth",     "varn3",         "varn3Eye",      "varn4",           "rooneyBlack", "rooneyDoor",
    "rooneyDoorOpen", "rooneyKnock1",  "rooneyKnock2",  "rooneyShownNote", "rooneyEyes",  "rooneyShownNote2",
    "rooneyAngry",    "townNote",      "townLight"};

constexpr double kOpeningCoverMs = 250;

void holdOpeningMusicOff() {
    Callbacks::Audio_StopMusicArea("frontend");
    Callbacks::Audio_StopMusicArea("soundtrack");
}

void holdOpeningHudOff() {
    Callbacks::Inventory_Close();
    Callbacks::Hud_Hide();
}

// The street's own picture of the note, over everything for a moment, so that the change of scene
// does not show. It belongs to no scene: an engine timer takes it away and brings the HUD back.
void coverOpeningCut() {
    auto* g = adventure::Game::instance();
    if (!g) return;
    auto& display = g->runtime().display();
    platform::ObjectPtr cover;
    const std::string file = adventure::Utils::text(Callbacks::Scene_GetLayoutDirectory()) + "note.jpg";
    if (display.resolveImage(file, platform::BaseDir::Resource)) {
        cover = display.newImageRect(nullptr, file, 570, 360);
        if (cover) {
            cover->setPosition(g->runtime().content().centerX(), g->runtime().content().centerY());
            Callbacks::Game_AddFloatingDisplayObject(cover);
        }
    } else {
        platform::debugLog("openingCutscene: no cover picture " + file);
    }
    // The HUD comes back only to the street itself: a player who left for the menu in the
    // meantime would otherwise find it over the menu.
    std::weak_ptr<adventure::Scene> arrived = Callbacks::Game_GetCurrentScene();
    g->runtime().timers().performWithDelay(kOpeningCoverMs, [cover, arrived](const platform::TimerEvent&) {
        auto now = Callbacks::Game_GetCurrentScene();
        if (now && now == arrived.lock() && !now->isDestroyed()) Callbacks::Hud_Show();
        if (cover) {
            Callbacks::Game_RemoveFloatingDisplayObject(cover);
            cover->removeSelf();
        }
    });
}

}  // namespace

OpeningCutsceneScript::OpeningCutsceneScript() {
    Callbacks::Game_IsInFrontEnd(false);
    Callbacks::Game_SetPreviousSceneName(nullptr);
}

void OpeningCutsceneScript::onLoad() {
    timeline_ = std::make_unique<Timeline>(*scene, kOpeningPanels);
    holdOpeningMusicOff();
    timeline_->hideAllElements();
    holdOpeningHudOff();
    scene->showElement("teacher");
}

void OpeningCutsceneScript::onActivate() {
    holdOpeningMusicOff();
    holdOpeningHudOff();
    startSequence();
}

void OpeningCutsceneScript::onUpdate(const platform::Event&) {
    // Whatever else starts them, the HUD, the inventory and the music stay off until the end.
    if (sequenceEnded_) return;
    holdOpeningHudOff();
    holdOpeningMusicOff();
}

adventure::PressResult OpeningCutsceneScript::onElementPress(adventure::Element&) {
    // Nothing skips the cutscene.
    return handled();
}

void OpeningCutsceneScript::knockPattern(double t) {
    Timeline& tl = *timeline_;
    tl.playSound("openingCutsceneDoorKnock", t);
    tl.showSection("rooneyKnock2", t);
    for (double knock : {100, 300, 500}) {
        tl.showSection("rooneyKnock1", t + knock);
        tl.hideSection("rooneyKnock1", t + knock + 100);
    }
    tl.hideSection("rooneyKnock2", t + 700);
    tl.hideSection("rooneyKnock2", t + 800);
}

void OpeningCutsceneScript::startSequence() {
    Timeline& tl = *timeline_;
    // The classroom: the teacher asks, the hero raises an arm, answers and winks.
    tl.showSection("teacher", 0);
    tl.showSection("teacherMouthO", 1000);
    tl.showCaption("Cutscene_Opening_Brod1", 1000, 1000);
    tl.playSound("openingCutsceneBrod1", 1000);
    tl.showSection("varn1", 1700);
    tl.showSection("varn1Arm", 3000);
    tl.playSound("openingCutsceneArmRaise", 3000);
    tl.hideSection("varn1Arm", 4000);
    tl.showCaption("Cutscene_Opening_Brod2", 5000, 1000);
    tl.playSound("openingCutsceneBrod2", 5000);
    tl.showSection("varn2", 6000, 500);
    tl.showSection("varn2Mouth", 7000);
    tl.showCaption("Cutscene_Opening_Brod2Response", 7000, 1000);
    tl.playSound("openingCutsceneBrod2Response", 7000);
    tl.hideSection("varn2Mouth", 8000);
    tl.hideSection("teacherMouthO", 8000);
    // The teacher's panel is shown again so that it comes back above the hero's.
    for (const char* hero : {"varn1", "varn1Arm", "varn2"}) tl.hideSection(hero, 8500);
    tl.showSection("teacher", 8500);
    tl.showSection("teacherMouthO", 9000);
    tl.showCaption("Cutscene_Opening_Brod3", 9000, 1000);
    tl.playSound("openingCutsceneBrod3", 9000);
    tl.showSection("varn3", 9500);
    tl.hideSection("teacherMouthO", 10000);
    tl.showSection("varn3Eye", 10500);
    tl.playSound("openingCutsceneWink", 10500);
    tl.hideSection("varn3Eye", 11500);
    tl.hideSection("varn3", 12500);
    tl.showSection("teacher", 12500);
    // One caption key serves four lines, each with its own voice.
    for (auto [time, sound] :
         {std::pair{14000.0, "openingCutsceneBrodwick1"}, {17000.0, "openingCutsceneBrodwick2"}}) {
        tl.showCaption("Cutscene_Opening_Brod4", time, 1000);
        tl.playSound(sound, time);
        tl.showSection("teacherMouthO", time);
        tl.hideSection("teacherMouthO", time + 700);
    }
    tl.showSection("varn3", 19000);
    tl.showCaption("Cutscene_Opening_Brod4", 20000, 1000);
    tl.playSound("openingCutsceneBrodwick3", 20000);
    tl.showSection("varn4", 20000, 500);
    tl.scaleToPointInSection("varn4", {-500, -200}, 5000, 22000);
    tl.showCaption("Cutscene_Opening_Brod4", 23000, 1000);
    tl.playSound("openingCutsceneBrodwick4", 23000);

    // The door: three rounds of knocks, each answered from inside, then the note is shown.
    tl.showSection("rooneyBlack", 27000, 500);
    tl.showSection("rooneyDoor", 28000, 500);
    tl.hideSection("rooneyBlack", 30000);
    for (auto [time, sound] : {std::pair{30000.0, "openingCutsceneRooney1"},
                               {33000.0, "openingCutsceneRooney2"},
                               {36000.0, "openingCutsceneRooney3"}}) {
        knockPattern(time);
        tl.showCaption("Cutscene_Opening_DoorKnock", time + 1000, 1000);
        tl.playSound(sound, time + 1000);
    }
    tl.showSection("rooneyDoorOpen", 39000);
    tl.playSound("openingCutsceneDoorOpen", 39000);
    // Windows shows the reading man in one picture; elsewhere his eyes run along the note.
    if (adventure::Utils::truthy(Callbacks::System_IsWindows())) {
        tl.showSection("rooneyShownNote2", 39500);
    } else {
        tl.showSection("rooneyShownNote", 39500);
        tl.showSection("rooneyEyes", 39500);
        tl.moveElement("rooneyEyes", {-3, 0}, 2500, 40000);
        tl.moveElement("rooneyEyes", {3, 0}, 1, 42500);
        tl.moveElement("rooneyEyes", {-3, 0}, 2500, 43000);
    }
    tl.playSound("genericPaper", 39500);
    tl.showSection("rooneyAngry", 47000);
    tl.playSound("openingCutsceneRooneyAnger", 47000);

    // The note over the town, read aloud while a light flickers.
    tl.showSection("rooneyBlack", 52000, 500);
    tl.showSection("townNote", 54000, 500);
    tl.playSound("openingCutsceneSpeech", 54000);
    tl.showCaption("Cutscene_Opening_Note1", 54000, 1000);
    tl.showSection("townLight", 54000, 500);
    tl.playSound("hotelLightFlickerOff", 54000);
    for (double time : {55000, 57000, 59000}) {
        tl.hideSection("townLight", time);
        tl.playSound("hotelLightFlickerOff", time);
    }
    for (double time : {56000, 58000, 60000}) {
        tl.showSection("townLight", time);
        tl.playSound("hotelLightFlickerOn", time);
    }
    tl.showCaption("Cutscene_Opening_Note2", 55500, 2000);
    tl.showCaption("Cutscene_Opening_Note3", 58000, 2000);
    tl.showCaption("Cutscene_Opening_Note4", 60500, 1500);
    tl.showCaption("Cutscene_Opening_Note5", 62500, 2000);
    tl.showCaption("Cutscene_Opening_Note6", 65500, 2000);
    tl.slideOutCinematicHud(68000, 1000);
    tl.at(69000, [this] { endSequence(); });
}

void OpeningCutsceneScript::endSequence() {
    sequenceEnded_ = true;
    // With restart: the area was held stopped all along, and a plain start would wait for the
    // next scene load to clear that mark.
    Callbacks::Audio_PlayMusicArea("soundtrack", {}, std::nullopt, true);
    scene->hideElement("teacher");
    timeline_->hideAllElements();
    setFlag("OpeningCutsceneJustShown", true);
    // At once, without a cross-fade: the street's picture of the note covers the cut instead. The
    // change destroys this scene; nothing of it is touched afterwards.
    Callbacks::Game_ChangeScene("outsideSaloon", 0.0);
    coverOpeningCut();
}

}  // namespace game
