#pragma once
// The program's command line:
//   adventure [--resources DIR] [--documents DIR] [--headless] [--demo] [--size WxH] [--frames N]
//             [--script FILE] [--screenshot FILE] [--report FILE] [--seed N]
// An option may also be written "--name=value". When one is given twice the later one counts, so a
// wrapper script can put defaults first and let its caller override them.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/runtime.h"

namespace app {

struct Options {
    std::optional<std::filesystem::path> resources;  // default: the build's resource folder
    std::optional<std::filesystem::path> documents;  // default: the per-user documents folder
    bool headless = false;
    int width = 960, height = 640;
    std::optional<long> frames;  // end after this many frames
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> screenshot;  // a PNG of the last frame
    // {"frames": N}, the frames played, for whoever measures a whole run from outside.
    std::optional<std::filesystem::path> report;
    bool help = false;
    bool demo = false;             // the engine demo instead of the game
    std::optional<uint64_t> seed;  // the random source's seed, so that a run repeats

    // The runtime settings these options ask for.
    platform::RuntimeOptions runtimeOptions() const;
};

struct ParsedOptions {
    Options options;
    std::string error;  // empty when the arguments were good
    bool ok() const { return error.empty(); }
};

// `args` are the arguments after the program name.
ParsedOptions parseOptions(const std::vector<std::string>& args);
ParsedOptions parseOptions(int argc, const char* const* argv);
std::string usage();

// For main: parses argv; on bad arguments prints the message and the usage to stderr and answers
// exit code 2, on --help prints the usage to stdout and answers 0; otherwise answers nullopt and
// fills `out`.
std::optional<int> parseCommandLine(int argc, const char* const* argv, Options& out);

}  // namespace app
