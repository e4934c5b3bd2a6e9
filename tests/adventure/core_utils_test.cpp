/*
 * These tests pin down the edge cases of the Utils helpers, mostly by comparing calls on literal
 * input with the expected result. The file tests work in a TempFiles root that is deleted
 * afterwards. The last two tests start a headless engine, because scaling and dragging act on
 * display objects and input focus. Each test builds its own state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "adventure/utils.h"
#include "core_support.h"
#include "platform/display/content_area.h"
#include "platform/display/display.h"
#include "platform/display/shapes.h"
#include "platform/input/input.h"

using adventure::Utils;
using nlohmann::json;

namespace {

// A broken file and a missing one both give null, so a caller cannot tell them apart. Without a
// base directory the name is looked up among the resources.
TEST(CoreUtils, ReadInJsonAnswersAbsentForMissingOrInvalidFiles) {
    coretest::TempFiles t;
    coretest::writeText(t.res() / "good.json", R"({"a": [1, 2]})");
    coretest::writeText(t.res() / "bad.json", R"({"a": )");
    EXPECT_EQ(Utils::readInJson(t.files, "good.json"), json({{"a", {1, 2}}}));
    EXPECT_TRUE(Utils::readInJson(t.files, "bad.json").is_null());
    EXPECT_TRUE(Utils::readInJson(t.files, "missing.json").is_null());
}

TEST(CoreUtils, PlainFilesDefaultToTheDocumentsAndStayText) {
    coretest::TempFiles t;
    // The number is stored as its text, so 3 is read back as the string "3".
    EXPECT_TRUE(Utils::writeFile(t.files, "n.txt", 3));
    auto text = Utils::readFile(t.files, "n.txt");
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "3");
    EXPECT_TRUE(Utils::fileExists(t.files, "n.txt"));
    EXPECT_FALSE(Utils::fileExists(t.files, "n.txt", platform::BaseDir::Resource));
    Utils::removeFile(t.files, "n.txt");
    Utils::removeFile(t.files, "n.txt");  // a missing file is no error
    EXPECT_FALSE(Utils::readFile(t.files, "n.txt"));
    // A folder is not a file.
    std::filesystem::create_directories(t.docs() / "folder");
    EXPECT_FALSE(Utils::fileExists(t.files, "folder"));
}

// Writing goes to the documents by default but reading JSON defaults to the resources, so the read
// has to name the documents directory.
TEST(CoreUtils, WriteOutJsonRoundTrips) {
    coretest::TempFiles t;
    json value = {{"x", 1}, {"list", {true, "y"}}};
    EXPECT_TRUE(Utils::writeOutJson(t.files, value, "v.json"));
    EXPECT_EQ(Utils::readInJson(t.files, "v.json", platform::BaseDir::Documents), value);
}

// A name is refused when it is empty, starts with a slash, or has an empty, "." or ".." segment, a
// backslash or a NUL. The whole name is refused even if only one segment is bad. The NUL case
// passes its length of 3, since a plain literal would end after the "a".
TEST(CoreUtils, PathInsideRefusesEveryEscape) {
    const std::string base = "game/content/layouts/";
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"town1/bank", "game/content/layouts/town1/bank"},
        {"mainMenu", "game/content/layouts/mainMenu"},
        {"a..b/c", "game/content/layouts/a..b/c"},  // dots inside a name are a name
        {"", std::nullopt},
        {"..", std::nullopt},
        {"../config", std::nullopt},
        {"town1/../../config", std::nullopt},
        {"./town1", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"town1//bank", std::nullopt},
        {"town1/", std::nullopt},
        {"town1\\..\\x", std::nullopt},
        {std::string("a\0b", 3), std::nullopt},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(Utils::pathInside(base, name), expected) << name;
    }
    // A base without a trailing slash gets one before the name is joined on.
    EXPECT_EQ(Utils::pathInside("base", "x"), "base/x");
}

// A limit of zero or less means no limit. A positive limit drops the remainder instead of leaving
// it in the last piece: "a-b-c-d" with limit 2 gives "a" and "b". Neighbouring or trailing
// separators produce empty pieces, and an empty separator splits into single characters.
TEST(CoreUtils, SplitString) {
    using V = std::vector<std::string>;
    struct Case {
        std::string text, sep;
        int limit;
        V expected;
    };
    const Case cases[] = {
        {"123-456-photo.jpg", "-", 0, {"123", "456", "photo.jpg"}},
        {"plain", "-", 0, {"plain"}},
        {"a--b", "-", 0, {"a", "", "b"}},
        {"a-b-", "-", 0, {"a", "b", ""}},
        {"abc", "", 0, {"a", "b", "c"}},
        {"abc", "", 2, {"a", "b"}},
        {"a-b-c-d", "-", 2, {"a", "b"}},
        {"a-b", "-", 5, {"a", "b"}},
        {"a-b", "-", -1, {"a", "b"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utils::splitString(c.text, c.sep, c.limit), c.expected) << c.text << " " << c.limit;
    }
}

// The extension is the text between the first dot and the second, or the end if there is no
// second. So "a.b.c" gives "b", and a dot in a folder name is counted too: "v1.2/file.png" gives
// "2/file".
TEST(CoreUtils, FileNames) {
    EXPECT_EQ(Utils::getFilenameFromPath("images/masks/m.png"), "m.png");
    EXPECT_EQ(Utils::getFileFromFilename("button@2x.png"), "button");
    EXPECT_EQ(Utils::getFileFromFilename("bg@4x.tar.gz"), "bg");
    EXPECT_EQ(Utils::getExtensionFromFilename("button.png"), "png");
    EXPECT_EQ(Utils::getExtensionFromFilename("a.b.c"), "b");
    EXPECT_EQ(Utils::getExtensionFromFilename("v1.2/file.png"), "2/file");
    EXPECT_EQ(Utils::getExtensionFromFilename("noext"), std::nullopt);
}

TEST(CoreUtils, Strings) {
    EXPECT_EQ(Utils::trimString("  a b \t\n"), "a b");
    EXPECT_EQ(Utils::capitaliseFirstLetterOfString("coffee-jar"), "Coffee-Jar");
    // A word that starts with a digit is left as it is; capitals follow both spaces and hyphens.
    EXPECT_EQ(Utils::capitaliseFirstLetterOfString("the 2nd key"), "The 2nd Key");
    // A newline is sent as the pair CR LF, a space as a plus, and a non-ASCII character as one
    // escape per UTF-8 byte.
    EXPECT_EQ(Utils::encodeUrl("a b&c=d\n"), "a+b%26c%3Dd%0D%0A");
    EXPECT_EQ(Utils::encodeUrl("\xc3\xa9"), "%C3%A9");
    // The number after the tilde multiplies the named dimension: 480 × 0.5 is 240 and 320 × 2 is
    // 640. Other values come back unchanged.
    EXPECT_EQ(Utils::stringSizeToNumber("contentWidth~0.5", 480, 320), json(240.0));
    EXPECT_EQ(Utils::stringSizeToNumber("contentHeight~2", 480, 320), json(640.0));
    EXPECT_EQ(Utils::stringSizeToNumber("other", 480, 320), json("other"));
    EXPECT_EQ(Utils::stringSizeToNumber(12, 480, 320), json(12));
}

// Halves go towards positive infinity, not away from zero, so 2.5 becomes 3 but -2.5 becomes -2.
TEST(CoreUtils, RoundsHalvesUpward) {
    const std::tuple<double, int, double> cases[] = {
        {1.25, 1, 1.3}, {-0.5, 0, 0}, {2.5, 0, 3}, {-2.5, 0, -2}, {1.5, 0, 2}, {0.29, 0, 0}, {1.4999, 2, 1.5},
    };
    for (auto [value, places, expected] : cases) {
        EXPECT_DOUBLE_EQ(Utils::round(value, places), expected) << value << " " << places;
    }
}

TEST(CoreUtils, Geometry) {
    platform::Rect r{0, 0, 10, 20};
    EXPECT_FALSE(Utils::pointInRectangle(std::nullopt, 1, 1));
    // The edges belong to the shape: the corner (10, 20) is inside the rectangle, and (3, 4) lies
    // exactly on the rim of a circle of radius 5.
    EXPECT_TRUE(Utils::pointInRectangle(r, 10, 20));
    EXPECT_TRUE(Utils::pointInRectangle(r, 0, 0));
    EXPECT_FALSE(Utils::pointInRectangle(r, 10.01, 5));
    EXPECT_TRUE(Utils::pointInCircle(3, 4, 5, 0, 0));
    EXPECT_FALSE(Utils::pointInCircle(3, 4.01, 5, 0, 0));
    EXPECT_DOUBLE_EQ(Utils::getDistanceBetween(0, 0, 3, 4), 5);
    EXPECT_DOUBLE_EQ(Utils::normaliseValue(5, 0, 10), 0.5);
    EXPECT_DOUBLE_EQ(Utils::normaliseAcrossRanges(5, 0, 10, 100, 200), 150);

    // Bearings run clockwise from straight up, with y growing downwards. So (0, -10) is 0 degrees,
    // (10, 0) is 90 and (10, 10) is 135.
    json origin = {{"x", 0}, {"y", 0}};
    const std::pair<json, double> bearings[] = {
        {{{"x", 10}, {"y", 0}}, 90},   {{{"x", 0}, {"y", -10}}, 0},   {{{"x", 0}, {"y", 10}}, 180},
        {{{"x", -10}, {"y", 0}}, 270}, {{{"x", 10}, {"y", 10}}, 135},
    };
    for (const auto& [to, expected] : bearings) {
        auto a = Utils::getAngleBetween(origin, to);
        ASSERT_TRUE(a) << to.dump();
        EXPECT_NEAR(*a, expected, 1e-9) << to.dump();
    }
    // A point that lacks a coordinate, or is null, gives no angle at all.
    EXPECT_FALSE(Utils::getAngleBetween(origin, {{"x", 1}}));
    EXPECT_FALSE(Utils::getAngleBetween(nullptr, origin));
    EXPECT_NEAR(*Utils::getAngleBetween(origin, {{"x", 10}, {"y", 0}}, true), M_PI / 2, 1e-9);
}

TEST(CoreUtils, TablesAndNumbers) {
    EXPECT_TRUE(Utils::tableContains(json::array({1, "a"}), "a"));
    EXPECT_TRUE(Utils::tableContains(json({{"k", 2}}), 2));
    // The search covers the values of an object, not its keys.
    EXPECT_FALSE(Utils::tableContains(json({{"k", 2}}), "k"));
    EXPECT_EQ(Utils::reverseTable(json::array({1, 2, 3})), json::array({3, 2, 1}));
    // The result is a zero-based index, not the value. Both 5 and 3 are 1 away from 4, and the
    // earlier one wins.
    EXPECT_EQ(Utils::findNearestValue(4, {1, 5, 3}), 1u);
    EXPECT_EQ(Utils::findNearestValue(4, {}), std::nullopt);
    EXPECT_TRUE(Utils::isNumberEven(4));
    EXPECT_FALSE(Utils::isNumberEven(3));
    EXPECT_DOUBLE_EQ(Utils::fahrenheitToCelcius(212), 100);
    // A missing temperature counts as 0 degrees, which is 32 in Fahrenheit.
    EXPECT_DOUBLE_EQ(Utils::celciusToFahrenheit(std::nullopt), 32);
    EXPECT_TRUE(Utils::isNan("x"));
    EXPECT_FALSE(Utils::isNan(1));
}

// The domain needs a dot and a last label of more than one character, without digits. The last
// case has 65 characters before the @, one over the usual limit of 64.
TEST(CoreUtils, IsEmail) {
    const std::pair<std::string, bool> cases[] = {
        {"player@example.com", true},
        {"first.last+tag@mail.example.org", true},
        {"no-at.example.com", false},
        {"two@@example.com", false},
        {"a@b@example.com", false},
        {".lead@example.com", false},
        {"trail.@example.com", false},
        {"dou..ble@example.com", false},
        {"space @example.com", false},
        {"user@example.c", false},
        {"user@example.c0m", false},
        {"user@localhost", false},
        {std::string(65, 'a') + "@example.com", false},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Utils::isEmail(text), expected) << text;
}

// A value of the wrong type gives the fallback and is not converted, so the string "3" yields 7.
// Only null and false are untrue, as in Lua; zero and the empty string count as true.
TEST(CoreUtils, ValueReadersNeverThrow) {
    EXPECT_EQ(Utils::number("3", 7), 7);
    EXPECT_EQ(Utils::text(3, "d"), "d");
    EXPECT_FALSE(Utils::truthy(nullptr));
    EXPECT_FALSE(Utils::truthy(false));
    EXPECT_TRUE(Utils::truthy(0));
    EXPECT_TRUE(Utils::truthy(""));
    EXPECT_TRUE(Utils::member(json::array(), "x").is_null());
}

}  // namespace

namespace {

TEST(CoreUtilsDisplay, ScaleImageToFitStretchesToTheSizeAndCentres) {
    testsupport::Headless engine(960, 640);
    auto& display = engine.display();
    const auto& content = display.content();
    auto rect = display.newRect(nullptr, 10, 10, 40, 20);
    Utils::scaleImageToFit(rect, content, 120, 30);
    // Each axis gets its own factor, 120 / 40 = 3 and 30 / 20 = 1.5, so the proportions are not
    // kept.
    EXPECT_FLOAT_EQ(rect->xScale(), 3);
    EXPECT_FLOAT_EQ(rect->yScale(), 1.5);
    EXPECT_FLOAT_EQ(rect->x(), content.centerX());
    EXPECT_FLOAT_EQ(rect->y(), content.centerY());
    // Fitting what is already fitted changes nothing.
    Utils::scaleImageToFit(rect, content, 120, 30);
    EXPECT_FLOAT_EQ(rect->xScale(), 3);
    EXPECT_FLOAT_EQ(rect->yScale(), 1.5);
    // Without sizes: the content area in units per screen pixel.
    Utils::scaleImageToFit(rect, content);
    // contentBounds includes the scale, so it gives the size as shown, not the rectangle's own 40
    // by 20.
    auto shown = rect->contentBounds();
    EXPECT_NEAR(shown.width(), content.contentWidth() / content.scale(), 1e-3);
    EXPECT_NEAR(shown.height(), content.contentHeight() / content.scale(), 1e-3);
    EXPECT_EQ(Utils::scaleImageToFit(nullptr, content, 1, 1), nullptr);
}

TEST(CoreUtilsDisplay, DragObjectFollowsTheFingerOnlyAfterItBegan) {
    testsupport::Headless engine(960, 640);
    auto& input = engine.rt->input();
    auto rect = engine.display().newRect(nullptr, 100, 50, 20, 20);
    // The same state must be passed for the whole gesture, since it carries the drag from one
    // event to the next.
    Utils::DragState state;
    auto touch = [](const char* phase, float x, float y) {
        platform::TouchEvent e;
        e.phase = phase;
        e.id = 2;
        e.x = x, e.y = y, e.xStart = 10, e.yStart = 10;
        return e;
    };
    // A move without a beginning leaves the object where it is, and the touch is still taken.
    EXPECT_TRUE(Utils::dragObject(input, rect, state, touch("moved", 40, 40)));
    EXPECT_FLOAT_EQ(rect->x(), 100);
    EXPECT_EQ(input.focus(2), nullptr);

    EXPECT_TRUE(Utils::dragObject(input, rect, state, touch("began", 10, 10)));
    EXPECT_EQ(input.focus(2), rect);
    // The object moves by the finger's offset from its start at (10, 10): x is 100 + 15 = 115 and
    // y is 50 - 5 = 45.
    EXPECT_TRUE(Utils::dragObject(input, rect, state, touch("moved", 25, 5)));
    EXPECT_FLOAT_EQ(rect->x(), 115);
    EXPECT_FLOAT_EQ(rect->y(), 45);
    // The end releases the focus but does not apply its own position; x is still 115 below, not
    // 120.
    EXPECT_TRUE(Utils::dragObject(input, rect, state, touch("ended", 30, 0)));
    EXPECT_EQ(input.focus(2), nullptr);
    EXPECT_FALSE(state.focused);
    // Once let go, later moves do nothing.
    Utils::dragObject(input, rect, state, touch("moved", 90, 90));
    EXPECT_FLOAT_EQ(rect->x(), 115);
}

}  // namespace
