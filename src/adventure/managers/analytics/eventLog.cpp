#include "adventure/managers/analytics/eventLog.h"

#include <ctime>
#include <filesystem>
#include <fstream>

#include "platform/core/files.h"

namespace adventure {

using json = nlohmann::json;

AnalyticsLog::AnalyticsLog(const platform::Files& files, std::string provider)
    : files_(files), provider_(std::move(provider)) {}

void AnalyticsLog::logEvent(const std::vector<json>& arguments) { append({{"event", arguments}}); }

void AnalyticsLog::logScreenName(const std::string& name) { append({{"screenName", name}}); }

void AnalyticsLog::append(json record) {
    auto path = files_.pathFor(kFile, platform::BaseDir::Documents);
    if (!path) return;
    std::error_code ec;
    auto size = std::filesystem::file_size(*path, ec);
    if (!ec && size >= kMaxBytes) files_.rename(kFile, kOldFile, platform::BaseDir::Documents);

    // In this order on every line, for a reader skimming the file.
    nlohmann::ordered_json line;
    line["time"] = static_cast<int64_t>(std::time(nullptr));
    line["provider"] = provider_;
    for (auto it = record.begin(); it != record.end(); ++it) line[it.key()] = it.value();
    // Dumped on one line (line breaks inside texts are escaped); text that is no UTF-8 is replaced
    // rather than let the dump throw.
    std::ofstream out(*path, std::ios::binary | std::ios::app);
    out << line.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
    out.flush();
    if (!out && !failed_) {
        failed_ = true;
        platform::debugLog("analytics: cannot append to " + path->string());
    }
}

}  // namespace adventure
