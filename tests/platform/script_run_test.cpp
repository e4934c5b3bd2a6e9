/*
 * Plays scripts and checks what reaches the host and on which frame. Most tests use a host that
 * only logs its calls, each with a frame number, so a whole run can be compared as a list of
 * strings without an engine. The order is the same throughout: parse, attach, then one
 * player.frame() for each frame, called by play() or by the frame loop of a real runtime. When the
 * script ends or a command fails, the host is asked to quit.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>

#include "app/script.h"
#include "platform/app/runtime.h"

namespace {

using app::ScriptContext;
using app::ScriptPlayer;
using app::Step;

// Writes down what the player does, frame by frame: "FRAME what args".
class RecordingHost : public app::ScriptHost {
  public:
    // Set by play(), not counted here; each log entry takes the value current at the time of the
    // call.
    long frame = 0;
    std::vector<std::string> log;
    int quits = 0;
    // Set to false, it makes screenshot() report a failure to the player while still logging the
    // call.
    bool screenshotsWork = true;

    void touch(const std::string& phase, float x, float y) override { note(phase, x, y); }
    void key(const std::string& name, const std::string& phase) override {
        write("key " + name + " " + phase);
    }
    void text(const std::string& text) override { write("text [" + text + "]"); }
    bool screenshot(const std::filesystem::path& file) override {
        write("screenshot " + file.string());
        return screenshotsWork;
    }
    void quit() override {
        ++quits;
        write("quit");
    }
    bool seed(uint64_t seed) override {
        write("seed " + std::to_string(seed));
        return true;
    }

  private:
    // A stream prints floats with up to six significant digits and no trailing zeros, so 10 stays
    // "10"; std::to_string would give "10.000000" and break the expected logs.
    void note(const std::string& phase, float x, float y) {
        std::ostringstream s;
        s << phase << " " << x << " " << y;
        write(s.str());
    }
    void write(const std::string& what) { log.push_back(std::to_string(frame) + " " + what); }
};

// Plays `script` for `frames` frames and answers the log.
std::vector<std::string> play(ScriptPlayer& player, RecordingHost& host, const std::string& script,
                              long frames = 400) {
    auto error = player.parse(script, "s.txt");
    EXPECT_FALSE(error) << error->text();
    player.attach(host);
    // The loop runs on after the script has ended, so anything the player did after quitting would
    // show in the log.
    for (host.frame = 0; host.frame < frames; ++host.frame) player.frame();
    return host.log;
}

using Log = std::vector<std::string>;

TEST(ScriptRun, CommandsTakeTheirFrames) {
    struct Case {
        const char* script;
        Log log;
    };
    // A command starts in the frame in which the one before it ended, so two taps share frame 1.
    // Times are rounded up to whole frames: a 50 ms drag is three, moving by (10, 20) each on the
    // way to (30, 60), and ends in the frame of its last move. A wait of 0 costs no frame, but a
    // drag or hold of 0 still takes one, so that its end comes a frame after its start.
    const Case cases[] = {
        {"tap 10 20\ntap 3 4", {"0 began 10 20", "1 ended 10 20", "1 began 3 4", "2 ended 3 4", "2 quit"}},
        {"wait 50\ntype hi", {"3 text [hi]", "3 quit"}},
        {"wait 1\ntype a\nwait 0\ntype b", {"1 text [a]", "1 text [b]", "1 quit"}},
        {"type a\ntype b", {"0 text [a]", "0 text [b]", "0 quit"}},
        {"drag 0 0 30 60 50",
         {"0 began 0 0", "1 moved 10 20", "2 moved 20 40", "3 moved 30 60", "3 ended 30 60", "3 quit"}},
        {"drag 5 5 9 9 0", {"0 began 5 5", "1 moved 9 9", "1 ended 9 9", "1 quit"}},
        {"hold 5 6 100", {"0 began 5 6", "6 ended 5 6", "6 quit"}},
        {"hold 5 6 0", {"0 began 5 6", "1 ended 5 6", "1 quit"}},
        {"key a\nkey back", {"0 key a down", "1 key a up", "1 key back down", "2 key back up", "2 quit"}},
        {"# nothing but a comment", {"0 quit"}},
        {"screenshot shots/a.png\nwait 20\nscreenshot b.png",
         {"0 screenshot shots/a.png", "2 screenshot b.png", "2 quit"}},
        {"wait 1000", {"60 quit"}},
        {"seed 0\nseed 18446744073709551615\ntype x",
         {"0 seed 0", "0 seed 18446744073709551615", "0 text [x]", "0 quit"}},
    };
    for (const auto& c : cases) {
        ScriptPlayer player;
        RecordingHost host;
        EXPECT_EQ(play(player, host, c.script), c.log) << c.script;
        EXPECT_TRUE(player.finished()) << c.script;
        EXPECT_FALSE(player.failure()) << c.script;
        EXPECT_EQ(player.exitCode(), 0) << c.script;
        EXPECT_EQ(host.quits, 1) << "quit once, then nothing more: " << c.script;
    }
}

TEST(ScriptRun, AScriptCutShortIsNotASuccess) {
    ScriptPlayer player;
    RecordingHost host;
    play(player, host, "tap 1 1\nwait 1000\ntap 2 2", 30);
    EXPECT_FALSE(player.finished());
    EXPECT_FALSE(player.failure());
    EXPECT_EQ(player.exitCode(), 1);
    EXPECT_EQ(player.currentLine(), 2);
    EXPECT_EQ(host.quits, 0);
}

TEST(ScriptRun, AFailedCommandStopsThePlayWithItsLine) {
    ScriptPlayer player;
    RecordingHost host;
    player.registerCommand(
        "expectTrue", {{{"JSON", app::ArgKind::Json}}}, [](ScriptContext&, const app::ScriptCommand& c) {
            return c.json(0) == true ? Step::next() : Step::fail("got " + c.json(0).dump());
        });
    auto log = play(player, host, "expectTrue true\ntap 1 1\n\nexpectTrue 5\ntype never");
    EXPECT_EQ(log, (Log{"0 began 1 1", "1 ended 1 1", "1 quit"}));
    ASSERT_TRUE(player.failure());
    EXPECT_EQ(player.failure()->line, 4);
    EXPECT_EQ(player.failure()->text(), "s.txt:4: got 5");
    EXPECT_EQ(player.exitCode(), 1);
    EXPECT_FALSE(player.finished());
}

TEST(ScriptRun, AScreenshotThatCannotBeWrittenFails) {
    ScriptPlayer player;
    RecordingHost host;
    host.screenshotsWork = false;
    // The 10 ms wait rounds up to one frame, so both the refused screenshot and the quit fall on
    // frame 1.
    play(player, host, "wait 10\nscreenshot /nowhere/x.png\ntype never");
    ASSERT_TRUE(player.failure());
    EXPECT_EQ(player.failure()->line, 2);
    EXPECT_NE(player.failure()->message.find("/nowhere/x.png"), std::string::npos);
    EXPECT_EQ(host.log.back(), "1 quit");
}

TEST(ScriptRun, ACommandThatThrowsFailsItsLine) {
    ScriptPlayer player;
    RecordingHost host;
    // The return type has to be written out: a body that only throws would otherwise be deduced as
    // void. The player turns the exception into a failure of that line, so it does not leave
    // player.frame().
    player.registerCommand("boom", {}, [](ScriptContext&, const app::ScriptCommand&) -> Step {
        throw std::runtime_error("no such thing");
    });
    play(player, host, "wait 0\nboom");
    ASSERT_TRUE(player.failure());
    EXPECT_EQ(player.failure()->line, 2);
    EXPECT_NE(player.failure()->message.find("no such thing"), std::string::npos);
}

TEST(ScriptRun, RegisteredCommandsReuseTheGesturesAndSeeTheirOwnLine) {
    // The shape of an element command: look something up, then tap or hold there.
    ScriptPlayer player;
    RecordingHost host;
    std::vector<int> lines;
    // The handler runs once and answers a step that the player carries out over the following
    // frames, so a gesture of the context can simply be returned. There is no runtime to look
    // things up in, because the player is attached to a plain host.
    player.registerCommand("tapThing", {{{"NAME", app::ArgKind::Word}}},
                           [&](ScriptContext& ctx, const app::ScriptCommand& c) {
                               lines.push_back(ctx.command().line);
                               EXPECT_EQ(ctx.scriptFile(), "s.txt");
                               EXPECT_EQ(ctx.runtime(), nullptr);
                               if (c.text(0) == "door") return ctx.tap(100, 50);
                               if (c.text(0) == "lever") return ctx.hold(7, 8, 50);
                               return Step::fail("no \"" + c.text(0) + "\"");
                           });
    auto log = play(player, host, "tapThing door\ntapThing lever\ntapThing window");
    // The lever's 50 ms hold is three frames, from 1 to 4. The missing window then fails in frame
    // 4, so it leaves only the quit.
    EXPECT_EQ(log, (Log{"0 began 100 50", "1 ended 100 50", "1 began 7 8", "4 ended 7 8", "4 quit"}));
    // One entry for each command, though the gestures span several frames: the handler is not
    // called again while its step is under way.
    EXPECT_EQ(lines, (std::vector<int>{1, 2, 3}));
    ASSERT_TRUE(player.failure());
    EXPECT_EQ(player.failure()->text(), "s.txt:3: no \"window\"");
}

TEST(ScriptRun, ContinuationsAndWaitsChain) {
    ScriptPlayer player;
    RecordingHost host;
    // Waits a frame, types, then waits three more frames before the next line.
    player.registerCommand("slow", {}, [](ScriptContext&, const app::ScriptCommand&) {
        // The continuation runs on the next frame, hence "late" on frame 1. Step::wait counts
        // frames, not milliseconds, so the next line is reached on frame 1 + 3 = 4.
        return Step::then([](ScriptContext& ctx) {
            ctx.host().text("late");
            return Step::wait(3);
        });
    });
    EXPECT_EQ(play(player, host, "slow\ntype next"), (Log{"1 text [late]", "4 text [next]", "4 quit"}));
}

TEST(ScriptRun, SeedFailsWithoutARandomSourceAndReseedsTheRuntimes) {
    // Overrides everything but seed(), so the base class answers for it, and the player takes that
    // answer as a failure.
    struct NoRandom : app::ScriptHost {
        void touch(const std::string&, float, float) override {}
        void key(const std::string&, const std::string&) override {}
        void text(const std::string&) override {}
        bool screenshot(const std::filesystem::path&) override { return true; }
        void quit() override {}
    } bare;
    ScriptPlayer player;
    ASSERT_FALSE(player.parse("wait 0\nseed 3", "s.txt"));
    player.attach(bare);
    player.frame();
    ASSERT_TRUE(player.failure());
    EXPECT_EQ(player.failure()->line, 2);

    platform::RuntimeOptions options;
    options.headless = true;
    options.width = 120, options.height = 80;
    // The process id keeps test processes that run side by side out of each other's directory.
    options.documents = std::filesystem::temp_directory_path() / ("script_seed_" + std::to_string(getpid()));
    auto runtime = platform::Runtime::create(options);
    ASSERT_TRUE(runtime);
    // Four draws from 1 to 1000, so that two generators in different states are very unlikely to
    // agree by chance.
    auto draws = [](platform::Random& r) {
        std::vector<int64_t> out;
        for (int i = 0; i < 4; ++i) out.push_back(r.between(1, 1000));
        return out;
    };
    for (int i = 0; i < 3; ++i) runtime->system().random().next();  // the run has drawn already
    ScriptPlayer seeded;
    ASSERT_FALSE(seeded.parse("seed 1234", "s.txt"));
    seeded.attach(*runtime);
    runtime->run(5);
    EXPECT_TRUE(seeded.finished());
    // The reference is a new generator with the script's seed: the runtime's must continue exactly
    // like it, whatever was drawn from it earlier.
    platform::Random expected(1234);
    EXPECT_EQ(draws(runtime->system().random()), draws(expected));
    runtime.reset();
    std::filesystem::remove_all(*options.documents);
}

TEST(ScriptRun, PlaysIntoAHeadlessRuntime) {
    std::string pattern = (std::filesystem::temp_directory_path() / "script_run_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    std::filesystem::path dir = pattern;
    platform::RuntimeOptions options;
    options.headless = true;
    options.documents = dir / "docs";
    options.width = 480, options.height = 320;
    std::string error;
    auto runtime = platform::Runtime::create(options, &error);
    ASSERT_TRUE(runtime) << error;

    Log log;
    // Reads the clock when called, so each listener logs the frame in which its event arrived.
    auto at = [&] { return std::to_string(runtime->clock().frame()) + " "; };
    // Centred on (100, 100), the square reaches from 75 to 125 both ways, so every point the
    // script touches lies inside it.
    auto target = runtime->display().newRect(nullptr, 100, 100, 50, 50);
    target->addTouchListener([&](const platform::TouchEvent& e) {
        std::ostringstream s;
        s << at() << e.phase << " " << e.x << " " << e.y;
        log.push_back(s.str());
        return true;
    });
    target->addTapListener([&](const platform::TouchEvent& e) {
        log.push_back(at() + "tap " + std::to_string(e.numTaps));
        return true;
    });
    runtime->events().addListener("key", [&](const platform::Event& e) {
        log.push_back(at() + "key " + e.data.value("name", "") + " " + e.data.value("phase", ""));
        return false;
    });
    runtime->events().addListener("textInput", [&](const platform::Event& e) {
        log.push_back(at() + "text " + e.data.value("text", ""));
        return false;
    });

    ScriptPlayer player;
    std::filesystem::path shot = dir / "shot.png";
    ASSERT_FALSE(player.parse(
        "tap 100 110\nwait 20\ndrag 90 90 110 120 50\nkey left\ntype ok\nscreenshot " + shot.string(),
        "s.txt"));
    player.attach(*runtime);
    // 300 frames are only an upper limit; the script is through after about eight.
    runtime->run(300);
    EXPECT_TRUE(runtime->quitRequested());
    EXPECT_TRUE(player.finished());
    // The 20 ms wait takes two frames, from 1 to 3, and the drag three, from 3 to 6, with x
    // growing by 20 / 3 each. The drag's end and the key press share frame 6, and the drag yields
    // no tap.
    EXPECT_EQ(log, (Log{"0 began 100 110", "1 ended 100 110", "1 tap 1", "3 began 90 90",
                        "4 moved 96.6667 100", "5 moved 103.333 110", "6 moved 110 120", "6 ended 110 120",
                        "6 key left down", "7 key left up", "7 text ok"}));
    EXPECT_TRUE(std::filesystem::exists(shot));
    std::filesystem::remove_all(dir);
}

}  // namespace
