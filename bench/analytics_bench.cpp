// Cost of an analytics report on the desktop, where every scene view appends one line to the
// provider's log in the documents folder (the file opened, written and closed each time).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "adventure/managers/analytics/eventLog.h"
#include "bench_support.h"
#include "platform/core/files.h"

namespace {

void BM_AnalyticsScreenView(benchmark::State& state) {
    auto root = benchsupport::freshDir("analytics");
    {
        platform::Files files({root / "res", root / "docs", root / "tmp", root / "caches"});
        adventure::AnalyticsLog log(files, "flurry");
        for (auto _ : state) log.logEvent({"screen", nlohmann::json{{"screenName", "street"}}});
    }
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}
BENCHMARK(BM_AnalyticsScreenView)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
