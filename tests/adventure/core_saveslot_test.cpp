/*
 * Exercises a save slot apart from the game: flags kept in a JSON box file under keys that carry
 * the branch name, the slot's times, its reset, and the parsing of slot numbers, transfer texts
 * and transfer codes. SlotBench hands the slot its files, branch and clock as functions that read
 * the bench's fields when called, so changing a field affects a slot that already exists. Tests
 * set flags through a slot, save it, and then read the file or load a second slot to see what was
 * really stored.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "adventure/base64.h"
#include "adventure/saveSlot.h"
#include "core_support.h"

using adventure::DataBox;
using adventure::SaveSlot;
using nlohmann::json;

namespace {

// A slot on its own files, branch and clock.
struct SlotBench {
    coretest::TempFiles t;
    std::string branch = "default";
    long long now = 1000;

    // The functions capture the bench itself, so it has to outlive the slots made from it and must
    // not move.
    adventure::SlotServices services() {
        adventure::SlotServices s;
        s.files = &t.files;
        s.branch = [this] { return branch; };
        s.loadBox = [this](const std::string& name) { return std::make_shared<DataBox>(t.files, name); };
        s.now = [this] { return now; };
        return s;
    }
    // Builds and loads a new slot object on each call. A second call with the same index therefore
    // reads what was saved and does not share the flags of the first.
    std::shared_ptr<SaveSlot> slot(int index) {
        auto s = std::make_shared<SaveSlot>(index, services());
        s->load();
        return s;
    }
    // Reads the stored file directly, past the slot. Null means that no file exists.
    json file(int index) {
        auto path = t.docs() / "boxes" / ("slot-" + std::to_string(index) + ".box");
        if (!std::filesystem::exists(path)) return nullptr;
        return json::parse(coretest::readText(path));
    }
};

TEST(CoreSaveSlot, ASlotWithoutAFileLoadsWithOnlyItsTimesAndWritesNothing) {
    SlotBench b;
    EXPECT_FALSE(SaveSlot::exists(b.t.files, 2));
    auto slot = b.slot(2);
    EXPECT_EQ(slot->box()->contents(),
              json({{"{default}saveSlot-creationTime", 1000}, {"{default}saveSlot-index", 2}}));
    EXPECT_FALSE(SaveSlot::exists(b.t.files, 2));
    // The two times-and-index entries were put in during loading, yet the box stays out of step
    // with storage until a save.
    EXPECT_FALSE(slot->box()->getSync());
    slot->save();
    EXPECT_TRUE(SaveSlot::exists(b.t.files, 2));
}

TEST(CoreSaveSlot, FalseIsStoredAndReadBackAsFalse) {
    SlotBench b;
    auto slot = b.slot(1);
    slot->setFlag("DoorOpen", false);
    EXPECT_EQ(slot->getFlag("DoorOpen"), json(false));
    slot->save();
    EXPECT_EQ(b.slot(1)->getFlag("DoorOpen"), json(false));
    EXPECT_EQ(b.file(1)["{default}DoorOpen"], json(false));
    // Null takes the flag away, whereas false is a value that is stored and kept.
    slot->setFlag("DoorOpen", nullptr);
    EXPECT_TRUE(slot->getFlag("DoorOpen").is_null());
}

TEST(CoreSaveSlot, ABareNameIsReadAndThenKeptUnderTheBranchKey) {
    SlotBench b;
    coretest::writeText(b.t.docs() / "boxes/slot-1.box", R"({"X": 5})");
    auto slot = b.slot(1);
    EXPECT_EQ(slot->getFlag("X"), json(5));
    // Reading X copied its value under the branch key. The save then stores both, and the bare
    // entry is left as it was.
    slot->save();
    EXPECT_EQ(b.file(1)["{default}X"], json(5));
    EXPECT_EQ(b.file(1)["X"], json(5));
    // The branch's own value wins over the bare one.
    slot->setFlag("X", 6);
    EXPECT_EQ(slot->getFlag("X"), json(6));
}

TEST(CoreSaveSlot, FlagsBelongToTheBranch) {
    SlotBench b;
    auto slot = b.slot(1);
    slot->setFlag("Story", true);
    b.branch = "b";
    EXPECT_TRUE(slot->getFlag("Story").is_null());
    // The same name maps to another key in branch b, "{b}Story", so the value under
    // "{default}Story" survives this.
    slot->setFlag("Story", 2);
    b.branch = "default";
    EXPECT_EQ(slot->getFlag("Story"), json(true));
    EXPECT_EQ(slot->flagKey("Story"), "{default}Story");
}

TEST(CoreSaveSlot, SavesKeepTheCreationTimeAndMoveTheModifiedTime) {
    SlotBench b;
    auto slot = b.slot(4);
    slot->save();
    EXPECT_EQ(slot->getCreationTime(), json(1000));
    EXPECT_EQ(slot->getModifiedTime(), json(1000));
    b.now = 1060;
    slot->save();
    EXPECT_EQ(slot->getCreationTime(), json(1000));
    EXPECT_EQ(slot->getModifiedTime(), json(1060));
    // A reload keeps the stored creation time.
    b.now = 2000;
    EXPECT_EQ(b.slot(4)->getCreationTime(), json(1000));
    // The slot's own flags are per branch too.
    b.branch = "b";
    b.now = 3000;
    slot->save();
    b.branch = "default";
    // The save at 3000 was made in branch b and moved that branch's modified time; the default
    // branch still has 1060.
    EXPECT_EQ(slot->getModifiedTime(), json(1060));
}

TEST(CoreSaveSlot, ResetRemovesEveryBranchAndMarksTheSlot) {
    SlotBench b;
    auto slot = b.slot(3);
    slot->setFlag("A", 1);
    b.branch = "b";
    slot->setFlag("B", 2);
    slot->save();
    slot->reset();
    // The file already holds this single entry without a further save, so the reset writes by
    // itself. The mark belongs to the branch that was current, b.
    EXPECT_EQ(b.file(3), json({{"{b}saveSlot-justReset", true}}));
    b.branch = "default";
    EXPECT_TRUE(slot->getFlag("A").is_null());
    EXPECT_TRUE(slot->getFlag("saveSlot-justReset").is_null());
}

TEST(CoreSaveSlot, WithoutABoxNothingHappens) {
    SlotBench b;
    auto s = b.services();
    s.loadBox = [](const std::string&) { return nullptr; };
    SaveSlot slot(5, s);
    slot.load();
    slot.setFlag("A", 1);
    EXPECT_TRUE(slot.getFlag("A").is_null());
    EXPECT_FALSE(slot.save());
    slot.reset();
    EXPECT_FALSE(SaveSlot::exists(b.t.files, 5));
}

TEST(CoreSaveSlot, SlotIndexFilesAcceptOnlyWholeNumbersOneToEight) {
    // White space around the number is accepted, but a sign, a leading zero, a fraction or
    // trailing text is not, even where the value would be in range.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"1", 1},
        {"8", 8},
        {" 3\n", 3},
        {"0", std::nullopt},
        {"9", std::nullopt},
        {"-1", std::nullopt},
        {"10", std::nullopt},
        {"3.0", std::nullopt},
        {"3a", std::nullopt},
        {"", std::nullopt},
        {"../3", std::nullopt},
        {"03", std::nullopt},
        {"+3", std::nullopt},
    };
    for (auto [text, expected] : cases)
        EXPECT_EQ(SaveSlot::parsePlayerIndex(text), expected) << '"' << text << '"';
}

TEST(CoreSaveSlot, AnInstalledTransferReplacesTheFileOnlyWhenItIsABoxObject) {
    SlotBench b;
    auto slot = b.slot(6);
    slot->setFlag("Mine", true);
    slot->save();
    const json before = b.file(6);
    // The texts fail at different stages: absent or empty, not base64, decoded but not JSON, and
    // JSON that is an array or a string instead of an object.
    const std::optional<std::string> refused[] = {
        std::nullopt,
        std::string(""),
        std::string("not base64 at all!"),
        adventure::base64Encode("<html>503</html>"),
        adventure::base64Encode("[]"),
        adventure::base64Encode("\"text\""),
        std::string("Zm9vY"),
    };
    for (const auto& text : refused) {
        EXPECT_FALSE(slot->installTransferText(text)) << text.value_or("(absent)");
        // Compared after each refusal, so a text that damaged the file before being rejected would
        // be caught at once.
        EXPECT_EQ(b.file(6), before);
    }
    EXPECT_EQ(slot->getFlag("Mine"), json(true));

    const json incoming = {{"{default}Imported", 7}};
    EXPECT_TRUE(slot->installTransferText(adventure::base64Encode(incoming.dump())));
    // The incoming box replaces the old one whole. Nothing is merged, so the flag Mine is gone
    // from the file.
    EXPECT_EQ(b.file(6), incoming);
}

TEST(CoreSaveSlot, OnlyAReplyShapedLikeACodeIsACode) {
    // A code is a JSON string, trimmed before use. Sentences, markup, a 65-character text and
    // values of other types give no code.
    const std::pair<json, std::optional<std::string>> cases[] = {
        {"AB12cd", "AB12cd"},
        {" X-9_z\n", "X-9_z"},
        {false, std::nullopt},
        {nullptr, std::nullopt},
        {"", std::nullopt},
        {"Error: database unavailable", std::nullopt},
        {"<html><body>500</body></html>", std::nullopt},
        {std::string(65, 'a'), std::nullopt},
        {42, std::nullopt},
    };
    for (const auto& [reply, expected] : cases)
        EXPECT_EQ(SaveSlot::codeFromReply(reply), expected) << reply.dump();
}

}  // namespace
