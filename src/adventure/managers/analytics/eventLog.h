#pragma once
// A provider's reports as JSON lines appended to a file of the documents folder, one line a
// report: {"time" (seconds since the epoch), "provider", and the report's own fields}. The file is
// kept below a size: past it, it becomes the old log (replacing the one before) and a new one starts.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "adventure/managers/analytics/provider.h"

namespace adventure {

class AnalyticsLog : public AnalyticsProvider {
  public:
    static constexpr const char* kFile = "analytics.log";
    static constexpr const char* kOldFile = "analytics.old.log";
    static constexpr uintmax_t kMaxBytes = 1 << 20;

    AnalyticsLog(const platform::Files& files, std::string provider);

    // {"event": the arguments}.
    void logEvent(const std::vector<nlohmann::json>& arguments) override;
    // {"screenName": name}.
    void logScreenName(const std::string& name) override;

  private:
    void append(nlohmann::json record);

    const platform::Files& files_;
    std::string provider_;
    bool failed_ = false;  // a failed write is reported once
};

}  // namespace adventure
