/*
 * Runs the main menu: it fits the buttons to the platform and the saved state, then turns presses
 * into screen changes, links or the start of play. onLoad settles what is visible, and onActivate
 * adds the rating countdown and the advert check. onElementPress sends names found in screenFor
 * straight to go() and handles the rest one by one. Exiting takes two stages: askToExit blocks
 * input and listens for an answer, and the confirm and cancel handlers both undo that state.
 */
#include "adventure/scenes/frontend/mainMenu/scene.h"

#include "adventure/callbacks.h"
#include "adventure/elements/button.h"
#include "adventure/elements/element.h"
#include "adventure/game.h"
#include "adventure/scene.h"
#include "adventure/scenes/frontend/common/advertCheck.h"
#include "adventure/scenes/frontend/common/links.h"
#include "adventure/scenes/frontend/common/ratingChain.h"
#include "adventure/utils.h"

namespace adventure {

using nlohmann::json;
using namespace frontend;

namespace {

constexpr const char* kExitPopup = "exitGamePopup";

bool isDesktop() { return Utils::truthy(Callbacks::System_IsDesktop()); }

// Every screen the menu leads to by a button of the same meaning.
const char* screenFor(const std::string& element) {
    if (element == "loadGame") return "saveSelection";
    if (element == "credits") return "credits";
    if (element == "options") return "options";
    if (element == "settings") return "settings";
    if (element == "otherGames") return "otherGames";
    if (element == "newsletter") return "signup";
    return nullptr;
}

// The two named stores rule the button out before the platform is looked at. Otherwise Android,
// Windows and any desktop that is not macOS get it; iOS and macOS do not.
bool exitIsOffered() {
    const std::string store = Utils::text(Callbacks::System_GetAppStore());
    if (store == "ouya" || store == "gameStick") return false;
    // A desktop other than macOS quits from its own menu, as Windows does.
    const bool desktopExit = isDesktop() && !Utils::truthy(Callbacks::System_IsOSX());
    return Utils::text(Callbacks::System_GetPlatformName()) == "Android" ||
           Utils::truthy(Callbacks::System_IsWindows()) || desktopExit;
}

}  // namespace

MainMenuScript::MainMenuScript() : Screen("mainMenu") {
    Callbacks::Audio_PlayMusicArea("frontend");
    Callbacks::Audio_StopAllSoundAreas();
}

void MainMenuScript::onLoad() {
    if (!scene) return;
    // The simulator is exempted here, but onActivate hides the button on a desktop without that
    // exemption.
    if (isDesktop() && !Utils::truthy(Callbacks::System_IsSimulator())) scene->hideElement("rateGame");
    showPlayOrResume();
    showSaveImage();
    scene->hideElement("exitGame");
    if (exitIsOffered()) scene->showElement("exitGame");
    Callbacks::Audio_PlaySoundArea("global");
}

// Shows one of the two buttons at most. Resume needs both a scene to return to and a "resume"
// element in the layout; in the other cases "play" is shown.
void MainMenuScript::showPlayOrResume() {
    scene->hideElement("play");
    scene->hideElement("resume");
    const bool hasResume = scene->getElement("resume") != nullptr;
    if (!Callbacks::Game_GetSceneToLoadOnResume().is_string()) {
        scene->showElement("play");
        // A layout without "resume" uses "play" for both purposes, so its label is set explicitly
        // when there is nothing to resume. The key itself is the fallback text.
        if (!hasResume) {
            if (auto* button = dynamic_cast<Button*>(scene->getElement("play").get()))
                button->setLabel(
                    Utils::text(Callbacks::Language_GetString("FrontEnd_PlayButton"), "FrontEnd_PlayButton"));
        }
    } else if (hasResume) {
        scene->showElement("resume");
    } else {
        scene->showElement("play");
    }
}

void MainMenuScript::showSaveImage() {
    auto holder = scene->getElement("saveImage");
    auto* group = holder ? dynamic_cast<platform::Group*>(holder->getVisual().get()) : nullptr;
    Game* game = Game::instance();
    if (!group || !game) return;
    const json index = Callbacks::Game_GetSaveSlotIndex();
    if (!index.is_number_integer()) return;
    // Slot 2, for example, gives "photos/2/full/saveImage.jpg" in the documents directory. A slot
    // without a picture leaves the holder empty.
    const std::string path = "photos/" + std::to_string(index.get<int>()) + "/full/saveImage.jpg";
    if (!game->files().exists(path, platform::BaseDir::Documents)) return;
    auto& runtime = game->runtime();
    auto image =
        runtime.display().newImageRect(group, path, runtime.content().contentWidth(),
                                       runtime.content().contentHeight(), platform::BaseDir::Documents);
    if (!image) return;
    // The group's own offset is undone, so the picture fills the content whatever the layout says.
    image->setPosition(runtime.content().centerX() - group->x(), runtime.content().centerY() - group->y());
}

void MainMenuScript::onActivate() {
    Screen::onActivate();
    if (scene && isDesktop()) scene->hideElement("rateGame");
    if (scene) {
        frontend::rating::countDown(*scene);
        frontend::checkForAdvert(*scene);
    }
}

PressResult MainMenuScript::onElementPress(Element& element) {
    const std::string name = element.getName();
    // Returned for every name handled below, even if the action itself had no effect, such as
    // hints being disabled; an unknown name gets the empty result instead.
    const PressResult taken{true, std::nullopt};
    if (name == "play" || name == "resume") {
        startPlay();
    } else if (const char* screen = screenFor(name)) {
        go(screen);
    } else if (name == "hints") {
        if (!Utils::truthy(Callbacks::Game_IsHintAccessDisabled())) go("hints");
    } else if (name == "moreGames") {
        Callbacks::System_ShowOtherGames();
    } else if (name == "rateGame") {
        Callbacks::System_RequestAppRating();
    } else if (name == "twitter") {
        links::openTwitter();
    } else if (name == "facebook") {
        links::openFacebook();
    } else if (name == "game") {
        openOtherGame(element);
    } else if (name == "web") {
        const json& link = element.field("link");
        if (link.is_string()) Callbacks::System_OpenUrl(link.get<std::string>());
    } else if (name == "exitGame") {
        askToExit();
    } else {
        return {};
    }
    return taken;
}

void MainMenuScript::startPlay() {
    // The flag is not set back in this class, so one menu instance starts play once.
    if (starting_) return;
    starting_ = true;
    Callbacks::Game_SetFlag("dialogue-conversationActive", false);
    Callbacks::Game_ShowFirstGameScene();
}

void MainMenuScript::openOtherGame(const Element& element) {
    const json& name = element.field("gameName");
    if (!name.is_string()) return;
    const json game = Callbacks::Config_GetValue("game");
    // The element's "gameName" is looked up under "otherGames" in the game configuration; a name
    // without an object entry there does nothing.
    const json& entry = Utils::member(Utils::member(game, "otherGames"), name.get<std::string>());
    if (!entry.is_object()) return;
    // Windows is asked first, then macOS; any other desktop falls back to the "win" address. A
    // null key means a mobile platform, which goes to its app store below.
    const char* desktopKey = Utils::truthy(Callbacks::System_IsWindows()) ? "win"
                             : Utils::truthy(Callbacks::System_IsOSX())   ? "osx"
                             : isDesktop()                                ? "win"
                                                                          : nullptr;
    if (desktopKey) {
        const json& url = Utils::member(entry, desktopKey);
        if (url.is_string()) Callbacks::System_OpenUrl(url.get<std::string>());
        // Leaves even when the entry has no address for this desktop, so a desktop does not reach
        // the app store request.
        return;
    }
    Callbacks::System_RequestAppStore({{"iOSAppId", Utils::member(entry, "ios")},
                                       {"androidAppPackageName", Utils::member(entry, "android")}});
}

void MainMenuScript::askToExit() {
    if (!Callbacks::Game_DoesFrontEndSceneExist(kExitPopup)) {
        // Without the question there is nothing to confirm with; quitting unasked would lose the
        // player's place, so the button stays without effect and says why once.
        static bool said = false;
        if (!said) platform::debugLog("main menu: no \"exitGamePopup\" screen; the exit button does nothing");
        said = true;
        return;
    }
    // The menu stays loaded beneath the popup, so its input is switched off until one of the two
    // answers switches it on again.
    if (scene) scene->disableInput();
    Callbacks::Game_LoadFrontEndScene(kExitPopup, std::nullopt, true);
    exitAnswers_.listen({{"exitGameConfirmed", [this] { exitGameConfirmed(); }},
                         {"exitGameCancelled", [this] { exitGameCancelled(); }}});
}

// Takes the question down first, then saves, and asks for the exit last, so the save call has
// returned before the program is told to quit.
void MainMenuScript::exitGameConfirmed() {
    if (scene) scene->enableInput();
    Callbacks::Game_CloseOverlayScene(kExitPopup);
    exitAnswers_.end();
    Callbacks::Game_Save(true);
    Callbacks::System_RequestExit();
}

// Also called from onDestroy, where no question may be open and the scene may be gone, hence the
// check on scene.
void MainMenuScript::exitGameCancelled() {
    if (scene) scene->enableInput();
    Callbacks::Game_CloseOverlayScene(kExitPopup);
    exitAnswers_.end();
}

void MainMenuScript::onDestroy() {
    // Leaving the menu never leaves the question or its listeners behind.
    exitGameCancelled();
}

}  // namespace adventure
