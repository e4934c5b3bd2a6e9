#pragma once
// The scripted player: reads a script of one command a line, checks all of it, then plays it on
// the runtime's virtual clock, a few input events a frame. Commands live in a table keyed by name;
// the engine-level ones are built in and whoever owns the game adds the rest with registerCommand.
//
// Exit codes for the program: 0 when the last line has run, 2 when the script cannot be read or a
// line cannot be parsed, 1 when a command fails while playing (an expectation, a file not written,
// or the run stopping before the script ended).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Runtime;
}

namespace app {

// A problem tied to a script line; line 0 means the file as a whole.
struct ScriptError {
    std::string file;
    int line = 0;
    std::string message;
    std::string text() const;  // "FILE:LINE: message"
};

enum class ArgKind {
    Number,    // any finite number ("12", "-3.5")
    Duration,  // milliseconds, a finite number >= 0
    Integer,   // a whole number
    Word,      // one token without spaces
    Rest,      // the rest of the line, surrounding whitespace dropped, never empty
    Json,      // the rest of the line as one JSON value
};

struct ArgDef {
    std::string name;  // as shown in the usage line ("X", "MS", "NAME")
    ArgKind kind;
};

struct ScriptCommand;

// What a command takes. Rest and Json can only come last. `validate` may add a check of its own at
// parse time and answers an error message, or "" when the command is fine.
struct ArgSpec {
    using Validator = std::function<std::string(const ScriptCommand&)>;
    ArgSpec(std::vector<ArgDef> args = {}, Validator validate = nullptr)  // NOLINT: brace-built
        : args(std::move(args)), validate(std::move(validate)) {}
    std::vector<ArgDef> args;
    Validator validate;
};

// One argument as parsed: the text as written and, for the numeric and JSON kinds, its value.
struct ScriptArg {
    std::string text;
    double number = 0;
    nlohmann::json json;
};

struct ScriptCommand {
    std::string name;
    int line = 0;
    std::vector<ScriptArg> args;
    double number(size_t i) const { return args.at(i).number; }
    long integer(size_t i) const { return static_cast<long>(args.at(i).number); }
    const std::string& text(size_t i) const { return args.at(i).text; }
    const nlohmann::json& json(size_t i) const { return args.at(i).json; }
};

// Where the player's input goes. The runtime-backed host is made by ScriptPlayer::attach; tests can
// give their own.
class ScriptHost {
  public:
    virtual ~ScriptHost() = default;
    virtual void touch(const std::string& phase, float x, float y) = 0;
    virtual void key(const std::string& name, const std::string& phase) = 0;
    virtual void text(const std::string& text) = 0;
    // Writes a PNG of what is current to `file` (taken as given); answers success.
    virtual bool screenshot(const std::filesystem::path& file) = 0;
    virtual void quit() = 0;
    virtual platform::Runtime* runtime() { return nullptr; }
    // Seeds the random source; by default the runtime's. False when there is none to seed.
    virtual bool seed(uint64_t seed);
};

class ScriptContext;

// What a command answers when it has run for this frame.
class Step {
  public:
    using Continuation = std::function<Step(ScriptContext&)>;
    static Step next() { return Step(Kind::Next); }  // the next command runs in this same frame
    static Step wait(long frames);                   // the next command runs that many frames later
    static Step then(Continuation continuation);     // call `continuation` again at the next frame
    static Step fail(std::string message);           // stop the script: exit 1 naming the line

    enum class Kind { Next, Wait, Then, Fail };
    Kind kind() const { return kind_; }
    long frames() const { return frames_; }
    const Continuation& continuation() const { return continuation_; }
    const std::string& message() const { return message_; }

  private:
    explicit Step(Kind kind) : kind_(kind) {}
    Kind kind_;
    long frames_ = 0;
    Continuation continuation_;
    std::string message_;
};

// Handed to a command while it runs: the host, the command, and the input gestures every command
// can reuse (so `tapElement` is a lookup followed by tap()).
class ScriptContext {
  public:
    ScriptContext(ScriptHost& host, const ScriptCommand& command, const std::string& file)
        : host_(host), command_(command), file_(file) {}
    ScriptHost& host() { return host_; }
    platform::Runtime* runtime() { return host_.runtime(); }
    const ScriptCommand& command() const { return command_; }
    const std::string& scriptFile() const { return file_; }

    // Touch began now, ended at the next frame.
    Step tap(float x, float y);
    // Began now, held for `ms` (at least one frame), ended.
    Step hold(float x, float y, double ms);
    // Began at the first point, moved a step each frame along the line for `ms` (at least one
    // frame), ended at the second point in the frame of the last move.
    Step drag(float x1, float y1, float x2, float y2, double ms);
    // Key "down" now, "up" at the next frame.
    Step key(const std::string& name);

  private:
    ScriptHost& host_;
    const ScriptCommand& command_;
    const std::string& file_;
};

// Whole frames that cover `ms` on the 60-a-second clock (rounded up; 0 for 0).
long framesFor(double ms);

// A token of a script in quotes for a message, cut to 60 bytes (and its full length) when longer.
std::string quoteToken(std::string_view token);

class ScriptPlayer {
  public:
    using Handler = std::function<Step(ScriptContext&, const ScriptCommand&)>;

    ScriptPlayer();  // with the built-in commands
    ~ScriptPlayer();
    ScriptPlayer(const ScriptPlayer&) = delete;
    ScriptPlayer& operator=(const ScriptPlayer&) = delete;

    // Adds a command or replaces the one of that name. Register before load().
    void registerCommand(const std::string& name, ArgSpec spec, Handler handler);
    bool hasCommand(const std::string& name) const { return table_.count(name) != 0; }

    // Reads and parses the whole script; nothing runs yet. Answers the first error.
    std::optional<ScriptError> load(const std::filesystem::path& file);
    // Parses script text; `file` names it in messages.
    std::optional<ScriptError> parse(std::string_view text, const std::string& file);
    const std::vector<ScriptCommand>& commands() const { return commands_; }

    // Plays on the runtime: installs its frame hook (input through runtime.input(), screenshots of
    // runtime.display(), runtime.quit() at the end or on a failure).
    void attach(platform::Runtime& runtime);
    void attach(ScriptHost& host);  // the host must outlive playing
    // One frame of playing: runs commands until one needs to wait. Called by the frame hook.
    void frame();

    bool finished() const { return finished_; }  // every line has run
    const std::optional<ScriptError>& failure() const { return failure_; }
    int currentLine() const;  // 0 when none is running
    // 0 when finished, 1 on a failure or when playing stopped before the end.
    int exitCode() const { return failure_ ? 1 : finished_ ? 0 : 1; }

  private:
    struct Entry {
        ArgSpec spec;
        Handler handler;
    };
    void registerBuiltins();
    std::optional<ScriptError> parseLine(std::string_view line, int number, const std::string& file);
    // Runs one command or continuation of the active line; answers whether the frame goes on.
    bool run(const std::function<Step(ScriptContext&)>& body);

    std::map<std::string, Entry> table_;
    std::vector<ScriptCommand> commands_;
    std::string file_;
    std::unique_ptr<ScriptHost> ownedHost_;
    ScriptHost* host_ = nullptr;
    // The runtime keeps its hook after this player is gone; the hook checks this first.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    size_t index_ = 0;   // the next command to start
    size_t active_ = 0;  // the command running now
    long frame_ = 0;     // frames played so far
    long now_ = 0;       // the frame being played
    long resumeAt_ = 0;  // the frame at which playing goes on
    Step::Continuation pending_;
    bool finished_ = false;
    std::optional<ScriptError> failure_;
};

// Loads `file`, plays it on `runtime` (at most maxFrames frames when >= 0) and reports any error on
// stderr. Commands beyond the built-in ones must already be registered. Answers the exit code, and
// the frames played in `framesPlayed` when given.
int playScript(platform::Runtime& runtime, ScriptPlayer& player, const std::filesystem::path& file,
               long maxFrames = -1, long* framesPlayed = nullptr);

}  // namespace app
