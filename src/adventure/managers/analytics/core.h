#pragma once
// Screen views and events for the analytics service that the configuration names: the `analytics`
// record of the `game` section, {provider ("flurry" or "google"), apiKey (Flurry: target app store
// -> key), appName and trackingID (Google Analytics)}. The provider is chosen once, when the
// manager is made; without a provider, with one this build does not know, or without the settings
// it needs, nothing is reported. The settings themselves are never reported.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "adventure/managers/analytics/provider.h"
#include "adventure/managers/manager.h"

namespace adventure {

class Analytics : public Manager {
  public:
    using json = nlohmann::json;
    struct Provider {
        static constexpr const char* Flurry = "flurry";
        static constexpr const char* Google = "google";
    };

    explicit Analytics(Game& game);
    ~Analytics() override;

    // Hands the arguments to the provider unchanged.
    void logEvent(const std::vector<json>& arguments);
    // A screen view: Google Analytics' own, and for Flurry the event "screen" {screenName}.
    void logScreenName(const std::string& name);
    // Whether a provider was set up.
    bool reporting() const { return plugin_ != nullptr; }

  private:
    json params_;
    std::string provider_, appName_, trackingID_;
    json apiKey_;
    std::unique_ptr<AnalyticsProvider> plugin_;
};

}  // namespace adventure
