/*
 * Sets up one analytics provider at construction and afterwards only forwards reports to it. The
 * constructor returns early on missing or incomplete settings and creates `plugin_` last, so a
 * null `plugin_` stands for every case in which nothing is reported. Both log methods test it
 * first.
 */
#include "adventure/managers/analytics/core.h"

#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/utils.h"
#include "platform/core/files.h"

namespace adventure {

Analytics::Analytics(Game& game) : Manager("analytics") {
    params_ = Utils::member(game.getConfig().game(), "analytics");
    if (params_.is_null()) return;
    if (!params_.is_object()) {
        platform::debugLog("analytics: game.analytics is a " + std::string(params_.type_name()) +
                           ", not a record; nothing is reported");
        return;
    }
    provider_ = Utils::text(Utils::member(params_, "provider"));
    apiKey_ = Utils::member(params_, "apiKey");
    appName_ = Utils::text(Utils::member(params_, "appName"));
    trackingID_ = Utils::text(Utils::member(params_, "trackingID"));
    // A missing record or provider name ends quietly, as analytics is optional; a named provider
    // with incomplete settings is logged.
    if (provider_.empty()) return;

    // Each service needs its settings: Flurry a key for the store this build is for, Google
    // Analytics the application's name and tracking id.
    if (provider_ == Provider::Flurry) {
        std::string store = Utils::text(Callbacks::System_GetAppStore());
        // The key is only checked for presence; the provider is created from its name and the
        // files alone.
        if (!apiKey_.is_object() || Utils::member(apiKey_, store).is_null()) {
            platform::debugLog("analytics: Flurry has no apiKey for the store \"" + store + "\"");
            return;
        }
    } else if (provider_ == Provider::Google && (appName_.empty() || trackingID_.empty())) {
        platform::debugLog("analytics: Google Analytics needs both appName and trackingID");
        return;
    }
    plugin_ = findAnalyticsProvider(provider_, game.files());
    if (!plugin_)
        platform::debugLog("analytics: there is no provider \"" + provider_ + "\"; nothing is reported");
}

Analytics::~Analytics() = default;

void Analytics::logEvent(const std::vector<json>& arguments) {
    if (plugin_) plugin_->logEvent(arguments);
}

void Analytics::logScreenName(const std::string& name) {
    if (!plugin_) return;
    // For Flurry, the screen "map" becomes an event with two arguments: "screen" and
    // {"screenName": "map"}.
    if (provider_ == Provider::Flurry)
        plugin_->logEvent({"screen", json{{"screenName", name}}});
    else
        plugin_->logScreenName(name);
}

}  // namespace adventure
