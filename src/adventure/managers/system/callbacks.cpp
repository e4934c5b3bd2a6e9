/*
 * Exposes the system manager to the rest of the game as free-standing callbacks. Each call looks
 * up the running manager anew; queries answer JSON null when there is none, and actions do
 * nothing. Most calls only forward, while the sharing, rating and store calls first assemble an
 * options record and ask whether the popup can be shown. Those that go through System_ShowPopup
 * look the manager up again on the way.
 */
#include "adventure/callbacks.h"

#include "adventure/game.h"
#include "adventure/managers/system/core.h"
#include "adventure/utils.h"

namespace adventure {

using json = nlohmann::json;

namespace {

// Null while no system manager runs, so each caller has to test it before use.
System* systemManager() { return Game::runningManager<System>("system"); }

// Calls the given yes-or-no member function. Null means nobody could answer, which is different
// from false.
json ask(bool (System::*query)() const) {
    auto s = systemManager();
    return s ? json((s->*query)()) : json();
}

// Compares with the platform id, such as "macos", and not with the display name that
// platformName() gives, such as "Mac OS X".
json platformIs(const char* id) {
    auto s = systemManager();
    return s ? json(s->platform() == id) : json();
}

json appId(const char* key) { return Callbacks::Game_GetAppID(key); }

// The rating and store popups' options; `given` are the caller's, which the store popup prefers.
json storeOptions(System& s, const json& iosId, const json& given) {
    // `given` is const, so contains() has to come before each []: reading a missing key from a
    // const JSON object is undefined. Callers must pass an object, empty if they have nothing to
    // add.
    json options = {{"iOSAppId", iosId},
                    {"nookAppEAN", given.contains("nookAppEAN") ? given["nookAppEAN"] : appId("nook")},
                    {"supportedAndroidStores", Callbacks::Game_GetSupportedStores()}};
    // The package name is the app id listed under the store this build targets, unless the caller
    // brought one. Other platforms get no such key.
    if (s.platformName() == "Android") {
        options["androidAppPackageName"] = given.contains("androidAppPackageName")
                                               ? given["androidAppPackageName"]
                                               : Callbacks::Game_GetAppID(s.appStore());
    }
    return options;
}

// An empty service leaves the key out altogether, which showPopup() reads as a share tied to no
// particular service.
void share(const std::string& service, const json& message, const json& image, const json& url,
           Callbacks::Reply listener) {
    json options = {{"message", message}, {"image", image}, {"url", url}};
    if (!service.empty()) options["service"] = service;
    Callbacks::System_ShowPopup("social", options, std::move(listener));
}

}  // namespace

json Callbacks::System_GetInfo(const std::string& key) {
    auto s = systemManager();
    return s ? s->getInfo(key) : json();
}

json Callbacks::System_GetPlatformName() {
    auto s = systemManager();
    return s ? json(s->platformName()) : json();
}

json Callbacks::System_GetPlatform() {
    auto s = systemManager();
    return s ? json(s->platform()) : json();
}

json Callbacks::System_GetEnvironment() {
    auto s = systemManager();
    return s ? json(s->environment()) : json();
}

json Callbacks::System_IsSimulator() { return ask(&System::isSimulator); }

json Callbacks::System_IsDesktop() { return ask(&System::isDesktop); }
json Callbacks::System_IsWindows() { return platformIs("win32"); }
json Callbacks::System_IsOSX() { return platformIs("macos"); }
json Callbacks::System_IsIOS() { return platformIs("ios"); }
json Callbacks::System_IsAndroid() { return platformIs("android"); }
json Callbacks::System_IsAppleTV() { return platformIs("tvos"); }
json Callbacks::System_IsWeb() { return platformIs("html5"); }

json Callbacks::System_GetAppStore() {
    auto s = systemManager();
    return s ? json(s->appStore()) : json();
}

// Both conditions are needed: the store name "apple" alone does not tell a Mac build from one for
// another platform.
json Callbacks::System_IsMacAppStore() {
    auto s = systemManager();
    return s ? json(s->appStore() == "apple" && s->platform() == "macos") : json();
}

json Callbacks::System_GetAppName() {
    auto s = systemManager();
    return s ? json(s->appName()) : json();
}

json Callbacks::System_GetVersionString() {
    auto s = systemManager();
    return s ? json(s->versionString()) : json();
}

json Callbacks::System_ShadersSupported() { return ask(&System::shadersSupported); }

// Answers the alert's id at once; the player's choice reaches the listener separately. Without a
// manager the answer is null and the listener is not called.
json Callbacks::System_ShowAlert(const json& title, const json& message, const json& buttons,
                                 Reply listener) {
    auto s = systemManager();
    return s ? s->showAlert(title, message, buttons, std::move(listener)) : json();
}

void Callbacks::System_ShowActivityIndicator() {
    if (auto s = systemManager()) s->showActivityIndicator();
}

void Callbacks::System_HideActivityIndicator() {
    if (auto s = systemManager()) s->hideActivityIndicator();
}

void Callbacks::System_Vibrate() {
    if (auto s = systemManager()) s->vibrate();
}

json Callbacks::System_OpenUrl(const std::string& url) {
    auto s = systemManager();
    return s ? json(s->openUrl(url)) : json();
}

// Links are kept per store, under the name appStore() gives, so a build without a target store
// looks under "none". A missing or non-text link opens nothing.
void Callbacks::System_ShowOtherGames() {
    auto s = systemManager();
    if (!s) return;
    // Kept in a local because `link` may refer into it and is read until the URL has been opened.
    const json game = Config_GetValue("game");
    const json& link = Utils::member(Utils::member(game, "otherGameLinks"), s->appStore());
    if (link.is_string()) s->openUrl(link.get<std::string>());
}

void Callbacks::System_ShowNewsletter() {
    auto s = systemManager();
    if (!s) return;
    const json game = Config_GetValue("game");
    const json& link = Utils::member(game, "newsletter");
    if (link.is_string()) s->openUrl(link.get<std::string>());
}

void Callbacks::System_ShowPopup(const std::string& kind, const json& options, Reply listener) {
    if (auto s = systemManager()) s->showPopup(kind, options, std::move(listener));
}

// The service goes through Utils::text first, since the manager compares plain strings.
json Callbacks::System_CanShowPopup(const std::string& kind, const json& service) {
    auto s = systemManager();
    return s ? json(s->canShowPopup(kind, Utils::text(service))) : json();
}

// The html switch and the listener go to the desktop's composer too, which tells them apart; a
// phone's composer takes neither.
void Callbacks::System_SendEmail(const json& to, const json& subject, const json& body, bool isHtml,
                                 const json& attachment, Reply listener) {
    // Asking first means that without a mail popup nothing is shown and the listener is not
    // called.
    if (!Utils::truthy(System_CanShowPopup("mail"))) return;
    System_ShowPopup(
        "mail",
        {{"to", to}, {"subject", subject}, {"body", body}, {"isHtml", isHtml}, {"attachment", attachment}},
        std::move(listener));
}

// Prefers the general share popup with Twitter as its service and falls back to the separate
// "twitter" kind. Both records carry the same service, message, image and url, so the listener
// need not care which was used.
void Callbacks::System_SendTweet(const json& message, const json& image, const json& url, Reply listener) {
    if (Utils::truthy(System_CanShowPopup("social", "twitter"))) {
        share("twitter", message, image, url, std::move(listener));
    } else {
        System_ShowPopup("twitter",
                         {{"service", "twitter"}, {"message", message}, {"image", image}, {"url", url}},
                         std::move(listener));
    }
}

// Has no fallback, unlike the tweet: when the share popup is not available for Facebook, the call
// ends quietly without calling the listener.
void Callbacks::System_PostFacebookStatus(const json& message, const json& image, const json& url,
                                          Reply listener) {
    if (Utils::truthy(System_CanShowPopup("social", "facebook")))
        share("facebook", message, image, url, std::move(listener));
}

// Names no service, and does not check the platform despite its name.
void Callbacks::System_ShareOnAndroid(const json& message, const json& image, const json& url,
                                      Reply listener) {
    share("", message, image, url, std::move(listener));
}

// Asks for a rating only on a phone platform or in the simulator; elsewhere it returns before
// building any options.
void Callbacks::System_RequestAppRating() {
    auto s = systemManager();
    if (!s) return;
    bool phone = s->platform() == "ios" || s->platform() == "android";
    if (!phone && !s->isSimulator()) return;
    // The id under "ios" wins; the one under "apple" is used only when the first is null.
    json ios = appId("ios");
    if (ios.is_null()) ios = appId("apple");
    // The empty record makes storeOptions() take every other value from the configuration.
    json options = storeOptions(*s, ios, json::object());
    if (s->canShowPopup("rateApp")) s->showPopup("rateApp", options, {});
}

// Unlike the rating request, this is not limited to phones. Values in `given` take precedence over
// the configured ones, and anything that is not an object counts as an empty record.
void Callbacks::System_RequestAppStore(const json& given) {
    auto s = systemManager();
    if (!s) return;
    json mine = given.is_object() ? given : json::object();
    json options = storeOptions(*s, mine.contains("iOSAppId") ? mine["iOSAppId"] : appId("apple"), mine);
    if (s->canShowPopup("appStore")) s->showPopup("appStore", options, {});
}

json Callbacks::System_GetAppStoreLink() {
    auto s = systemManager();
    return s ? json(s->appStoreLink()) : json();
}

// Null sends the picture to the photo library; any other value names a folder within the
// documents. Where the picture went is not passed back.
void Callbacks::System_NewScreenshot(const json& directory) {
    auto s = systemManager();
    if (!s) return;
    if (directory.is_null()) {
        s->newScreenshot(std::nullopt);
    } else {
        s->newScreenshot(Utils::text(directory));
    }
}

// Null covers a missing manager, an unknown folder name and a file that could not be read; an
// empty file still gives an empty string.
json Callbacks::System_ReadFile(const std::string& name, const json& directory) {
    auto s = systemManager();
    auto text = s ? s->readFile(name, directory) : std::nullopt;
    return text ? json(*text) : json();
}

// False means that the write was refused or failed, null that no manager was there to try.
json Callbacks::System_WriteFile(const std::string& name, const json& text, const json& directory) {
    auto s = systemManager();
    return s ? json(s->writeFile(name, text, directory)) : json();
}

void Callbacks::System_RequestExit() {
    if (auto s = systemManager()) s->requestExit();
}

void Callbacks::System_ForceExit() {
    if (auto s = systemManager()) s->forceExit();
}

}  // namespace adventure
