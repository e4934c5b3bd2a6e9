/*
 * Turns a text script into a list of checked commands and plays that list frame by frame against a
 * host that receives touches, keys and text. parse() resolves each line against the command table
 * and converts its arguments, so a bad line is reported before any command runs. While playing,
 * frame() calls handlers through run(), which turns the Step they return into player state: carry
 * on in this frame, resume at a later one, keep a continuation, or fail. Commands have to be
 * registered before parsing, and frame() does nothing until a host is attached.
 */
#include "app/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>

#include "app/audio_commands.h"
#include "platform/app/runtime.h"

namespace app {

namespace {

// '\n' is absent because parse() already splits on it; '\r' is included so that lines ending in CR
// LF parse like the others.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trimLeft(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    return s;
}

std::string_view trim(std::string_view s) {
    s = trimLeft(s);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Splits off the first whitespace-delimited token of `s` (which must not start with whitespace).
std::string_view takeToken(std::string_view& s) {
    size_t end = 0;
    while (end < s.size() && !isSpace(s[end])) ++end;
    std::string_view token = s.substr(0, end);
    // Only the view `s` moves; `token` still points at the same characters. The whitespace after
    // the token stays in `s`, so the caller trims before taking the next one.
    s.remove_prefix(end);
    return token;
}

// The whole token must be consumed, so "12px" is refused. from_chars also reads "inf" and "nan",
// which the isfinite test turns away.
std::optional<double> parseNumber(std::string_view s) {
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Parsing into an unsigned type makes from_chars refuse a minus sign, so "-1" is an error and does
// not wrap to a huge seed. A value beyond 64 bits is an error too.
std::optional<uint64_t> parseSeed(std::string_view s) {
    uint64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<long> parseInteger(std::string_view s) {
    long v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::string usageOf(const std::string& name, const ArgSpec& spec) {
    std::string usage = name;
    for (const auto& a : spec.args) usage += " " + a.name;
    return usage;
}

// The key names the engine gives its keys; a script naming another key has a typo.
bool knownKeyName(const std::string& name) {
    static const std::set<std::string> named = {"back",  "escape", "left", "right",  "up",   "down",
                                                "enter", "space",  "tab",  "delete", "home", "end"};
    if (named.count(name)) return true;
    if (name.size() == 1 && ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9')))
        return true;
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f') {
        auto n = parseInteger(std::string_view(name).substr(1));
        // The test on name[1] refuses "f01", which would otherwise parse as 1 and pass the range
        // check.
        return n && *n >= 1 && *n <= 12 && name[1] != '0';
    }
    return false;
}

// Runs `then` after `frames` frames (at least one).
Step afterFrames(long frames, Step::Continuation then) {
    // Each Then costs one frame, so the count drops by one per call. With frames = 3, two wrappers
    // run on the next two frames and `then` itself on the third.
    if (frames <= 1) return Step::then(std::move(then));
    // The lambda gives its `then` away when called, so one instance can be called only once;
    // frame() takes a continuation out of pending_ before calling it.
    return Step::then([frames, then = std::move(then)](ScriptContext&) mutable {
        return afterFrames(frames - 1, std::move(then));
    });
}

Step dragFrom(float x1, float y1, float x2, float y2, long step, long steps) {
    return Step::then([=](ScriptContext& c) {
        // A 50 ms drag has 3 steps: from x 0 to 90 the moves land near 30, near 60 and on 90. The
        // last step uses the end point itself, so float rounding cannot leave the touch slightly
        // off target.
        float t = static_cast<float>(step) / static_cast<float>(steps);
        float x = step == steps ? x2 : x1 + (x2 - x1) * t;
        float y = step == steps ? y2 : y1 + (y2 - y1) * t;
        c.host().touch("moved", x, y);
        if (step == steps) {
            c.host().touch("ended", x, y);
            return Step::next();
        }
        return dragFrom(x1, y1, x2, y2, step + 1, steps);
    });
}

// Forwards to the runtime by reference, so the runtime has to outlive this host.
class RuntimeHost : public ScriptHost {
  public:
    explicit RuntimeHost(platform::Runtime& runtime) : runtime_(runtime) {}
    void touch(const std::string& phase, float x, float y) override {
        runtime_.input().touch(phase, 0, x, y);
    }
    void key(const std::string& name, const std::string& phase) override {
        runtime_.input().key(name, phase);
    }
    void text(const std::string& text) override { runtime_.input().text(text); }
    bool screenshot(const std::filesystem::path& file) override {
        platform::PixelBuffer pixels = runtime_.display().capturePixels(nullptr);
        // An empty capture answers false, which the screenshot command turns into a script
        // failure.
        if (pixels.width <= 0 || pixels.height <= 0) return false;
        std::error_code ec;
        // Passing `ec` keeps a failed directory creation from throwing; the answer comes from
        // savePixels alone.
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
        return platform::Display::savePixels(pixels, file);
    }
    void quit() override { runtime_.quit(); }
    platform::Runtime* runtime() override { return &runtime_; }

  private:
    platform::Runtime& runtime_;
};

}  // namespace

// Goes through the virtual runtime(), so a host that keeps the default null runtime answers false
// here unless it overrides seed() as well.
bool ScriptHost::seed(uint64_t seed) {
    platform::Runtime* rt = runtime();
    if (!rt) return false;
    rt->system().random().seed(seed);
    return true;
}

std::string ScriptError::text() const {
    std::ostringstream out;
    out << file;
    if (line > 0) out << ':' << line;
    out << ": " << message;
    return out.str();
}

// A token of the script quoted for an error message, cut to a readable length: a long line would
// otherwise fill the terminal with itself.
std::string quoteToken(std::string_view token) {
    constexpr size_t kShown = 60;
    if (token.size() <= kShown) return "\"" + std::string(token) + "\"";
    size_t cut = kShown;
    // Bytes of the form 10xxxxxx continue a character, so the cut moves back to the byte that
    // starts it. If a three-byte character fills bytes 58 to 60, the cut goes from 60 to 58 and
    // drops it whole. Reading token[60] is valid because longer tokens only get this far.
    while (cut > 0 && (static_cast<unsigned char>(token[cut]) & 0xC0) == 0x80)
        --cut;  // whole UTF-8 characters
    return "\"" + std::string(token.substr(0, cut)) + "\u2026\" (" + std::to_string(token.size()) + " bytes)";
}

long framesFor(double ms) {
    // Written as a negation so that NaN gives 0 as well as zero and negative times. Above that, 20
    // ms is 1.2 frames and rounds up to 2.
    if (!(ms > 0)) return 0;
    // The small allowance keeps exact multiples of a frame (50 ms = 3 frames) from rounding up
    // through floating-point noise.
    return static_cast<long>(std::ceil(ms * 60.0 / 1000.0 - 1e-9));
}

Step Step::wait(long frames) {
    Step s(Kind::Wait);
    s.frames_ = frames;
    return s;
}

Step Step::then(Continuation continuation) {
    Step s(Kind::Then);
    s.continuation_ = std::move(continuation);
    return s;
}

Step Step::fail(std::string message) {
    Step s(Kind::Fail);
    s.message_ = std::move(message);
    return s;
}

Step ScriptContext::tap(float x, float y) {
    host_.touch("began", x, y);
    // The release is a continuation because both phases must not fall in the same frame. It
    // captures the coordinates by value and takes the context as a parameter: the ScriptContext of
    // this call is a local of run() and is gone by the next frame.
    return Step::then([x, y](ScriptContext& c) {
        c.host().touch("ended", x, y);
        return Step::next();
    });
}

Step ScriptContext::hold(float x, float y, double ms) {
    host_.touch("began", x, y);
    // The minimum of one frame makes a 0 ms hold behave like a tap; 100 ms holds for 6 frames.
    return afterFrames(std::max(1L, framesFor(ms)), [x, y](ScriptContext& c) {
        c.host().touch("ended", x, y);
        return Step::next();
    });
}

Step ScriptContext::drag(float x1, float y1, float x2, float y2, double ms) {
    host_.touch("began", x1, y1);
    // Steps count from 1, so the first move comes one frame after "began" and a drag of 0 ms still
    // makes one move, straight to the end point.
    return dragFrom(x1, y1, x2, y2, 1, std::max(1L, framesFor(ms)));
}

Step ScriptContext::key(const std::string& name) {
    host_.key(name, "down");
    return Step::then([name](ScriptContext& c) {
        c.host().key(name, "up");
        return Step::next();
    });
}

// The built-ins go in first, so a later registerCommand with the same name replaces one of them.
ScriptPlayer::ScriptPlayer() { registerBuiltins(); }

ScriptPlayer::~ScriptPlayer() = default;

void ScriptPlayer::registerCommand(const std::string& name, ArgSpec spec, Handler handler) {
    // These names could not be reached from a script: parseLine() skips lines starting with '#'
    // and ends the name at the first whitespace.
    if (name.empty() || name.front() == '#' ||
        std::any_of(name.begin(), name.end(), [](char c) { return isSpace(c); }))
        throw std::invalid_argument("script command name \"" + name + "\" cannot be used");
    // Comparing i + 1 with the size leaves out the last argument and avoids the unsigned wrap that
    // size() - 1 would give for an empty list.
    for (size_t i = 0; i + 1 < spec.args.size(); ++i) {
        if (spec.args[i].kind == ArgKind::Rest || spec.args[i].kind == ArgKind::Json)
            throw std::invalid_argument("script command \"" + name + "\": " + spec.args[i].name +
                                        " takes the rest of the line, so it must come last");
    }
    // Parsed commands keep only their name and frame() looks the handler up again. Replacing a
    // command after parsing would therefore hand the new handler arguments that were checked
    // against the old spec.
    table_[name] = Entry{std::move(spec), std::move(handler)};
}

void ScriptPlayer::registerBuiltins() {
    using K = ArgKind;
    registerCommand("wait", {{{"MS", K::Duration}}}, [](ScriptContext&, const ScriptCommand& c) {
        return Step::wait(framesFor(c.number(0)));
    });
    registerCommand("tap", {{{"X", K::Number}, {"Y", K::Number}}},
                    [](ScriptContext& ctx, const ScriptCommand& c) {
                        return ctx.tap(static_cast<float>(c.number(0)), static_cast<float>(c.number(1)));
                    });
    registerCommand(
        "drag",
        {{{"X1", K::Number}, {"Y1", K::Number}, {"X2", K::Number}, {"Y2", K::Number}, {"MS", K::Duration}}},
        [](ScriptContext& ctx, const ScriptCommand& c) {
            return ctx.drag(static_cast<float>(c.number(0)), static_cast<float>(c.number(1)),
                            static_cast<float>(c.number(2)), static_cast<float>(c.number(3)), c.number(4));
        });
    registerCommand("hold", {{{"X", K::Number}, {"Y", K::Number}, {"MS", K::Duration}}},
                    [](ScriptContext& ctx, const ScriptCommand& c) {
                        return ctx.hold(static_cast<float>(c.number(0)), static_cast<float>(c.number(1)),
                                        c.number(2));
                    });
    registerCommand("key",
                    {{{"NAME", K::Word}},
                     [](const ScriptCommand& c) {
                         // The check runs while parsing, so a misspelt key stops the script before
                         // its first frame. An empty string means the command is accepted.
                         return knownKeyName(c.text(0)) ? std::string()
                                                        : "unknown key " + quoteToken(c.text(0));
                     }},
                    [](ScriptContext& ctx, const ScriptCommand& c) { return ctx.key(c.text(0)); });
    registerCommand("type", {{{"TEXT", K::Rest}}}, [](ScriptContext& ctx, const ScriptCommand& c) {
        ctx.host().text(c.text(0));
        return Step::next();
    });
    // N is kept as a Word because numeric arguments are stored as double, which cannot hold every
    // 64-bit seed exactly.
    registerCommand("seed",
                    {{{"N", K::Word}},
                     [](const ScriptCommand& c) {
                         return parseSeed(c.text(0))
                                    ? std::string()
                                    : "N is not a whole number of 0 or more: \"" + c.text(0) + "\"";
                     }},
                    [](ScriptContext& ctx, const ScriptCommand& c) {
                        // The dereference relies on the validator above having parsed the same
                        // text successfully.
                        if (!ctx.host().seed(*parseSeed(c.text(0))))
                            return Step::fail("seed: no random source");
                        return Step::next();
                    });
    // Rest lets the file name contain spaces.
    registerCommand("screenshot", {{{"FILE", K::Rest}}}, [](ScriptContext& ctx, const ScriptCommand& c) {
        if (!ctx.host().screenshot(c.text(0)))
            return Step::fail("cannot write screenshot \"" + c.text(0) + "\"");
        return Step::next();
    });
    registerAudioCommands(*this);
}

std::optional<ScriptError> ScriptPlayer::load(const std::filesystem::path& file) {
    std::error_code ec;
    std::ifstream in;
    // Only a regular file is opened, so a directory is reported as unreadable, and the `ec`
    // overload reports a missing path without throwing.
    if (std::filesystem::is_regular_file(file, ec)) in.open(file, std::ios::binary);
    std::string content;
    if (in.is_open()) content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
        commands_.clear();
        file_ = file.string();
        return ScriptError{file.string(), 0, "cannot read the script"};
    }
    return parse(content, file.string());
}

std::optional<ScriptError> ScriptPlayer::parse(std::string_view text, const std::string& file) {
    commands_.clear();
    file_ = file;
    // All play state is reset together with the commands, so one player can parse and play several
    // scripts in turn.
    index_ = 0, frame_ = 0, resumeAt_ = 0, active_ = 0;
    pending_ = nullptr;
    finished_ = false;
    failure_.reset();
    int number = 0;
    // The bound is inclusive so that empty text counts as one blank line. At the last line `end`
    // is the text size, which puts `pos` one past it and ends the loop.
    for (size_t pos = 0; pos <= text.size();) {
        size_t end = std::min(text.find('\n', pos), text.size());
        // The number goes up for blank and comment lines too, so messages match the line numbers
        // of an editor.
        if (auto error = parseLine(text.substr(pos, end - pos), ++number, file)) {
            // Commands from the lines before the error are dropped, so a script is never left half
            // loaded.
            commands_.clear();
            return error;
        }
        pos = end + 1;
    }
    return std::nullopt;
}

std::optional<ScriptError> ScriptPlayer::parseLine(std::string_view line, int number,
                                                   const std::string& file) {
    auto error = [&](std::string message) { return ScriptError{file, number, std::move(message)}; };
    std::string_view rest = trimLeft(line);
    // The empty test has to come first: front() on an empty view is undefined.
    if (trim(rest).empty() || rest.front() == '#') return std::nullopt;

    std::string name(takeToken(rest));
    auto found = table_.find(name);
    if (found == table_.end()) return error("unknown command " + quoteToken(name));
    const ArgSpec& spec = found->second.spec;
    const std::string usage = " (usage: " + usageOf(name, spec) + ")";

    ScriptCommand command{name, number, {}};
    for (const ArgDef& def : spec.args) {
        rest = trimLeft(rest);
        ScriptArg arg;
        if (def.kind == ArgKind::Rest || def.kind == ArgKind::Json) {
            arg.text = std::string(trim(rest));
            // Emptying `rest` marks the line as used up, so the check for surplus text after the
            // loop passes.
            rest = {};
        } else {
            arg.text = std::string(takeToken(rest));
        }
        // Catches both a line that ends too early and a Rest or Json argument made only of
        // whitespace.
        if (arg.text.empty()) return error(name + ": missing " + def.name + usage);

        switch (def.kind) {
            case ArgKind::Number:
            case ArgKind::Duration: {
                auto v = parseNumber(arg.text);
                if (!v) return error(name + ": " + def.name + " is not a number: " + quoteToken(arg.text));
                if (def.kind == ArgKind::Duration && *v < 0)
                    return error(name + ": " + def.name + " cannot be negative: " + quoteToken(arg.text));
                arg.number = *v;
                break;
            }
            case ArgKind::Integer: {
                auto v = parseInteger(arg.text);
                if (!v)
                    return error(name + ": " + def.name + " is not a whole number: " + quoteToken(arg.text));
                // The value is stored as a double and integer() casts it back, which is exact for
                // magnitudes up to 2^53.
                arg.number = static_cast<double>(*v);
                break;
            }
            case ArgKind::Json:
                // The final `false` turns exceptions off, so bad JSON comes back as a discarded
                // value and can be reported with its line.
                arg.json = nlohmann::json::parse(arg.text, nullptr, false);
                if (arg.json.is_discarded())
                    return error(name + ": " + def.name + " is not valid JSON: " + quoteToken(arg.text));
                break;
            case ArgKind::Word:
            case ArgKind::Rest:
                break;
        }
        command.args.push_back(std::move(arg));
    }
    rest = trim(rest);
    // "tap 1 2 3" ends here with: tap: unexpected "3" (usage: tap X Y).
    if (!rest.empty()) return error(name + ": unexpected " + quoteToken(rest) + usage);
    if (spec.validate) {
        // Runs last, so a validator can count on all arguments being present and converted.
        std::string message = spec.validate(command);
        if (!message.empty()) return error(name + ": " + message);
    }
    commands_.push_back(std::move(command));
    return std::nullopt;
}

void ScriptPlayer::attach(platform::Runtime& runtime) {
    ownedHost_ = std::make_unique<RuntimeHost>(runtime);
    host_ = ownedHost_.get();
    // The hook holds the flag weakly; a shared copy would keep it alive and the expired() test
    // could never succeed.
    runtime.setFrameHook([this, alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.expired()) frame();
    });
}

// No frame hook is installed here, so the caller drives playing by calling frame() itself.
void ScriptPlayer::attach(ScriptHost& host) { host_ = &host; }

int ScriptPlayer::currentLine() const {
    if (finished_ || (index_ == 0 && !pending_)) return 0;
    // active_ stays on a command while its wait or continuation is outstanding, so the line
    // reported is the one being waited for. The bound covers an empty command list.
    return active_ < commands_.size() ? commands_[active_].line : 0;
}

void ScriptPlayer::frame() {
    if (finished_ || failure_ || !host_) return;
    now_ = frame_++;
    // The frame counter has already gone up, so frames spent waiting count towards resumeAt_.
    if (now_ < resumeAt_) return;
    if (pending_) {
        Step::Continuation continuation = std::move(pending_);
        // A moved-from std::function has no specified state, so it is cleared explicitly. Left
        // set, it would run again after a continuation that answered Next or Wait.
        pending_ = nullptr;
        // When the continuation answers Next, the loop below starts the next command in this same
        // frame. After a tap, "ended" and the next command's first input thus share a frame.
        if (!run([&](ScriptContext& ctx) { return continuation(ctx); })) return;
    }
    while (index_ < commands_.size()) {
        // index_ moves on before the handler runs, so a command that waits is not started again
        // when playing resumes.
        active_ = index_++;
        const Handler& handler = table_.at(commands_[active_].name).handler;
        if (!run([&](ScriptContext& ctx) { return handler(ctx, commands_[active_]); })) return;
    }
    // Reached only when no command is left and none asked to wait. A final "wait 50" therefore
    // delays the end by 3 frames, and an empty script ends on its first frame.
    finished_ = true;
    host_->quit();
}

bool ScriptPlayer::run(const std::function<Step(ScriptContext&)>& body) {
    const ScriptCommand& command = commands_[active_];
    ScriptContext ctx(*host_, command, file_);
    std::optional<Step> step;
    try {
        step = body(ctx);
    } catch (const std::exception& e) {
        // Standard exceptions from a handler, such as at() with a bad index, become a script
        // failure with a line number and do not escape into the frame hook.
        step = Step::fail(command.name + ": " + e.what());
    }
    switch (step->kind()) {
        case Step::Kind::Next:
            return true;
        case Step::Kind::Wait:
            if (step->frames() <= 0) return true;
            // Waiting 3 frames from frame 10 resumes at frame 13; a count of zero or less was
            // treated as Next above.
            resumeAt_ = now_ + step->frames();
            return false;
        case Step::Kind::Then:
            // active_ is left alone, so the continuation sees the same command and a later failure
            // names its line.
            pending_ = step->continuation();
            resumeAt_ = now_ + 1;
            return false;
        case Step::Kind::Fail:
            failure_ = ScriptError{file_, command.line, step->message()};
            host_->quit();
            return false;
    }
    return false;
}

int playScript(platform::Runtime& runtime, ScriptPlayer& player, const std::filesystem::path& file,
               long maxFrames, long* framesPlayed) {
    if (auto error = player.load(file)) {
        std::cerr << error->text() << std::endl;
        return 2;
    }
    player.attach(runtime);
    const long frames = runtime.run(maxFrames);
    if (framesPlayed) *framesPlayed = frames;
    // Removes the hook that attach() installed, so further frames of the runtime no longer reach
    // this player.
    runtime.setFrameHook(nullptr);
    // Has to be tested before finished(), because a failed script is unfinished too and would be
    // reported as merely stopped.
    if (player.failure()) {
        std::cerr << player.failure()->text() << std::endl;
        return 1;
    }
    if (!player.finished()) {
        std::cerr
            << ScriptError{file.string(), player.currentLine(), "stopped before the script ended"}.text()
            << std::endl;
        return 1;
    }
    return 0;
}

}  // namespace app
