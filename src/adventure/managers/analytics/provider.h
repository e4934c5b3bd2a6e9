#pragma once
// Where the analytics manager's reports go: one analytics service, found by its name.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace platform {
class Files;
}

namespace adventure {

class AnalyticsProvider {
  public:
    virtual ~AnalyticsProvider() = default;
    // The caller's arguments, as they were given.
    virtual void logEvent(const std::vector<nlohmann::json>& arguments) = 0;
    virtual void logScreenName(const std::string& name) = 0;
};

// The provider of that name, or null when this build has none of that name or it cannot be set up.
// The desktop has no analytics service to reach, so each provider keeps its reports in a log in the
// documents folder, for the developer to read.
std::unique_ptr<AnalyticsProvider> findAnalyticsProvider(const std::string& name,
                                                         const platform::Files& files);

}  // namespace adventure
