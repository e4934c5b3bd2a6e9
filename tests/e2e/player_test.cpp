// Runs the real executable with --headless --script and checks what a person running it would see:
// the exit code, the message on stderr, and the files the script writes.
#include "e2e/program.h"

namespace {

using namespace e2e;

// Screenshots read at a pixel a content unit.
class Player : public ProgramTest {
  protected:
    // At the default half size the screenshots would measure 240 by 160 and the size check below
    // would fail.
    Player() : ProgramTest(kFullSizeWindow) {}
};

// The test creates neither the abs nor the shots folder, so the program has to make a screenshot's
// missing folders itself.
TEST_F(Player, AGoodScriptPlaysToTheEndAndWritesItsScreenshots) {
    fs::path absolute = dir_ / "abs" / "end.png";
    fs::path script = write("good.txt",
                            "# every engine command once\n"
                            "\n"
                            "screenshot first.png\n"
                            "wait 100\n"
                            "tap 240 160\n"
                            "drag 10 10 200.5 150 250\n"
                            "hold 100 100 300\n"
                            "key escape\n"
                            "key a\n"
                            "type hello world\n"
                            "screenshot shots/middle.png\n"
                            "wait 50\n"
                            "screenshot " +
                                absolute.string() + "\n");
    Result r = run({"--script", script.string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Relative paths are the working directory's, as on any command line.
    for (const fs::path& shot : {dir_ / "first.png", dir_ / "shots" / "middle.png", absolute}) {
        // pngSize gives {0, 0} for a file that is missing or no PNG, so this one comparison covers
        // existence, format and size.
        EXPECT_EQ(pngSize(shot), std::make_pair(480, 320)) << shot;
    }
}

TEST_F(Player, ABadScriptExitsTwoNamingItsLineAndPlaysNothing) {
    struct Case {
        const char* name;
        std::string text;
        int line;
    };
    const Case cases[] = {
        {"unknown.txt", "screenshot early.png\nwait 10\n\nfly 1 2\n", 4},
        {"malformed.txt", "screenshot early.png\ntap 10\n", 2},
        {"words.txt", "screenshot early.png\nwait 10\nwait 20\nhold 1 2 long\n", 4},
        {"key.txt", "screenshot early.png\nkey Enter\n", 2},
    };
    for (const auto& c : cases) {
        fs::path script = write(c.name, c.text);
        Result r = run({"--script", script.string()});
        EXPECT_EQ(r.exitCode, 2) << c.name << ": " << r.err;
        EXPECT_NE(r.err.find(script.string() + ":" + std::to_string(c.line) + ":"), std::string::npos)
            << c.name << ": " << r.err;
        // The whole script is checked before the first line is played.
        EXPECT_FALSE(fs::exists(dir_ / "early.png")) << c.name;
    }
}

TEST_F(Player, AScriptThatCannotBeReadExitsTwo) {
    fs::path missing = dir_ / "missing.txt";
    Result r = run({"--script", missing.string()});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find(missing.string()), std::string::npos) << r.err;
}

// A regular file stands where the folder would have to be, so the write fails whatever the user's
// permissions. The script itself is well formed, hence exit code 1 and not 2, and playing stops at
// the failed line, so after.png never appears.
TEST_F(Player, AScreenshotThatCannotBeWrittenFailsItsLine) {
    write("plain-file", "not a folder");
    fs::path script =
        write("unwritable.txt", "wait 10\nscreenshot plain-file/shot.png\nscreenshot after.png\n");
    Result r = run({"--script", script.string()});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find(script.string() + ":2:"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir_ / "after.png"));
}

TEST_F(Player, AScriptCutShortByTheFrameLimitIsNoSuccess) {
    fs::path script = write("long.txt", "wait 5000\nscreenshot late.png\n");
    Result r = run({"--frames", "10", "--script", script.string()});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find(script.string() + ":1:"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir_ / "late.png"));
}

// The report counts the frames played, the one after the last line's wait included; a failed
// script still reports how far it got.
TEST_F(Player, TheReportCountsTheFramesPlayed) {
    // 1000 ms make 60 frames at 60 a second, and the one after the wait makes 61.
    fs::path script = write("played.txt", "wait 1000\n");
    fs::path report = dir_ / "played.json";
    Result r = run({"--script", script.string(), "--report", report.string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(readFile(report), "{\"frames\": 61}\n");
    // 500 ms make 30 frames and the expectation fails on the 31st; the last wait adds none. The
    // report goes to the same path, so the second run must replace the 61 of the first.
    fs::path failing = write("failing.txt", "wait 500\nexpectScene nowhere\nwait 1000\n");
    r = run({"--script", failing.string(), "--report", report.string()});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_EQ(readFile(report), "{\"frames\": 31}\n");
    write("plain-file", "not a folder");
    // No script here: the run reaches its frame limit, and only the report, whose folder is a
    // regular file, can make it fail.
    r = run({"--frames", "5", "--report", (dir_ / "plain-file" / "played.json").string()});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("played.json"), std::string::npos) << r.err;
}

// Checks that seeds are accepted or refused, not what they change in play. The option is given
// both as two arguments and joined with an equals sign; a negative seed is a command line error,
// and a word in a script's seed line is caught with its line number like other malformed lines.
TEST_F(Player, SeedsComeFromTheCommandLineAndTheScript) {
    fs::path script = write("seeded.txt", "wait 10\nseed 7\nwait 10\n");
    Result r = run({"--seed", "42", "--script", script.string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    r = run({"--seed=-1", "--script", script.string()});
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find("--seed"), std::string::npos) << r.err;
    fs::path bad = write("badseed.txt", "wait 10\nseed seven\n");
    r = run({"--script", bad.string()});
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find(bad.string() + ":2:"), std::string::npos) << r.err;
}

// Both scripts look at the same moment of a launch, so one expectation must hold and its opposite
// must fail. The failure comes in play, with exit code 1, and names the line and the sound.
TEST_F(Player, TheAudioExpectationsAreThereAndNothingPlaysInTheSample) {
    fs::path quiet = write("quiet.txt", "wait 100\nexpectNotPlaying hudBack\n");
    Result r = run({"--script", quiet.string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    fs::path loud = write("loud.txt", "wait 100\nexpectPlaying hudBack\n");
    r = run({"--script", loud.string()});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find(loud.string() + ":2: sound hudBack is not playing"), std::string::npos) << r.err;
}

TEST_F(Player, BadArgumentsExitTwo) {
    // Only the first list spells out its type: the loop deduces its element type from that one,
    // and the other two convert to it. run() already passes a valid --size, so "huge" arrives as a
    // second one and must still be refused.
    for (std::vector<std::string> args :
         {std::vector<std::string>{"--size", "huge"}, {"--bogus"}, {"--script"}}) {
        Result r = run(args);
        EXPECT_EQ(r.exitCode, 2) << args[0] << ": " << r.err;
        EXPECT_NE(r.err.find(args[0]), std::string::npos) << r.err;
    }
}

}  // namespace
