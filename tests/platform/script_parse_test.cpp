/*
 * Feeds script text to the player's parser and checks the commands, or the single error, that come
 * out; nothing is played, so neither a host nor a runtime is needed. Blank lines and comment lines
 * yield no command but still count towards line numbers. The first bad line decides the error,
 * which carries the file, the line and a message, and the player is then left without commands.
 * Commands added by a test go through the same argument parsing as the built-in ones, and have to
 * be registered before the text that uses them is parsed.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "app/script.h"

namespace {

using app::ArgKind;
using app::ScriptPlayer;

TEST(ScriptParse, AValidScriptParsesIntoItsCommands) {
    ScriptPlayer player;
    // Mixes what the parser has to put up with: indentation, tabs between arguments, a CRLF
    // ending, negative and fractional numbers, and a last line without a newline.
    const char* text =
        "# a comment\n"
        "\n"
        "wait 250\n"
        "  tap 10 20.5\n"
        "drag -5 0.25 300 200 500\n"
        "hold\t1 2\t800\r\n"
        "key escape\n"
        "type Hello,   world!  \n"
        "   # indented comment\n"
        "screenshot out dir/shot 1.png\n"
        "wait 0";
    auto error = player.parse(text, "s.txt");
    // The streamed text is evaluated only when the assertion fails, so an empty error is not
    // dereferenced.
    ASSERT_FALSE(error) << error->text();
    const auto& c = player.commands();
    // An ASSERT, because the checks below index up to c[7].
    ASSERT_EQ(c.size(), 8u);

    struct Expect {
        const char* name;
        int line;
        std::vector<double> numbers;
    };
    const Expect numeric[] = {
        {"wait", 3, {250}},       {"tap", 4, {10, 20.5}}, {"drag", 5, {-5, 0.25, 300, 200, 500}},
        {"hold", 6, {1, 2, 800}}, {"wait", 11, {0}},
    };
    // Where each entry of numeric sits among the eight commands: numeric[4], the second wait, is
    // c[7]. Positions 4 to 6 take text and are checked one by one further down.
    const size_t at[] = {0, 1, 2, 3, 7};
    for (size_t i = 0; i < std::size(numeric); ++i) {
        const auto& cmd = c[at[i]];
        EXPECT_EQ(cmd.name, numeric[i].name);
        EXPECT_EQ(cmd.line, numeric[i].line) << cmd.name;
        ASSERT_EQ(cmd.args.size(), numeric[i].numbers.size()) << cmd.name;
        for (size_t k = 0; k < cmd.args.size(); ++k) EXPECT_DOUBLE_EQ(cmd.number(k), numeric[i].numbers[k]);
    }
    EXPECT_EQ(c[4].name, "key");
    EXPECT_EQ(c[4].text(0), "escape");
    EXPECT_EQ(c[5].name, "type");
    EXPECT_EQ(c[5].line, 8);
    EXPECT_EQ(c[5].text(0), "Hello,   world!");  // inner spacing kept, the ends trimmed
    EXPECT_EQ(c[6].name, "screenshot");
    EXPECT_EQ(c[6].line, 10);
    EXPECT_EQ(c[6].text(0), "out dir/shot 1.png");
}

TEST(ScriptParse, EmptyAndCommentOnlyScriptsHaveNoCommands) {
    for (const char* text : {"", "\n\n", "# only\n   \n\t# this\n"}) {
        ScriptPlayer player;
        EXPECT_FALSE(player.parse(text, "s.txt")) << text;
        EXPECT_TRUE(player.commands().empty());
    }
}

// Each case holds one fault, and only a fragment of the message is compared, so the wording around
// it may change.
TEST(ScriptParse, MalformedLinesNameTheirLine) {
    struct Case {
        std::string text;
        int line;
        std::string mentions;
    };
    // Some rules are visible only in these rows: names are case-sensitive, nan and inf are refused
    // although C's number parsing accepts them, a # after arguments does not start a comment, and
    // with two bad lines (screenshot on 4, wait x on 5) the first is reported.
    const Case cases[] = {
        {"jump 1 2", 1, "unknown command \"jump\""},
        {"wait 10\n\n# c\nTap 1 2", 4, "\"Tap\""},
        {"wait", 1, "missing MS"},
        {"wait ten", 1, "\"ten\""},
        {"wait -5", 1, "negative"},
        {"wait 5 6", 1, "unexpected \"6\""},
        {"wait 5ms", 1, "\"5ms\""},
        {"wait nan", 1, "\"nan\""},
        {"wait inf", 1, "\"inf\""},
        {"tap 1", 1, "missing Y"},
        {"tap", 1, "usage: tap X Y"},
        {"tap 1 2 3", 1, "unexpected \"3\""},
        {"tap 1,2", 1, "\"1,2\""},
        {"tap x 2", 1, "X is not a number"},
        {"\n\ndrag 1 2 3 4", 3, "missing MS"},
        {"drag 1 2 3 4 -1", 1, "negative"},
        {"hold 1 2", 1, "missing MS"},
        {"hold 1 2 soon", 1, "\"soon\""},
        {"key", 1, "missing NAME"},
        {"key Escape", 1, "unknown key \"Escape\""},
        {"key esc", 1, "unknown key"},
        {"key f13", 1, "unknown key"},
        {"key f0", 1, "unknown key"},
        {"key a b", 1, "unexpected \"b\""},
        {"type", 1, "missing TEXT"},
        {"type    ", 1, "missing TEXT"},
        {"screenshot", 1, "missing FILE"},
        {"wait 1\nwait 2\nwait 3\nscreenshot\nwait x", 4, "missing FILE"},
        {"tap 1 2 # trailing comment", 1, "unexpected"},
        {"seed", 1, "missing N"},
        {"seed -1", 1, "\"-1\""},
        {"seed 1.5", 1, "\"1.5\""},
        {"seed soon", 1, "not a whole number"},
        {"seed 18446744073709551616", 1, "18446744073709551616"},  // one past the largest seed
        {"seed 1 2", 1, "unexpected \"2\""},
    };
    for (const auto& c : cases) {
        ScriptPlayer player;
        auto error = player.parse(c.text, "dir/play.txt");
        ASSERT_TRUE(error) << c.text;
        EXPECT_EQ(error->line, c.line) << c.text;
        EXPECT_NE(error->message.find(c.mentions), std::string::npos) << c.text << " -> " << error->message;
        // rfind with position 0 can match only at the start, so this checks the prefix, such as
        // "dir/play.txt:4: " for the Tap case.
        EXPECT_EQ(error->text().rfind("dir/play.txt:" + std::to_string(c.line) + ": ", 0), 0u)
            << error->text();
        EXPECT_TRUE(player.commands().empty()) << "nothing of a bad script may be played: " << c.text;
    }
}

// A megabyte-long token must not come back whole in the message: it is cut, with its length.
TEST(ScriptParse, ALongTokenIsCutInTheMessage) {
    // 1 << 20 is 1048576 characters.
    const std::string longToken(1 << 20, 'x');
    ScriptPlayer player;
    // Brings a JSON argument into the cases, whose error message quotes its token as well. The
    // handler is never run here.
    player.registerCommand("expectFlag", {{{"NAME", ArgKind::Word}, {"JSON", ArgKind::Json}}},
                           [](app::ScriptContext&, const app::ScriptCommand&) { return app::Step::next(); });
    struct Case {
        std::string text;
        size_t tokenSize;
    };
    // The size reported is that of the whole token before the cut: "jump" adds 4 bytes to n, and
    // the opening brace adds 1.
    const size_t n = longToken.size();
    const Case cases[] = {{"jump" + longToken, n + 4},
                          {"wait " + longToken, n},
                          {"wait 1 " + longToken, n},
                          {"key " + longToken, n},
                          {"expectFlag a {" + longToken, n + 1}};
    for (const auto& c : cases) {
        auto error = player.parse(c.text, "s.txt");
        ASSERT_TRUE(error) << c.text.substr(0, 20);
        EXPECT_LT(error->message.size(), 200u) << error->message.substr(0, 300);
        // Looks for the end of the quoted token: at least 40 of its characters, the ellipsis, the
        // closing quote and the full size in bytes.
        EXPECT_NE(error->message.find(std::string(40, 'x') + "\u2026\" (" + std::to_string(c.tokenSize) +
                                      " bytes)"),
                  std::string::npos)
            << error->message.substr(0, 300);
    }
    // A cut never splits a character of several bytes.
    std::string accents;
    // Each of these characters is two bytes in UTF-8. The part kept below is "jumpx" and 54 bytes,
    // so 27 whole characters and 59 bytes in all; one byte more would be half of the next
    // character.
    for (int i = 0; i < 40; ++i) accents += "\u00e9";
    auto error = player.parse("jumpx" + accents, "s.txt");
    ASSERT_TRUE(error);
    EXPECT_NE(error->message.find("\"jumpx" + accents.substr(0, 54) + "\u2026"), std::string::npos)
        << error->message;
    // A token short enough to keep whole is only put in quotes, without an ellipsis or a size.
    EXPECT_EQ(app::quoteToken("short"), "\"short\"");
}

TEST(ScriptParse, KeyNamesOfTheEngineAreAccepted) {
    for (const char* name : {"back", "escape", "left", "right", "up", "down", "enter", "space", "tab", "a",
                             "z", "0", "9", "f1", "f11", "f12"}) {
        ScriptPlayer player;
        auto error = player.parse(std::string("key ") + name, "s.txt");
        EXPECT_FALSE(error) << name << ": " << error->text();
    }
}

TEST(ScriptParse, ReadsAFileAndReportsOneThatCannotBeRead) {
    // mkdtemp writes the final name over the X's in place, so the pattern must be a writable
    // string and is the directory's path only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "script_parse_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    std::filesystem::path dir = pattern;
    auto file = dir / "play.txt";
    // The temporary stream is closed at the end of this statement, so the text is on file before
    // load() reads it.
    std::ofstream(file) << "wait 10\ntap 1 2\n";

    ScriptPlayer player;
    EXPECT_FALSE(player.load(file));
    EXPECT_EQ(player.commands().size(), 2u);

    auto error = player.load(dir / "missing.txt");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->line, 0);
    EXPECT_EQ(error->text().rfind((dir / "missing.txt").string() + ": ", 0), 0u) << error->text();
    EXPECT_TRUE(player.commands().empty());

    EXPECT_TRUE(player.load(dir));  // a directory is no script
    std::filesystem::remove_all(dir);
}

TEST(ScriptParse, RegisteredCommandsParseTheirArguments) {
    ScriptPlayer player;
    auto noop = [](app::ScriptContext&, const app::ScriptCommand&) { return app::Step::next(); };
    player.registerCommand("expectFlag", {{{"NAME", ArgKind::Word}, {"JSON", ArgKind::Json}}}, noop);
    // The second part of this registration is a check that runs while parsing, once the argument
    // has been read as an integer. It answers an empty string to accept or the message to report,
    // so "load 9" is refused before anything plays, while "load 2.5" already fails as no whole
    // number.
    player.registerCommand("load",
                           {{{"N", ArgKind::Integer}},
                            [](const app::ScriptCommand& c) {
                                return c.integer(0) >= 1 && c.integer(0) <= 8 ? "" : "N must be 1 to 8";
                            }},
                           noop);
    player.registerCommand("save", {}, noop);
    EXPECT_TRUE(player.hasCommand("save"));
    EXPECT_TRUE(player.hasCommand("tap"));

    auto error = player.parse(
        "expectFlag door.open true\n"
        "expectFlag visits {\"hall\": [1, 2],  \"x\": null}\n"
        "expectFlag name \"two words\"\n"
        "load 3\n"
        "save\n",
        "s.txt");
    ASSERT_FALSE(error) << error->text();
    const auto& c = player.commands();
    ASSERT_EQ(c.size(), 5u);
    EXPECT_EQ(c[0].text(0), "door.open");
    EXPECT_EQ(c[0].json(1), nlohmann::json(true));
    // A JSON argument takes the rest of the line, spaces included, and is compared as a value, so
    // the spacing in the script does not matter. For the same reason "expectFlag door.open 1 2"
    // below is bad JSON rather than an unexpected extra argument.
    EXPECT_EQ(c[1].json(1), nlohmann::json::parse(R"({"hall":[1,2],"x":null})"));
    EXPECT_EQ(c[2].json(1), nlohmann::json("two words"));
    EXPECT_EQ(c[3].integer(0), 3);
    EXPECT_TRUE(c[4].args.empty());

    struct Case {
        const char* text;
        const char* mentions;
    };
    const Case bad[] = {
        {"expectFlag door.open", "missing JSON"},
        {"expectFlag door.open tru", "not valid JSON"},
        {"expectFlag door.open {\"a\":", "not valid JSON"},
        {"expectFlag door.open 1 2", "not valid JSON"},
        {"load 2.5", "whole number"},
        {"load three", "whole number"},
        {"load 9", "N must be 1 to 8"},
        {"save now", "unexpected \"now\""},
    };
    for (const auto& b : bad) {
        auto e = player.parse(std::string("wait 1\n") + b.text, "s.txt");
        ASSERT_TRUE(e) << b.text;
        EXPECT_EQ(e->line, 2) << b.text;
        EXPECT_NE(e->message.find(b.mentions), std::string::npos) << b.text << " -> " << e->message;
    }
}

TEST(ScriptParse, ARegistrationThatCannotParseIsRefused) {
    ScriptPlayer player;
    auto noop = [](app::ScriptContext&, const app::ScriptCommand&) { return app::Step::next(); };
    // A Rest argument takes everything to the end of the line, so no argument can follow it.
    EXPECT_THROW(player.registerCommand("say", {{{"TEXT", ArgKind::Rest}, {"N", ArgKind::Integer}}}, noop),
                 std::invalid_argument);
    // The name is the first word of a line: one with a space or no characters could not be
    // matched, and one starting with # would be read as a comment.
    EXPECT_THROW(player.registerCommand("two words", {}, noop), std::invalid_argument);
    EXPECT_THROW(player.registerCommand("", {}, noop), std::invalid_argument);
    EXPECT_THROW(player.registerCommand("#x", {}, noop), std::invalid_argument);
}

TEST(ScriptParse, FramesForRoundsUpToWholeFrames) {
    struct Case {
        double ms;
        long frames;
    };
    // A frame is 1000 / 60, about 16.67 ms. That exact length must stay one frame despite rounding
    // in the division, while 17 ms needs a second and 1001 ms, or 60.06 frames, needs 61.
    const Case cases[] = {{0, 0},   {1, 1},    {16, 1},    {1000.0 / 60, 1}, {17, 2},    {50, 3},
                          {100, 6}, {500, 30}, {1000, 60}, {1001, 61},       {2500, 150}};
    for (const auto& c : cases) EXPECT_EQ(app::framesFor(c.ms), c.frames) << c.ms;
}

}  // namespace
