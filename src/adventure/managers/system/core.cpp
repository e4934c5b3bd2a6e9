/*
 * Carries out the machine-facing requests of the game: build and device queries, dialogs, popups,
 * screenshots, text files and leaving. Behaviour that varies by platform follows the stored
 * platform id, while the work itself goes through the game's runtime. Alerts and the mail and
 * share popups all enter the one dialog queue owned here. File requests first turn a caller's
 * folder name into a base folder, and an unknown name stops them there.
 */
#include "adventure/managers/system/core.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/managers/system/popups.h"
#include "adventure/managers/system/storeLinks.h"
#include "adventure/utils.h"
#include "platform/widgets/activity_indicator.h"
#include "platform/widgets/alert.h"
#include "platform/widgets/dialog_queue.h"
#include "platform/widgets/export_folder.h"
#include "platform/widgets/photo_library.h"

namespace adventure {

using json = nlohmann::json;

namespace {

// A looked-up text: the language's string for a key, or the text itself when the language has none.
std::string dialogText(const json& value) {
    // Null becomes an empty text and other non-strings their JSON text, so a button label 5 is
    // looked up as "5".
    std::string text = value.is_string() ? value.get<std::string>() : value.is_null() ? "" : printable(value);
    json found = Callbacks::Language_GetString(text);
    return found.is_string() ? found.get<std::string>() : text;
}

// A name that stays one file in its folder.
bool isPlainFileName(const std::string& name) {
    // The explicit length 3 keeps the zero character in the searched set; without it the string
    // would end before it. Names such as "a/b", "a\b" and ".." are refused.
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

}  // namespace

// Only a null value falls back to the documents. A misspelt name gives nothing, so that callers
// refuse it instead of using the wrong folder.
std::optional<platform::BaseDir> baseDirNamed(const json& directory) {
    if (directory.is_null()) return platform::BaseDir::Documents;
    std::string name = Utils::text(directory);
    if (name == "documents") return platform::BaseDir::Documents;
    if (name == "temporary") return platform::BaseDir::Temporary;
    if (name == "caches") return platform::BaseDir::Caches;
    if (name == "resource") return platform::BaseDir::Resource;
    return std::nullopt;
}

System::System(Game& game)
    : Manager("system"),
      game_(game),
      dialogs_(std::make_unique<platform::widgets::DialogQueue>(game.runtime())),
      indicator_(std::make_unique<platform::widgets::ActivityIndicator>(game.runtime())) {}

// The dialogs draw on the runtime, which outlives the game and so this manager.
System::~System() = default;

std::string System::appStore() const {
    std::string store = Utils::text(Utils::member(game_.getConfig().getValue("build"), "targetAppStore"));
    return store.empty() ? "none" : store;
}

// Falls back to the title in the runtime's options when the game has no name in text form.
std::string System::appName() const {
    json name = game_.getName();
    return name.is_string() ? name.get<std::string>() : game_.runtime().options().title;
}

// A version that is no string is given as its JSON text, so the number 1.5 reads "1.5".
std::string System::versionString() const {
    json version = game_.getVersion();
    return version.is_string() ? version.get<std::string>() : printable(version);
}

// Keys must match exactly. The build answers come from this class's own methods, so they follow
// setPlatform(); model, manufacturer, architecture and system version describe the real device
// even then.
json System::getInfo(const std::string& key) const {
    const auto& device = game_.runtime().system().device();
    if (key == "platform") return platform();
    if (key == "platformName") return platformName();
    if (key == "environment") return environment();
    if (key == "targetAppStore") return appStore();
    if (key == "appName") return appName();
    if (key == "appVersionString") return versionString();
    if (key == "model") return device.model;
    if (key == "manufacturer") return device.manufacturer;
    if (key == "architectureInfo") return device.architecture;
    if (key == "platformVersion") return device.osVersion;
    if (key == "GL_VERSION") return "OpenGL ES 3.0";
    return nullptr;
}

// A null title is replaced by the game's name, and title, message and labels are all looked up in
// the current language. If `buttons` is no array, the list stays empty. The listener is moved into
// the handler, because the answer comes after this call has returned.
json System::showAlert(const json& title, const json& message, const json& buttons, Reply listener) {
    platform::widgets::AlertOptions options;
    options.title = dialogText(title.is_null() ? game_.getName() : title);
    options.message = dialogText(message);
    if (buttons.is_array()) {
        for (const auto& label : buttons) options.buttons.push_back(dialogText(label));
    }
    auto id = platform::widgets::showAlert(
        *dialogs_, std::move(options),
        [listener = std::move(listener)](const platform::widgets::AlertAnswer& a) {
            if (listener) listener({{"action", a.action}, {"index", a.index}});
        });
    return id;
}

void System::showActivityIndicator() { indicator_->show(true); }
void System::hideActivityIndicator() { indicator_->hide(); }
bool System::activityIndicatorShown() const { return indicator_->shown(); }

// Vibration is a phone's; a desktop has nothing to shake.
void System::vibrate() {}

// Every id not listed, not just "linux", is reported as "Linux".
std::string System::platformName() const {
    if (platform_ == "ios") return "iPhone OS";
    if (platform_ == "android") return "Android";
    if (platform_ == "win32") return "Win";
    if (platform_ == "macos") return "Mac OS X";
    return "Linux";
}

bool System::openUrl(const std::string& url) { return game_.runtime().system().openUrl(url); }

// The service matters only for "social": none, "facebook" and "twitter" are accepted, any other
// name is not. The remaining kinds ignore it.
bool System::canShowPopup(const std::string& kind, const std::string& service) const {
    if (kind == "social") return service.empty() || service == "facebook" || service == "twitter";
    return kind == "mail" || kind == "twitter" || kind == "rateApp" || kind == "appStore";
}

// The kind "twitter" sets the service before the check, so that it shows the same share popup as
// "social" with that service. A refused popup is logged and its listener dropped; the rating and
// store kinds do not call the listener either. Only mail and share hand it on to a dialog.
void System::showPopup(const std::string& kind, const json& options, Reply listener) {
    std::string service = Utils::text(Utils::member(options, "service"));
    if (kind == "twitter") service = "twitter";
    if (!canShowPopup(kind, service)) {
        platform::debugLog("system: no popup \"" + kind + "\" for \"" + service + "\" on this platform");
        return;
    }
    if (kind == "rateApp" || kind == "appStore") {
        // A desktop has no rating sheet or store sheet: the store page opens in the browser.
        openUrl(appStoreLink());
        return;
    }
    auto& files = game_.runtime().files();
    auto folder = platform::widgets::exportFolder(game_.runtime());
    if (kind == "mail") {
        popups::showMail(*dialogs_, folder, files, options, std::move(listener));
    } else {
        popups::showShare(*dialogs_, folder, files, service, options, std::move(listener));
    }
}

// Passes the link builder the platform, the target store and the configured `appIDs`; rating and
// store popups open what it returns.
std::string System::appStoreLink() const {
    return storeLinks::appStoreLink(platform(), isDesktop(), appStore(),
                                    Utils::member(game_.getConfig().getValue("build"), "appIDs"));
}

std::optional<std::string> System::newScreenshot(const std::optional<std::string>& folder) {
    // Counts requests, so a picture that cannot be saved is included.
    ++screenshots_;
    // Remembers whether the cursor was visible, so that one already hidden is not shown again
    // afterwards.
    bool hid = Utils::truthy(Callbacks::Cursor_IsVisible());
    if (hid) Callbacks::Cursor_Hide();
    auto& rt = game_.runtime();
    std::optional<std::string> where;
    auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // A folder "shots" gives "shots/screenshot-1700000000.png"; an empty name drops the slash and
    // saves directly in the documents. No folder at all means the photo library.
    if (folder) {
        std::string relative =
            (folder->empty() ? "" : *folder + "/") + "screenshot-" + std::to_string(seconds) + ".png";
        if (rt.display().captureToFile(nullptr, relative, platform::BaseDir::Documents)) {
            where = relative;
        } else {
            platform::debugLog("system: the screenshot " + relative +
                               " could not be written in the documents");
        }
    } else {
        auto saved = platform::widgets::saveToPhotoLibrary(platform::widgets::exportFolder(rt),
                                                           rt.display().capturePixels(nullptr));
        if (saved.success) where = saved.path.string();
    }
    // Reached after success and failure alike; an early return above would leave the cursor
    // hidden.
    if (hid) Callbacks::Cursor_Show();
    return where;
}

// Nothing comes back for an unknown folder, which is logged, or when the file cannot be read.
std::optional<std::string> System::readFile(const std::string& name, const json& directory) const {
    auto base = baseDirNamed(directory);
    if (!base) {
        platform::debugLog("system: no folder named " + printable(directory) + " to read " + name + " from");
        return std::nullopt;
    }
    return Utils::readFile(game_.files(), name, *base);
}

// Stricter than reading: the name may not contain a path, and the resource folder, which can be
// read, is refused. Either case is logged and gives false before any file is touched.
bool System::writeFile(const std::string& name, const json& text, const json& directory) const {
    auto base = baseDirNamed(directory);
    if (!isPlainFileName(name) || !base || *base == platform::BaseDir::Resource) {
        platform::debugLog("system: refused to write " + printable(name) + " into " +
                           (directory.is_null() ? std::string("the documents") : printable(directory)));
        return false;
    }
    // Null is written as an empty text. Strings and numbers are passed on as they are; anything
    // else becomes JSON text, such as "true" or "[1,2]".
    json content = text.is_null() ? json("") : text;
    if (!content.is_string() && !content.is_number()) content = printable(content);
    return Utils::writeFile(game_.files(), name, content, *base);
}

// Shows the system cursor again before the window goes, then sends the exit event ahead of quit()
// so that its handlers still find the game running.
void System::requestExit() {
    auto& rt = game_.runtime();
    rt.system().showCursor();
    // The same way out as closing the window: the game saves on "applicationExit".
    rt.sendSystemEvent("applicationExit");
    rt.quit();
}

// Sends no exit event, so handlers waiting for "applicationExit" do not run; only the slot number
// is saved.
void System::forceExit() {
    game_.runtime().system().showCursor();
    Callbacks::Game_SaveLastSaveSlot();
    // _Exit runs no destructors or exit handlers and need not flush open streams, so buffered
    // output is written out first.
    std::fflush(nullptr);
    std::_Exit(0);
}

}  // namespace adventure
