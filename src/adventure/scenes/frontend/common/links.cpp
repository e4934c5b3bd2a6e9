/*
 * Opens the configured links, reading the `game` section afresh on each call. A social link tries
 * the app's own address first and turns to the web page when the system reports that it could not
 * open it. Web pages all pass through openWeb, which checks their form.
 */
#include "adventure/scenes/frontend/common/links.h"

#include <string>

#include "adventure/callbacks.h"
#include "adventure/utils.h"

namespace adventure::frontend::links {

using nlohmann::json;

namespace {

json gameValue(const char* key) { return Utils::member(Callbacks::Config_GetValue("game"), key); }

void openWeb(const json& url) {
    if (!url.is_string()) return;
    const std::string& u = url.get<std::string>();
    if (u.rfind("https://", 0) == 0 || u.rfind("http://", 0) == 0) {
        Callbacks::System_OpenUrl(u);
    } else {
        platform::debugLog("links: not a web address: " + u);
    }
}

std::string idOf(const json& record) {
    const json& id = Utils::member(record, "id");
    // An id may be written as a number or as text: 123 and "123" give the same link. Dumping the
    // text form would add quotes.
    return id.is_number_integer() ? id.dump() : Utils::text(id);
}

void appThenWeb(const std::string& appLink, const json& url) {
    if (!Utils::truthy(Callbacks::System_OpenUrl(appLink))) openWeb(url);
}

}  // namespace

void openTwitter() {
    json twitter = gameValue("twitter");
    if (!twitter.is_object()) return;
    // A desktop goes straight to the page without trying the app link.
    if (Utils::truthy(Callbacks::System_IsDesktop())) return openWeb(Utils::member(twitter, "url"));
    appThenWeb("twitter://user?screen_name=" + Utils::encodeUrlComponent(idOf(twitter)),
               Utils::member(twitter, "url"));
}

void openFacebook() {
    json facebook = gameValue("facebook");
    if (!facebook.is_object()) return;
    appThenWeb("fb://profile/" + Utils::encodeUrlComponent(idOf(facebook)), Utils::member(facebook, "url"));
}

void openNews() { openWeb(gameValue("news")); }

bool otherGamesConfigured() {
    json store = Callbacks::System_GetAppStore();
    return store.is_string() &&
           Utils::member(gameValue("otherGameLinks"), store.get<std::string>()).is_string();
}

}  // namespace adventure::frontend::links
