/*
 * Tests a store of JSON values by key that lives in memory and is backed by "boxes/<name>.box" in
 * the documents folder. Constructing a box loads its file, set() and its relatives change memory,
 * and save() writes the whole contents. Decoding goes the other way round: it writes the file and
 * leaves memory alone until load(). Each test has its own temporary folder, so boxes of the same
 * name do not meet.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "adventure/base64.h"
#include "adventure/dataBox.h"
#include "core_support.h"

using adventure::DataBox;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Wrappers that give both transforms one shape, a view in and an optional text out, to be passed
// to decode() and encode().
std::optional<std::string> b64decode(std::string_view t) { return adventure::base64Decode(t); }
std::optional<std::string> b64encode(std::string_view t) { return adventure::base64Encode(t); }

// Directory order is unspecified, so the names are sorted before they are compared. A missing
// folder counts as an empty one.
std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    if (!fs::exists(dir)) return names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(CoreDataBox, ANewBoxIsEmptyAndItsFirstSaveMakesTheFolder) {
    coretest::TempFiles t;
    DataBox box(t.files, "slot-3");
    EXPECT_TRUE(box.contents().empty());
    EXPECT_FALSE(fs::exists(t.docs() / "boxes"));
    ASSERT_TRUE(box.save());
    EXPECT_EQ(coretest::readText(t.docs() / "boxes/slot-3.box"), "{}");
    EXPECT_EQ(box.getFilename().second, "boxes/slot-3.box");
    EXPECT_EQ(fs::path(box.getFilename().first), t.docs() / "boxes/slot-3.box");
}

TEST(CoreDataBox, OnlySavedValuesReachANewBoxOfTheSameName) {
    coretest::TempFiles t;
    DataBox a(t.files, "b");
    a.set("kept", 5);
    a.save();
    a.set("unsaved", true);
    // The first box is still alive here, so its unsaved value could only get across through shared
    // memory; the second box reads the file instead.
    DataBox b(t.files, "b");
    EXPECT_EQ(b.get("kept"), json(5));
    EXPECT_TRUE(b.get("unsaved").is_null());
}

TEST(CoreDataBox, AbsentRemovesAndFalseIsAValue) {
    coretest::TempFiles t;
    DataBox box(t.files, "b");
    box.set("f", false);
    box.set("z", 0);
    box.set("e", "");
    box.set("gone", 1);
    // Writing null removes the key, while false, 0 and "" are kept and reach the file.
    box.set("gone", nullptr);
    EXPECT_TRUE(box.hasValue("f"));
    EXPECT_EQ(box.get("f"), json(false));
    EXPECT_TRUE(box.hasValue("z"));
    EXPECT_TRUE(box.hasValue("e"));
    EXPECT_FALSE(box.hasValue("gone"));
    box.save();
    EXPECT_EQ(json::parse(coretest::readText(t.docs() / "boxes/b.box")),
              json({{"f", false}, {"z", 0}, {"e", ""}}));
}

TEST(CoreDataBox, CountersAndConditionalWrites) {
    coretest::TempFiles t;
    DataBox box(t.files, "b");
    // A missing number counts as 0: n goes 1, 6, 4 and m becomes -1. Text under the key is left as
    // it is.
    box.increment("n");
    EXPECT_EQ(box.get("n"), json(1));
    box.increment("n", 5);
    EXPECT_EQ(box.get("n"), json(6));
    box.decrement("n", 2);
    EXPECT_EQ(box.get("n"), json(4));
    box.decrement("m");
    EXPECT_EQ(box.get("m"), json(-1));
    box.set("t", "text");
    box.increment("t");
    EXPECT_EQ(box.get("t"), json("text"));
    box.increment("f", 0.5);
    EXPECT_EQ(box.get("f"), json(0.5));

    // With nothing stored yet the first value is taken; after that only a strictly better one
    // replaces it, so 5 does not displace 10.
    box.setIfHigher("h", 10);
    box.setIfHigher("h", 5);
    EXPECT_EQ(box.get("h"), json(10));
    box.setIfHigher("h", 11);
    EXPECT_EQ(box.get("h"), json(11));
    box.setIfLower("l", 10);
    box.setIfLower("l", 12);
    EXPECT_EQ(box.get("l"), json(10));
    box.setIfNew("new", 1);
    box.setIfNew("new", 2);
    EXPECT_EQ(box.get("new"), json(1));
}

TEST(CoreDataBox, ComparisonsWithATextCompareTwoKeys) {
    coretest::TempFiles t;
    DataBox box(t.files, "b");
    box.set("a", 3);
    box.set("b", 3);
    box.set("c", 7);
    box.set("word", "b");
    EXPECT_TRUE(box.isValueEqual("a", "b"));  // the value under "b", not the text "b"
    // The left side is the text "b" and the right side is looked up to 3, so the two differ.
    EXPECT_FALSE(box.isValueEqual("word", "b"));
    EXPECT_TRUE(box.isValueLower("a", "c"));
    // A number is compared directly and strictly, so 7 is not higher than 7. A missing key is not
    // higher than 0 either.
    EXPECT_TRUE(box.isValueHigher("c", 6));
    EXPECT_FALSE(box.isValueHigher("c", 7));
    EXPECT_FALSE(box.isValueHigher("missing", 0));
    box.clear();
    EXPECT_TRUE(box.contents().empty());
}

TEST(CoreDataBox, ATornBoxIsKeptAsideAndTheBoxStartsEmpty) {
    coretest::TempFiles t;
    const std::string torn = R"({"{default}Story": true, "{default}Coins": 1)";  // cut off mid-write
    // The list and the number are valid JSON, but a box must be an object, so they count as
    // damaged too.
    const std::pair<const char*, std::string> damaged[] = {
        {"torn", torn}, {"garbage", "\x01\x02not json"}, {"array", "[1, 2]"}, {"number", "42"}};
    for (const auto& [label, content] : damaged) {
        std::string id = std::string("slot-") + label;
        coretest::writeText(t.docs() / "boxes" / (id + ".box"), content);
        DataBox box(t.files, id);
        EXPECT_TRUE(box.contents().empty()) << label;
        ASSERT_TRUE(box.keptCorruptFile()) << label;
        // Searching backwards from position 0 tests for a prefix; what follows "corrupt-" is left
        // open.
        EXPECT_EQ(box.keptCorruptFile()->rfind("boxes/" + id + ".corrupt-", 0), 0u) << *box.keptCorruptFile();
        EXPECT_EQ(coretest::readText(t.docs() / *box.keptCorruptFile()), content) << label;
        // The next save writes a fresh box without touching what was kept.
        box.set("x", 1);
        ASSERT_TRUE(box.save());
        EXPECT_EQ(coretest::readText(t.docs() / "boxes" / (id + ".box")), R"({"x":1})");
        EXPECT_EQ(coretest::readText(t.docs() / *box.keptCorruptFile()), content) << label;
    }
}

TEST(CoreDataBox, TwoDamagedLoadsInOneSecondKeepBothCopies) {
    coretest::TempFiles t;
    coretest::writeText(t.docs() / "boxes/b.box", "first");
    DataBox one(t.files, "b");
    // The same path is damaged again at once. If the kept name depended on the second alone, this
    // load could overwrite "first".
    coretest::writeText(t.docs() / "boxes/b.box", "second");
    DataBox two(t.files, "b");
    ASSERT_TRUE(one.keptCorruptFile() && two.keptCorruptFile());
    EXPECT_NE(*one.keptCorruptFile(), *two.keptCorruptFile());
    EXPECT_EQ(coretest::readText(t.docs() / *one.keptCorruptFile()), "first");
    EXPECT_EQ(coretest::readText(t.docs() / *two.keptCorruptFile()), "second");
}

TEST(CoreDataBox, SaveReplacesTheFileWholeAndLeavesNoTemporaryBehind) {
    coretest::TempFiles t;
    DataBox box(t.files, "b");
    // The first file is far longer than the second, so writing over it in place without truncating
    // would leave old text after the new object.
    for (int i = 0; i < 200; ++i) box.set("k" + std::to_string(i), std::string(100, 'x'));
    ASSERT_TRUE(box.save());
    box.clear();
    box.set("small", 1);
    ASSERT_TRUE(box.save());
    EXPECT_EQ(coretest::readText(t.docs() / "boxes/b.box"), R"({"small":1})");
    EXPECT_EQ(namesIn(t.docs() / "boxes"), std::vector<std::string>{"b.box"});
}

TEST(CoreDataBox, ASaveThatCannotWriteAnswersFalseAndKeepsTheContents) {
    coretest::TempFiles t;
    // A plain file where the folder should be: no write can succeed, whoever runs the test.
    coretest::writeText(t.docs() / "boxes", "in the way");
    DataBox box(t.files, "b");
    box.set("v", 2);
    // The failed save leaves memory as it was, so the value is not lost and a later save can try
    // again.
    EXPECT_FALSE(box.save());
    EXPECT_EQ(box.get("v"), json(2));
    EXPECT_EQ(coretest::readText(t.docs() / "boxes"), "in the way");
}

TEST(CoreDataBox, DecodeInstallsOnlyAWholeJsonObject) {
    coretest::TempFiles t;
    DataBox box(t.files, "b");
    box.set("old", true);
    box.save();
    const std::string before = coretest::readText(t.docs() / "boxes/b.box");
    // Each text fails at a different step: nothing to decode, a lone symbol, no JSON, JSON that is
    // no object. The last is a valid object of kMaxDecodedSize + 8 bytes, so its size alone is the
    // reason for refusal.
    const std::pair<const char*, std::optional<std::string>> refused[] = {
        {"absent", std::nullopt},
        {"empty", std::string()},
        {"not base64 of anything", std::string("A")},
        {"base64 of no JSON", adventure::base64Encode("hello")},
        {"base64 of an array", adventure::base64Encode("[1,2]")},
        {"base64 of a number", adventure::base64Encode("7")},
        {"too big",
         adventure::base64Encode("{\"k\":\"" + std::string(DataBox::kMaxDecodedSize, 'x') + "\"}")},
    };
    for (const auto& [label, text] : refused) {
        EXPECT_FALSE(box.decode(b64decode, text)) << label;
        EXPECT_EQ(coretest::readText(t.docs() / "boxes/b.box"), before) << label;
    }
    const std::string incoming = R"({"{default}Story":true})";
    EXPECT_TRUE(box.decode(b64decode, adventure::base64Encode(incoming)));
    EXPECT_EQ(coretest::readText(t.docs() / "boxes/b.box"), incoming);
    // Memory still holds the old box until it is loaded again.
    EXPECT_EQ(box.get("old"), json(true));
    // Loading replaces the contents instead of merging, so "old" disappears because the installed
    // text lacks it.
    box.load();
    EXPECT_TRUE(box.get("old").is_null());
    EXPECT_EQ(box.get("{default}Story"), json(true));
}

TEST(CoreDataBox, EncodeGivesTheTransformOfTheContents) {
    coretest::TempFiles t;
    DataBox box(t.files, "b");
    box.set("a", 1);
    // The box was never saved, so the text comes from memory, as compact JSON without spaces.
    EXPECT_EQ(box.encode(b64encode), adventure::base64Encode(R"({"a":1})"));
}

}  // namespace
