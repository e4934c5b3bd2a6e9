/*
 * Checks how command-line arguments become settings, in three stages. parseOptions turns a list of
 * strings into options or an error message, parseCommandLine wraps it for a program's argc and
 * argv and answers an exit code when the program should stop, and runtimeOptions carries the
 * result over to the platform layer. Options not given stay distinguishable from given ones
 * throughout, so that later stages can apply their own defaults. The tests share no state and need
 * no runtime.
 */
#include "app/options.h"

#include <gtest/gtest.h>

namespace {

using app::parseOptions;
using Args = std::vector<std::string>;

TEST(Options, DefaultsWithNoArguments) {
    auto parsed = parseOptions(Args{});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const auto& o = parsed.options;
    // These are optional values, and each has to be empty; joining them with || tests them in one
    // go.
    EXPECT_FALSE(o.resources || o.documents || o.script || o.screenshot || o.report || o.frames || o.seed);
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.help);
    EXPECT_EQ(o.width, 960);
    EXPECT_EQ(o.height, 640);
}

TEST(Options, EveryOptionInBothForms) {
    // The first pass gives name and value as two arguments, as in "--size" "1280x720"; the second
    // joins them as "--size=1280x720". Both must parse alike.
    for (bool joined : {false, true}) {
        Args args;
        auto add = [&](const std::string& name, const std::string& value) {
            if (joined) {
                args.push_back(name + "=" + value);
            } else {
                args.push_back(name);
                args.push_back(value);
            }
        };
        add("--resources", "res dir");
        add("--documents", "/tmp/docs");
        // Added directly in both passes, because it is a plain switch and takes no value.
        args.push_back("--headless");
        add("--size", "1280x720");
        add("--frames", "90");
        add("--script", "play.txt");
        add("--screenshot", "out/last.png");
        add("--report", "out/played.json");
        // The largest unsigned 64-bit number, 2^64 - 1. A parser that went through a signed type
        // would lose it.
        add("--seed", "18446744073709551615");
        auto parsed = parseOptions(args);
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        const auto& o = parsed.options;
        EXPECT_EQ(o.resources, std::filesystem::path("res dir"));
        EXPECT_EQ(o.documents, std::filesystem::path("/tmp/docs"));
        EXPECT_TRUE(o.headless);
        EXPECT_EQ(o.width, 1280);
        EXPECT_EQ(o.height, 720);
        EXPECT_EQ(o.frames, 90);
        EXPECT_EQ(o.script, std::filesystem::path("play.txt"));
        EXPECT_EQ(o.screenshot, std::filesystem::path("out/last.png"));
        EXPECT_EQ(o.report, std::filesystem::path("out/played.json"));
        EXPECT_EQ(o.seed, UINT64_MAX);
    }
}

TEST(Options, TheLaterOfARepeatedOptionWins) {
    // scripts/play passes its own --resources before the caller's arguments.
    auto parsed = parseOptions(
        Args{"--resources", "first", "--size", "100x100", "--resources", "second", "--size=200x150"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.options.resources, std::filesystem::path("second"));
    // The two sizes are written in different forms, so a repeat is recognised by the option's name
    // and not by its spelling.
    EXPECT_EQ(parsed.options.width, 200);
    EXPECT_EQ(parsed.options.height, 150);
}

TEST(Options, HelpIsAskedFor) {
    for (const char* flag : {"--help", "-h"}) {
        auto parsed = parseOptions(Args{flag});
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        EXPECT_TRUE(parsed.options.help) << flag;
    }
}

TEST(Options, BadArgumentListsAreRefusedWithAMessage) {
    struct Case {
        Args args;
        std::string mentions;  // the message names what was wrong
    };
    // The rows cover unknown and stray arguments, a value given to a switch, missing or empty
    // values, and numbers that are malformed or out of range. The last seed is 2^64, one more than
    // the largest accepted, so overflow must be reported and not wrapped to 0.
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"-x"}, "-x"},
        {{"stray"}, "stray"},
        {{"--headless", "extra"}, "extra"},
        {{"--headless=yes"}, "--headless"},
        {{"--script"}, "--script"},
        {{"--resources"}, "--resources"},
        {{"--documents="}, "--documents"},
        {{"--screenshot", ""}, "--screenshot"},
        {{"--size", "960"}, "960"},
        {{"--size", "960x"}, "960x"},
        {{"--size", "x640"}, "x640"},
        {{"--size", "0x640"}, "0x640"},
        {{"--size", "-960x640"}, "-960x640"},
        {{"--size", "960x640x2"}, "960x640x2"},
        {{"--size", "960X640"}, "960X640"},
        {{"--size", "99999x640"}, "99999x640"},
        {{"--size", "12.5x640"}, "12.5x640"},
        {{"--frames", "0"}, "\"0\""},
        {{"--frames", "-3"}, "-3"},
        {{"--frames", "ten"}, "ten"},
        {{"--frames", "10.5"}, "10.5"},
        {{"--frames", "99999999999999999999"}, "99999999999999999999"},
        {{"--frames"}, "--frames"},
        {{"--script", "a.txt", "--size"}, "--size"},
        {{"--seed"}, "--seed"},
        {{"--seed", "-1"}, "-1"},
        {{"--seed", "1.5"}, "1.5"},
        {{"--seed", "0x10"}, "0x10"},
        {{"--seed", "18446744073709551616"}, "18446744073709551616"},
    };
    for (const auto& c : cases) {
        std::string shown;
        // Brackets make an empty argument visible in a failure message: "--screenshot" followed by
        // "" shows as [--screenshot] [].
        for (const auto& a : c.args) shown += "[" + a + "] ";
        auto parsed = parseOptions(c.args);
        EXPECT_FALSE(parsed.ok()) << shown;
        EXPECT_NE(parsed.error.find(c.mentions), std::string::npos) << shown << "-> " << parsed.error;
    }
}

// An exit code means stop: 2 after bad arguments, 0 after help has been printed. An empty answer
// means carry on with the options stored in out. The first entry is the program's name and is not
// parsed.
TEST(Options, CommandLineAnswersExitCodes) {
    app::Options out;
    const char* bad[] = {"adventure", "--size", "big"};
    EXPECT_EQ(app::parseCommandLine(3, bad, out), 2);
    const char* help[] = {"adventure", "--help"};
    // Captured so that the usage text can be searched; it must go to standard output.
    testing::internal::CaptureStdout();
    EXPECT_EQ(app::parseCommandLine(2, help, out), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("--script FILE"), std::string::npos);
    const char* good[] = {"adventure", "--headless", "--frames", "5"};
    EXPECT_EQ(app::parseCommandLine(4, good, out), std::nullopt);
    EXPECT_TRUE(out.headless);
    EXPECT_EQ(out.frames, 5);
}

TEST(Options, RuntimeOptionsFollowTheArguments) {
    auto parsed = parseOptions(Args{"--headless", "--size", "480x320", "--documents", "/tmp/d", "--seed=0"});
    ASSERT_TRUE(parsed.ok());
    platform::RuntimeOptions r = parsed.options.runtimeOptions();
    EXPECT_EQ(r.seed, 0u);  // a seed of 0 is a seed, not its absence
    // Without --seed the runtime's seed stays empty, which keeps it apart from the explicit 0
    // above.
    EXPECT_FALSE(parseOptions(Args{}).options.runtimeOptions().seed);
    EXPECT_TRUE(r.headless);
    EXPECT_EQ(r.width, 480);
    EXPECT_EQ(r.height, 320);
    EXPECT_EQ(r.documents, std::filesystem::path("/tmp/d"));
    EXPECT_EQ(r.resources, platform::RuntimeOptions{}.resources);  // not given: the build's folder
    EXPECT_EQ(parseOptions(Args{"--resources", "r"}).options.runtimeOptions().resources,
              std::filesystem::path("r"));
}

}  // namespace
