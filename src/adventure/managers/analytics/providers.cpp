#include <functional>
#include <map>

#include "adventure/managers/analytics/eventLog.h"
#include "adventure/managers/analytics/provider.h"

namespace adventure {

std::unique_ptr<AnalyticsProvider> findAnalyticsProvider(const std::string& name,
                                                         const platform::Files& files) {
    using Factory = std::function<std::unique_ptr<AnalyticsProvider>()>;
    const std::map<std::string, Factory> providers = {
        {"flurry", [&] { return std::make_unique<AnalyticsLog>(files, "flurry"); }},
        {"google", [&] { return std::make_unique<AnalyticsLog>(files, "google"); }},
    };
    auto it = providers.find(name);
    if (it == providers.end()) return nullptr;
    // A provider that fails while being set up is as good as none: the game plays on without it.
    try {
        return it->second();
    } catch (...) {
        return nullptr;
    }
}

}  // namespace adventure
