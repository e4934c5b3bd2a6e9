// The items that ship with the game hang together: everything a combination or a split makes,
// keeps or needs is an item of the same branch, their texts are in the language file, and every
// element that names an item names one that exists.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include "support/headless.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// The content folder of the resources under test. ADVENTURE_RESOURCES picks another set of
// resources; when it is unset or empty the path built into the test is used. Either way
// "game/content" is appended, so the variable names the folder above it.
fs::path content() {
    const char* env = std::getenv("ADVENTURE_RESOURCES");
    return (env && *env ? fs::path(env) : fs::path(ADVENTURE_SAMPLE_RESOURCES)) / "game/content";
}

// Parsing runs with exceptions off: a missing or malformed file gives a discarded value, which is
// neither an object nor an array. Callers must check the type before using the result.
json readJson(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in, nullptr, false);
}

// Every id a definition points at, with what points at it.
std::vector<std::pair<std::string, std::string>> referencedIds(const std::string& id,
                                                               const json& definition) {
    std::vector<std::pair<std::string, std::string>> out;
    // Takes a single id or a list of them; null, the default for an absent key, adds nothing. A
    // list entry that is not a string is kept as its JSON text, so a number 5 is looked up as "5"
    // and reported instead of being skipped.
    auto add = [&](const json& value, const std::string& what) {
        if (value.is_string()) out.emplace_back(value.get<std::string>(), id + " " + what);
        if (value.is_array())
            for (const auto& v : value)
                out.emplace_back(v.is_string() ? v.get<std::string>() : v.dump(), id + " " + what);
    };
    if (definition.contains("combine"))
        for (const auto& rule : definition["combine"]) {
            add(rule.value("with", json()), "combines with");
            add(rule.value("create", json()), "creates");
            add(rule.value("keep", json()), "keeps");
        }
    add(definition.value("split", json()), "splits into");
    return out;
}

TEST(InventoryContent, EveryItemThatRulesNameIsDefinedInItsBranch) {
    json file = readJson(content() / "data/inventory.dat");
    ASSERT_TRUE(file.is_object());
    ASSERT_TRUE(file.contains("default"));
    // Each branch is checked against its own table only: an id defined just in "default" does not
    // satisfy a rule in another branch.
    for (auto branch = file.begin(); branch != file.end(); ++branch) {
        SCOPED_TRACE(branch.key());
        const json& table = *branch;
        ASSERT_TRUE(table.is_object());
        for (auto it = table.begin(); it != table.end(); ++it) {
            for (const auto& [ref, what] : referencedIds(it.key(), *it))
                EXPECT_TRUE(table.contains(ref)) << what << " \"" << ref << "\", which has no definition";
            if (it->contains("combine")) {
                for (const auto& rule : (*it)["combine"]) {
                    // Checked apart from the references above, since a rule without "create" adds
                    // no id there and would pass unnoticed.
                    EXPECT_TRUE(rule.contains("create")) << it.key() << ": a rule that creates nothing";
                }
            }
            // value() returns a temporary, which the const reference keeps alive. A missing frame
            // is null and fails the integer test first, so get<int>() is not reached.
            const json& frame = it->value("frame", json());
            EXPECT_TRUE(frame.is_number_integer() && frame.get<int>() >= 1 && frame.get<int>() <= 8)
                << it.key() << " has no frame of the icon sheet";
        }
    }
}

TEST(InventoryContent, ItemTextsAreTranslatedAndRoomElementsNameRealItems) {
    // A file without a "default" branch gives null here, which the asserts below turn into a
    // failure.
    json items = readJson(content() / "data/inventory.dat")["default"];
    json strings = readJson(content() / "text/english.language")["default"];
    ASSERT_TRUE(items.is_object());
    ASSERT_TRUE(strings.is_object());
    for (auto it = items.begin(); it != items.end(); ++it)
        for (const char* key : {"name", "description", "pickup"})
            if (it->contains(key)) {
                // Only the texts an item has are checked, so one without a "pickup" line passes.
                EXPECT_TRUE(strings.contains((*it)[key].get<std::string>())) << it.key() << " " << key;
            }

    std::set<std::string> named;
    for (const auto& entry : fs::recursive_directory_iterator(content() / "layouts")) {
        if (entry.path().filename() != "scene.layout") continue;
        json records = readJson(entry.path());
        if (!records.is_array()) continue;
        for (const auto& record : records) {
            if (!record.contains("inventoryID")) continue;
            std::string id = record["inventoryID"].get<std::string>();
            // Collected only to prove that the loop met some item: without any "inventoryID" in
            // the layouts, the checks inside would pass by never running.
            named.insert(id);
            EXPECT_TRUE(items.contains(id)) << entry.path() << " names \"" << id << "\"";
        }
    }
    EXPECT_FALSE(named.empty()) << "the sample picks something up";
}

}  // namespace
