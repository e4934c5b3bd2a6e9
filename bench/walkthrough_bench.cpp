// The whole story, from a first launch to the ending and the main menu, played by the game's own
// program headless at 240x160 on the virtual clock, as the walkthrough test plays it. The program
// runs as a child process so that its CPU time and peak memory are its own: the frames played come
// from its report, CPU and peak resident memory from the kernel's account of the finished child.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench_support.h"
#include "e2e/walkthrough.h"

namespace fs = std::filesystem;

namespace {

// The build's program beside its resource folder, unless ADVENTURE_GAME_BIN names another.
fs::path walkthroughProgram() {
    if (const char* bin = std::getenv("ADVENTURE_GAME_BIN")) return bin;
    return fs::path(ADVENTURE_GAME_RESOURCES).parent_path() / "adventure";
}

// Runs the program on the script; answers its exit code (-1 when it could not run).
int runWalkthroughChild(const fs::path& dir, const fs::path& script) {
    std::vector<std::string> args = {walkthroughProgram().string(),
                                     "--headless",
                                     "--resources",
                                     ADVENTURE_GAME_RESOURCES,
                                     "--documents",
                                     (dir / "docs").string(),
                                     "--size",
                                     "240x160",
                                     "--script",
                                     script.string(),
                                     "--report",
                                     (dir / "report.json").string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ADVENTURE_QUIET", "1", 1);
    const fs::path errFile = dir / "stderr.txt";
    pid_t pid = fork();
    if (pid == 0) {
        int fd = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || dup2(fd, 2) < 0) _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (pid < 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void BM_Walkthrough(benchmark::State& state) {
    if (!fs::exists(walkthroughProgram())) return state.SkipWithError("no game program beside the resources");
    const fs::path dir = benchsupport::freshDir("walkthrough");
    const fs::path script = dir / "walkthrough.txt";
    benchsupport::writeText(script, e2e::walkthroughFirstHalf() + e2e::walkthroughSecondHalf());
    int code = 0;
    for (auto _ : state) code = runWalkthroughChild(dir, script);
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    std::ifstream reportIn(dir / "report.json");
    const std::string report((std::istreambuf_iterator<char>(reportIn)), std::istreambuf_iterator<char>());
    const auto at = report.find(':');
    const double frames = at == std::string::npos ? 0 : std::atof(report.c_str() + at + 1);
    std::error_code ec;
    if (code != 0) {
        std::ifstream errIn(dir / "stderr.txt");
        const std::string err((std::istreambuf_iterator<char>(errIn)), std::istreambuf_iterator<char>());
        fs::remove_all(dir, ec);
        return state.SkipWithError(("the walkthrough failed: " + err).c_str());
    }
    fs::remove_all(dir, ec);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    state.counters["frames"] = frames;
    state.counters["virtual_s"] = frames / 60.0;
    state.counters["child_cpu_s"] = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace

BENCHMARK(BM_Walkthrough)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_MAIN();
