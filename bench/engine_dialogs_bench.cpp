// What the engine's drawn dialogs cost: opening an alert (building its texts and panel), answering
// it, and a frame drawn while one is up with the spinner turning.
#include <benchmark/benchmark.h>

#include "engine_support.h"
#include "platform/widgets/activity_indicator.h"
#include "platform/widgets/alert.h"

using namespace platform;
using namespace platform::widgets;
using benchsupport::makeRuntime;

namespace {

const AlertOptions kQuestion{
    "Delete photo?", "This photo and its notes will be gone for good.", {"No", "Yes"}, {}};

// Shown, answered with Enter, the answer delivered on the next frame.
void BM_AlertShowAndAnswer(benchmark::State& state) {
    auto rt = makeRuntime();
    DialogQueue q(*rt);
    int answers = 0;
    for (auto _ : state) {
        showAlert(q, kQuestion, [&](const AlertAnswer&) { ++answers; });
        rt->input().key("enter", "down");
        rt->input().key("enter", "up");
        rt->step();
    }
    if (answers != static_cast<int>(state.iterations())) state.SkipWithError("lost answers");
}
BENCHMARK(BM_AlertShowAndAnswer)->Unit(benchmark::kMillisecond);

void BM_FrameWithAlertAndSpinner(benchmark::State& state) {
    auto rt = makeRuntime();
    DialogQueue q(*rt);
    showAlert(q, kQuestion, nullptr);
    ActivityIndicator spinner(*rt);
    spinner.show();
    rt->step();
    for (auto _ : state) rt->step();
}
BENCHMARK(BM_FrameWithAlertAndSpinner)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
