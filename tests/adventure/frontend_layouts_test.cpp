// The framework's own layouts of the rating popups, the advert popup, other games, sign-up, credits
// and the two carousels, as they ship: each holds the elements and data its screen acts on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "adventure/game.h"
#include "platform/app/runtime.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Reads the shipped layout and language files from disk as JSON and checks their contents without
// starting a game. frontendResources() picks the root folder, layout() loads one screen's records
// from it, and names() reduces them to the set of element names. The tests then look for the
// elements each screen needs, for the order and numbering of the carousel cards, and for a text
// behind every title key built from the card counts.
fs::path frontendResources() {
    const char* env = std::getenv("ADVENTURE_RESOURCES");
    // The environment variable wins over the path compiled in. A variable that is set but empty
    // counts as not set.
    return env && *env ? fs::path(env) : fs::path(ADVENTURE_SAMPLE_RESOURCES);
}

json layout(const std::string& key) {
    std::ifstream in(frontendResources() / "adventure/scenes/frontend" / key / "scene.layout");
    // Parses without exceptions: a missing or broken file gives a discarded value, which is not an
    // array. Callers can therefore test is_array() to catch both.
    return json::parse(in, nullptr, false);
}

std::set<std::string> names(const json& records) {
    // Records without a name are skipped, and a name used twice appears once, so the set tells
    // whether an element exists but not how often.
    std::set<std::string> out;
    for (const auto& r : records)
        if (r.contains("name")) out.insert(r["name"].get<std::string>());
    return out;
}

TEST(FrontEndLayouts, EachScreenHoldsTheElementsItActsOn) {
    const std::map<std::string, std::vector<std::string>> required = {
        {"enjoyingGamePopup", {"yes", "no"}},
        {"rateGamePopup", {"yes", "no", "later"}},
        {"provideFeedbackPopup", {"yes", "no", "neverAgain"}},
        {"advertPopup", {"close", "back"}},
        {"otherGames", {"currentGames", "futureGames", "previous"}},
        {"signup", {"submit", "back", "previous"}},
        {"credits", {"creditsGroup", "back", "previous"}},
        {"packSelection", {"data", "left", "right", "pack1", "pack1-title", "pack1-preview", "pack1-colour"}},
        {"branchSelection",
         {"data", "left", "right", "previous", "hints", "reset", "branch1", "branch1-subtitle"}},
    };
    for (const auto& [key, elements] : required) {
        SCOPED_TRACE(key);
        json records = layout(key);
        ASSERT_TRUE(records.is_array());
        auto have = names(records);
        // Only the listed names are required. A layout may hold further elements without failing
        // here.
        for (const auto& e : elements) EXPECT_TRUE(have.count(e)) << e;
    }
}

TEST(FrontEndLayouts, TheSignupsFirstFieldSendsTheFormAndTheCardsAreNumbered) {
    json signup = layout("signup");
    // Points into signup, so that document has to outlive it and stay unchanged. The loop keeps
    // the first flagged record in file order.
    const json* first = nullptr;
    for (const auto& r : signup)
        if (r.value("isSignupField", false) && !first) first = &r;
    ASSERT_TRUE(first);
    EXPECT_EQ((*first)["visual"]["type"], "textField");
    EXPECT_EQ((*first)["visual"]["listener"], "signupInput");

    for (const char* kind : {"pack", "branch"}) {
        SCOPED_TRACE(kind);
        json records = layout(std::string(kind) + "Selection");
        // Builds the flag's name from the kind: "pack" gives "is" + "P" + "ack", that is "isPack".
        // Here kind + 1 is pointer arithmetic that skips the first letter.
        const std::string flag = std::string("is") + char(std::toupper(kind[0])) + (kind + 1);
        int k = 0;
        for (const auto& r : records) {
            if (!r.value(flag, false)) continue;
            // Counts only the flagged cards, in file order. The third one must have index 3 and a
            // name such as "pack3", so a gap or a swapped pair fails.
            ++k;
            EXPECT_EQ(r["index"], k);
            EXPECT_EQ(r["name"], kind + std::to_string(k));
            EXPECT_EQ(r["visual"]["type"], "group");
        }
        EXPECT_GE(k, 2);
        // The "data" record has to come first in the file, since it is looked up by position and
        // not by name.
        const json& data = records[0];
        ASSERT_EQ(data["name"], "data");
        EXPECT_TRUE(data["items"]["packs"].is_array());
    }
}

// The carousels show their titles by key: every pack and every branch of every pack that the
// shipped layouts hold has its texts in the shipped language, so no card shows a bare key.
TEST(FrontEndLayouts, EveryCarouselCardHasItsTitlesInTheLanguage) {
    std::ifstream in(resources() / "game/content/text/english.language");
    const json texts = json::parse(in, nullptr, false).value("default", json::object());
    ASSERT_FALSE(texts.empty());
    auto count = [](const json& records, const char* property) {
        int n = 0;
        for (const auto& r : records) n += r.value(property, false) ? 1 : 0;
        return n;
    };
    const int packs = count(layout("packSelection"), "isPack"),
              branches = count(layout("branchSelection"), "isBranch");
    // With a count of zero the loops below would run no checks and the test would pass for
    // nothing.
    ASSERT_GT(packs, 0);
    ASSERT_GT(branches, 0);
    for (int p = 1; p <= packs; ++p) {
        const std::string pack = "Packs_" + std::to_string(p);
        EXPECT_TRUE(texts.contains(pack + "_Title")) << pack;
        for (int k = 1; k <= branches; ++k)
            for (const char* part : {"_Title", "_Subtitle"}) {
                // For pack 1 and branch 2 the keys are "Packs_1_Branch_2_Title" and
                // "Packs_1_Branch_2_Subtitle". Each pack needs texts for as many branches as the
                // branch layout has cards.
                const std::string key = pack + "_Branch_" + std::to_string(k) + part;
                EXPECT_TRUE(texts.contains(key)) << key;
            }
    }
}

}  // namespace
