/*
 * Gives front-end screens their shared life cycle and small helpers. Construction sets the
 * front-end switch, activation starts the keys and then the fade, and the pre-destroy hook stops
 * the keys again. One list of popup keys decides both the front-end switch and whether loading
 * disables the photo album's input. The transition time and the hub screen are looked up on each
 * call, so a changed configuration or layout table takes effect at the next use.
 */
#include "adventure/scenes/frontend/common/screen.h"

#include <array>

#include "adventure/callbacks.h"
#include "adventure/scene.h"
#include "adventure/utils.h"
#include "platform/core/files.h"

namespace adventure::frontend {

using nlohmann::json;

bool isPopupOverPlay(std::string_view key) {
    static constexpr std::array<std::string_view, 9> kPopups = {
        "advertPopup",          "deletePhotoPopup", "enjoyingGamePopup", "exitGamePopup",  "photoLockedPopup",
        "provideFeedbackPopup", "rateGamePopup",    "resetGamePopup",    "saveExportPopup"};
    for (auto p : kPopups)
        if (p == key) return true;
    return false;
}

double transitionTime() {
    json value = Utils::member(Callbacks::Config_GetValue("frontEnd"), "transitionTime");
    if (value.is_number()) return value.get<double>();
    static bool said = false;
    if (!said) {
        said = true;
        platform::debugLog("frontEnd.transitionTime is not configured; screens appear at once");
    }
    return 0;
}

std::string hubScreen() {
    return Callbacks::Game_DoesFrontEndSceneExist("packSelection") ? "packSelection" : "mainMenu";
}

// Strict comparisons on both sides. A finger that goes from x 300 to 240 gives dx -60 and returns
// 1, the next card; one that goes from 240 to 300 returns -1.
int swipeStep(double dx) {
    if (dx > 50) return -1;
    if (dx < -50) return 1;
    return 0;
}

namespace {
std::string alertKey(const std::string& topic, const char* part) {
    return "FrontEnd_" + topic + "Alert_" + part;
}
}  // namespace

void askQuestion(const std::string& topic, std::function<void()> onYes) {
    Callbacks::System_ShowAlert(
        alertKey(topic, "Title"), alertKey(topic, "Caption"),
        json::array({alertKey(topic, "No"), alertKey(topic, "Yes")}),
        [onYes = std::move(onYes)](const json& event) {
            // The index counts from 1 in the order of the button array, so 2 is Yes. An empty
            // `onYes` makes Yes do nothing.
            if (Utils::member(event, "action") == "clicked" && Utils::member(event, "index") == 2 && onYes)
                onYes();
        });
}

void showInformation(const std::string& topic) {
    Callbacks::System_ShowAlert(alertKey(topic, "Title"), alertKey(topic, "Caption"),
                                json::array({alertKey(topic, "OK")}), [](const json&) {});
}

Screen::Screen(std::string key) : key_(std::move(key)) {
    Callbacks::Game_IsInFrontEnd(!isPopupOverPlay(key_));
}

void Screen::onActivate() {
    if (!scene) return;
    // A screen may have started keys of its own while it loaded.
    if (!keys_.started()) defaultKeys();
    if (!fadesIn()) return;
    const double time = transitionTime();
    // Without a fade the screen is there at once: left at alpha 0 until the next frame's step, it
    // would let a tap of its first frame pass through it.
    if (time <= 0) return;
    // Hidden before the fade is asked for, so that the fade starts from nothing instead of a fully
    // drawn screen.
    if (auto visual = scene->getVisual()) visual->setAlpha(0);
    scene->fadeIn(time);
}

void Screen::defaultKeys() {
    if (!scene) return;
    ScreenKeys::Options options;
    // The targets are a callback, not a list, so each key sees the elements as they are then.
    if (navigatesByKeys())
        options.targets = [this] { return scene ? buttonTargets(*scene) : std::vector<KeyTarget>{}; };
    else
        options.escapeOnly = true;
    keys_.start(*scene, std::move(options));
}

// The keys hold a plain pointer to the scene, so they must let go before it is destroyed.
void Screen::onPreDestroy() { keys_.stop(); }
void Screen::onLoad() {
    if (isPopupOverPlay(key_)) Callbacks::PhotoAlbum_DisableInput();
}

void Screen::onDestroy() {
    if (key_ == "deletePhotoPopup" || key_ == "photoLockedPopup") Callbacks::PhotoAlbum_EnableInput();
}

void Screen::go(const std::string& key) const { Callbacks::Game_LoadFrontEndScene(key, transitionTime()); }

void Screen::closeSelf() const {
    if (scene) Callbacks::Game_CloseOverlayScene(scene->getName());
}

}  // namespace adventure::frontend
