/*
 * Turns the command line into an `Options` value and that into the settings the runtime starts
 * with. `parseCommandLine` hands argv to `parseOptions`, which makes one pass from left to right
 * and stops at the first bad argument; later options overwrite earlier ones. The outcome is either
 * an exit code with text already printed or a filled `Options`, on which `runtimeOptions` is
 * called afterwards. Paths are stored as given, without a look at the file system.
 */
#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <iostream>

namespace app {

namespace {

// The whole text must be the number: "12x" stops early, an empty string or "+5" does not parse,
// and a value too big for a long sets the error code. "0" and "-3" do parse and are refused by the
// range test.
std::optional<long> parsePositive(std::string_view s, long max) {
    long v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < 1 || v > max) return std::nullopt;
    return v;
}

// The `--size` error message spells this limit out, so the two have to change together.
constexpr long kMaxSide = 16384;
// The software rasteriser takes nearly all of a headless run's time; a frame in four still draws
// every room, effect and message the run shows for more than a few frames.
constexpr int kHeadlessDrawEvery = 4;

}  // namespace

std::string usage() {
    // The default size is written out here as well as in `Options`; a change to one needs the
    // other.
    return "usage: adventure [--resources DIR] [--documents DIR] [--headless] [--size WxH] [--frames N]\n"
           "                 [--script FILE] [--screenshot FILE] [--report FILE] [--seed N] [--demo]\n"
           "  --resources DIR    the game's data (default: the build's resource folder)\n"
           "  --documents DIR    where saved games go (default: the per-user data folder)\n"
           "  --headless         no window: offscreen video, no sound, a virtual clock\n"
           "  --demo             show the engine's demo scene instead of the game\n"
           "  --size WxH         window size in pixels (default 960x640)\n"
           "  --frames N         end after N frames\n"
           "  --script FILE      play the commands of FILE on the virtual clock\n"
           "  --screenshot FILE  write a PNG of the last frame\n"
           "  --report FILE      write the number of frames played, as JSON, at the end\n"
           "  --seed N           seed the random source (a whole number, 0 or more) so that a run\n"
           "                     repeats; without it, headless and scripted runs take a fixed seed\n"
           "                     and a window the clock\n";
}

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions result;
    Options& o = result.options;
    // Options read before the mistake stay in the result, so a caller must ask `ok()` before using
    // them.
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        if (name.rfind("--", 0) == 0) {
            // Splits at the first "=", so `--script=a=b` has the value "a=b".
            if (size_t eq = name.find('='); eq != std::string::npos) {
                value = name.substr(eq + 1);
                name = name.substr(0, eq);
            }
        } else if (name != "-h") {
            return fail("unexpected argument \"" + name + "\"");
        }

        if (name == "--headless" || name == "--demo" || name == "--help" || name == "-h") {
            // Even an empty value, as in `--headless=`, is refused.
            if (value) return fail(name + " takes no value");
            (name == "--headless" ? o.headless : name == "--demo" ? o.demo : o.help) = true;
            continue;
        }
        // The name is checked before a value is fetched, so a misspelt last option is reported as
        // unknown and not as lacking a value. A new option with a value needs an entry here and a
        // branch below.
        static const char* const kWithValue[] = {"--resources", "--documents",  "--size", "--frames",
                                                 "--script",    "--screenshot", "--seed", "--report"};
        if (std::find(std::begin(kWithValue), std::end(kWithValue), name) == std::end(kWithValue))
            return fail("unknown option \"" + name + "\"");
        if (!value) {
            if (i + 1 >= args.size()) return fail(name + " needs a value");
            // Takes the next argument whatever it looks like, leading dashes included, and moves
            // the index on so that the loop does not read it as an option.
            value = args[++i];
        }
        // Catches both `--size=` and a separate empty argument.
        if (value->empty()) return fail(name + " needs a value");

        if (name == "--resources") {
            o.resources = *value;
        } else if (name == "--documents") {
            o.documents = *value;
        } else if (name == "--script") {
            o.script = *value;
        } else if (name == "--screenshot") {
            o.screenshot = *value;
        } else if (name == "--report") {
            o.report = *value;
        } else if (name == "--seed") {
            // Parsed apart from `parsePositive` because 0 is a valid seed and the range is that of
            // an unsigned 64-bit number. A minus sign does not parse for an unsigned type.
            uint64_t seed = 0;
            auto [end, ec] = std::from_chars(value->data(), value->data() + value->size(), seed);
            if (ec != std::errc() || end != value->data() + value->size())
                return fail("--seed needs a whole number of 0 or more, not \"" + *value + "\"");
            o.seed = seed;
        } else if (name == "--frames") {
            auto n = parsePositive(*value, 1L << 40);
            if (!n) return fail("--frames needs a whole number of frames above 0, not \"" + *value + "\"");
            o.frames = *n;
        } else if (name == "--size") {
            // "800x600" gives 800 and 600. Without an "x" both sides are empty, and "1x2x3" fails
            // because "2x3" is not a whole number.
            size_t x = value->find('x');
            auto w = x == std::string::npos ? std::nullopt : parsePositive(value->substr(0, x), kMaxSide);
            auto h = x == std::string::npos ? std::nullopt : parsePositive(value->substr(x + 1), kMaxSide);
            if (!w || !h)
                return fail("--size needs WIDTHxHEIGHT in pixels (1 to 16384), not \"" + *value + "\"");
            o.width = static_cast<int>(*w), o.height = static_cast<int>(*h);
        }
    }
    return result;
}

ParsedOptions parseOptions(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Starts at 1 to leave out the program name.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parseOptions(args);
}

platform::RuntimeOptions Options::runtimeOptions() const {
    platform::RuntimeOptions r;
    // Set only when given, so that the runtime's own default stays in place otherwise; the same
    // goes for `drawEvery` below.
    if (resources) r.resources = *resources;
    r.documents = documents;
    r.headless = headless;
    if (headless) r.drawEvery = kHeadlessDrawEvery;
    r.virtualClock = script.has_value();  // a script plays on the virtual clock, in a window or not
    r.width = width;
    r.height = height;
    r.seed = seed;
    return r;
}

std::optional<int> parseCommandLine(int argc, const char* const* argv, Options& out) {
    ParsedOptions parsed = parseOptions(argc, argv);
    // Errors come before help: `--help` together with an unknown option prints the error and
    // answers 2.
    if (!parsed.ok()) {
        std::cerr << "adventure: " << parsed.error << "\n" << usage();
        return 2;
    }
    if (parsed.options.help) {
        std::cout << usage();
        return 0;
    }
    // `out` is written on this path alone; after an error or `--help` it keeps what the caller had
    // in it.
    out = parsed.options;
    return std::nullopt;
}

}  // namespace app
