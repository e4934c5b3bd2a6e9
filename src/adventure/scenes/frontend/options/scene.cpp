/*
 * Runs the options screen: a column of entries with one sub-screen open beside it as an overlay.
 * currentScreen_ names that overlay; loadScreen swaps it, the reset question hides it, and the
 * ways out close it. Key navigation joins the entries with the targets of the active sub-screen.
 * onLoad decides whether the player came from a menu or from play, and closeScene uses that to
 * choose where to return. The reset question is answered through two runtime events, whose
 * listeners are removed on either answer and on destruction.
 */
#include "adventure/scenes/frontend/options/scene.h"

#include <algorithm>
#include <array>
#include <limits>

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/elements/label.h"
#include "adventure/game.h"
#include "adventure/scene.h"
#include "adventure/utils.h"
#include "platform/app/runtime.h"

namespace adventure {

using nlohmann::json;

namespace {

// Entries and the sub-screens they open.
constexpr std::array<std::pair<const char*, const char*>, 9> kEntries = {{
    {"language", "languageSelection"},
    {"text", "text"},
    {"credits", "credits"},
    {"audio", "audio"},
    {"camera", "camera"},
    {"display", "display"},
    {"puzzles", "puzzles"},
    {"saveSelection", "saveSelection"},
    {"newsletter", "newsletter"},
}};

const char* subScreenOf(const std::string& entry) {
    for (const auto& [name, screen] : kEntries)
        if (entry == name) return screen;
    return nullptr;
}

// Strings are used as they are and numbers in their JSON form, so a version "1.2" and a build 34
// read "v1.2 - b34"; any other type becomes "0".
std::string plain(const json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) return value.dump();
    return "0";
}

constexpr double kSubScreenFade = 1;  // ms: the captured picture of the screen beneath goes at once

}  // namespace

void OptionsScript::onLoad() {
    Callbacks::Game_SetFlag("saveSlot-justReset", false);
    if (auto version = std::dynamic_pointer_cast<Label>(scene->getElement("versionText")))
        version->setText("v" + plain(Callbacks::Game_GetVersion()) + " - b" +
                         plain(Callbacks::Game_GetBuild()));
    fromMenu_ = true;
    scene->hideElement("resetBranch");
    // Coming from one of the two menus there is no play to go back to, so "resume" is hidden and
    // fromMenu_ stays true.
    json last = Callbacks::Game_GetLastVisitedSceneName();
    if (last == "mainMenu" || last == "packSelection") {
        scene->hideElement("resume");
        return;
    }
    // Only a layout that has "resume" can switch to the return into play; without it "previous"
    // stays visible and leads back to the main menu.
    if (scene->getElement("resume")) {
        scene->hideElement("previous");
        fromMenu_ = false;
    }
    if (scene->getElement("resetBranch")) {
        scene->showElement("resetBranch");
        scene->hideElement("resetGame");
    }
}

void OptionsScript::onActivate() {
    Callbacks::Game_IsInFrontEnd(true);
    Screen::onActivate();
    // Cleared before the timer fires, as loadScreen ignores a name equal to the current one and
    // would then skip opening "audio".
    currentScreen_.reset();
    scene->newTimer(50, [this](const platform::TimerEvent&) { loadScreen("audio"); });
    // Looks the overlay up on each call instead of keeping a pointer, because the sub-screen
    // changes while the keys are active. One that is loaded but not yet active counts as none.
    auto subScreen = [this]() -> Scene* {
        Game* game = Game::instance();
        auto sub = game && currentScreen_ ? game->getOverlayScene(*currentScreen_) : nullptr;
        return sub && sub->isActive() ? sub.get() : nullptr;
    };
    frontend::ScreenKeys::Options keys;
    keys.targets = [this, subScreen] {
        std::vector<std::string> names = {"resetGame", "resetBranch", "previous", "resume"};
        for (const auto& [entry, screen] : kEntries) names.emplace_back(entry);
        auto targets = frontend::sceneTargets(*scene, names);
        // An entry's layout `index` is its place in the navigation; the rest follow in layout order.
        auto place = [this](const frontend::KeyTarget& t) {
            auto element = scene->getElement(t.name);
            const json& index = element ? element->field("index") : json();
            // Elements without a numeric index sort last. Indexes 2, none and 1 come out as 1, 2,
            // none, and the stable sort keeps equal places in their former order.
            return index.is_number() ? index.get<double>() : std::numeric_limits<double>::infinity();
        };
        std::stable_sort(targets.begin(), targets.end(),
                         [&place](const auto& a, const auto& b) { return place(a) < place(b); });
        // Added after the sort, so the sub-screen's targets follow those of the entries whatever
        // their own index.
        if (Scene* sub = subScreen())
            for (auto& target : frontend::subScreenTargets(*sub)) targets.push_back(std::move(target));
        return targets;
    };
    // A sub-screen that moves among its own buttons (the credits, the languages) keeps its keys.
    keys.companion = [subScreen]() -> const Scene* {
        Scene* sub = subScreen();
        auto* screen = sub ? dynamic_cast<const frontend::Screen*>(sub->getScript()) : nullptr;
        return screen && screen->navigatesByKeys() ? nullptr : sub;
    };
    screenKeys().start(*scene, std::move(keys));
}

void OptionsScript::loadScreen(const std::string& name) {
    // Pressing the entry of the open sub-screen again does not reload it.
    if (currentScreen_ == name) return;
    // The old overlay is closed while currentScreen_ still holds its name; the member is
    // overwritten after the new one has been requested.
    if (currentScreen_) Callbacks::Game_CloseOverlayScene(*currentScreen_, kSubScreenFade);
    Callbacks::Game_LoadFrontEndScene(name, kSubScreenFade, true);
    currentScreen_ = name;
    // The entries stay pressable beside the sub-screen.
    Callbacks::Game_RemoveSceneBlocker();
}

PressResult OptionsScript::onElementPress(Element& element) {
    const std::string name = element.getName();
    if (element.field("index").is_number()) scene->setCurrentButtonIndex(element.field("index").get<long>());
    // The keyboard goes on from whatever was touched.
    screenKeys().focus(name);
    if (const char* screen = subScreenOf(name)) {
        loadScreen(screen);
    } else if (name == "resetGame") {
        askReset();
    } else if (name == "resetBranch") {
        frontend::askQuestion("ResetBranch", [] { Callbacks::Branch_Reset(); });
    } else if (name == "previous") {
        // With a pack selection screen, "previous" goes there directly; otherwise closeScene picks
        // the target. Both ways take down an open reset question and the sub-screen first.
        if (Callbacks::Game_DoesFrontEndSceneExist("packSelection")) {
            resetGameCancelled();
            if (currentScreen_) Callbacks::Game_CloseOverlayScene(*currentScreen_);
            go("packSelection");
        } else {
            closeScene();
        }
    } else if (name == "resume") {
        closeScene();
    } else {
        return {};
    }
    return {true, std::nullopt};
}

bool OptionsScript::onBackButtonPress() {
    closeScene();
    return false;
}

// Hides or shows the overlay without unloading it, so a cancelled reset brings the same sub-screen
// back.
void OptionsScript::showCurrentScreen(bool visible) {
    if (!currentScreen_) return;
    auto* game = Game::instance();
    auto sub = game ? game->getOverlayScene(*currentScreen_) : nullptr;
    if (!sub) return;
    if (visible)
        sub->show();
    else
        sub->hide();
}

void OptionsScript::askReset() {
    showCurrentScreen(false);
    scene->disableInput();
    Callbacks::Game_LoadFrontEndScene("resetGamePopup", {}, true);
    auto* rt = scene->services().runtime();
    if (!rt) return;
    // Drops listeners left from an earlier question, since storing the new ids would lose the old
    // ones and one answer would then be handled twice.
    stopListening();
    confirmed_ = rt->events().addListener("resetGameConfirmed", [this](const platform::Event&) {
        resetGameConfirmed();
        return false;
    });
    cancelled_ = rt->events().addListener("resetGameCancelled", [this](const platform::Event&) {
        resetGameCancelled();
        return false;
    });
}

void OptionsScript::resetGameConfirmed() {
    stopListening();
    scene->enableInput();
    // The sub-screen was hidden by askReset and is now closed for good; clearing its name keeps
    // onDestroy from closing it a second time.
    if (currentScreen_) Callbacks::Game_CloseOverlayScene(*currentScreen_, kSubScreenFade);
    currentScreen_.reset();
    // The reset comes before the hub screen is loaded, so that screen is built from the fresh
    // state.
    Callbacks::Game_Reset();
    Callbacks::Game_LoadFrontEndScene(frontend::hubScreen(), frontend::transitionTime());
    Callbacks::Game_CloseOverlayScene("resetGamePopup");
}

// Serves as general clean-up too: closeScene and "previous" call it with no question open, so the
// popup is closed only if it is loaded.
void OptionsScript::resetGameCancelled() {
    stopListening();
    if (scene) scene->enableInput();
    showCurrentScreen(true);
    if (Callbacks::Game_IsOverlaySceneLoaded("resetGamePopup"))
        Callbacks::Game_CloseOverlayScene("resetGamePopup");
}

void OptionsScript::stopListening() {
    auto* rt = scene ? scene->services().runtime() : nullptr;
    // An id of 0 stands for no listener, which makes repeated calls harmless. The ids are zeroed
    // even when there is no runtime to remove them from.
    for (platform::ListenerId* id : {&confirmed_, &cancelled_}) {
        if (*id && rt) rt->events().removeListener(*id);
        *id = 0;
    }
}

void OptionsScript::closeScene() {
    // A second press or back key while the next scene is loading must not start another change.
    if (leaving_) return;
    leaving_ = true;
    resetGameCancelled();
    if (currentScreen_) Callbacks::Game_CloseOverlayScene(*currentScreen_);
    currentScreen_.reset();
    if (fromMenu_) {
        Callbacks::Game_LoadFrontEndScene("mainMenu", frontend::transitionTime());
    } else {
        // Going back into play clears the conversation flag first, just as the main menu does
        // before it starts play.
        Callbacks::Game_SetFlag("dialogue-conversationActive", false);
        Callbacks::Game_ShowFirstGameScene();
    }
}

void OptionsScript::onDestroy() {
    screenKeys().stop();
    stopListening();
    // The sub-screen lives beside this screen only: left open, it would stay over whatever comes
    // next (a sub-screen's "previous" reloads this screen, which opens a sub-screen of its own).
    if (currentScreen_) Callbacks::Game_CloseOverlayScene(*currentScreen_);
    currentScreen_.reset();
    // Play opened this screen with the flag set; the settings screen reached later from the menus
    // must not offer play.
    Callbacks::Game_SetFlag("SettingsLoadedFromGame", false);
}

}  // namespace adventure
