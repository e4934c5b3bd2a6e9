// Language lookups with their branch fallbacks, and the named colours and fonts.
#include <gtest/gtest.h>

#include "adventure/callbacks.h"
#include "adventure/managers/colour/core.h"
#include "core_support.h"

using adventure::Callbacks;
using coretest::GameWorld;
using coretest::writeText;
using nlohmann::json;

namespace {

// "Both" stands in the two sections with different texts and the other keys in one section each,
// so the text that comes back tells which section was read.
const json kEnglish = {
    {"name", "English"},
    {"code", "en"},
    {"default", {{"Both", "default both"}, {"OnlyDefault", "default only"}}},
    {"b", {{"Both", "branch both"}, {"OnlyBranch", "branch only"}}},
};

// Writes its files before the game starts but registers none of them: each test calls Language_Add
// for the ids it needs.
struct LanguageWorld : GameWorld {
    LanguageWorld() {
        writeText(engine.resources / "text/english.language", kEnglish.dump());
        // French has neither a "code" nor a section "b", and the tests below rely on both gaps.
        writeText(engine.resources / "text/french.language",
                  json({{"name", "Français"}, {"default", {{"Both", "les deux"}}}}).dump());
        // JSON cut off in the middle, so the file is there but cannot be parsed.
        writeText(engine.resources / "text/broken.language", "{\"default\": {\"Both\": ");
        start(coretest::withoutScenes());
    }
};

TEST(Language, LookupsFallFromTheBranchToTheDefaultsToTheKey) {
    LanguageWorld w;
    Callbacks::Language_Add("english", "text/");
    Callbacks::Language_Add("french", "text/");
    struct Case {
        const char* branch;
        const char* key;
        // Null, written {} in the rows, asks for the current language. That is English here, since
        // it is added first and a later add does not change it.
        json language;
        json expected;
    };
    // Rows of one branch stand together because the loop switches branch, and registers the files
    // again, only where a row's branch differs from the current one.
    const Case cases[] = {
        {"default", "Both", {}, "default both"},
        {"default", "OnlyBranch", {}, "OnlyBranch"},  // the default branch reads only its own section
        {"default", "Missing", {}, "Missing"},
        {"default", "Both", "french", "les deux"},  // an explicit language, not the current one
        {"default", "Both", "german", nullptr},     // not registered
        {"b", "Both", {}, "branch both"},
        {"b", "OnlyDefault", {}, "default only"},
        {"b", "OnlyBranch", {}, "branch only"},
        {"b", "Missing", {}, "Missing"},
        {"b", "Both", "french", nullptr},  // french has no section for "b"
    };
    for (const Case& c : cases) {
        if (Callbacks::Branch_Get() != c.branch) {
            Callbacks::Branch_Set(c.branch);
            Callbacks::Language_Add("english", "text/");  // what the content loader does on a branch change
            Callbacks::Language_Add("french", "text/");
        }
        EXPECT_EQ(Callbacks::Language_GetString(c.key, c.language), c.expected)
            << c.branch << " " << c.key << " " << c.language;
    }
}

TEST(Language, EveryAddKeepsTheCurrentLanguageAndWritesItsFlag) {
    {
        LanguageWorld w;
        int writes = 0;
        // The listener counts writes of the flag itself, which the current id alone could not
        // show: the second add writes it again although its value stays "english".
        auto id =
            adventure::listenToAdventureEvents(w.rt().events(), [&](const adventure::AdventureEvent& e) {
                if (e.is("flag", "set") && e.payload.value("key", "") == "game-currentLanguage") ++writes;
            });
        Callbacks::Language_Add("english", "text/");
        Callbacks::Language_Add("french", "text/");
        EXPECT_EQ(Callbacks::Language_GetCurrent(), "english");
        EXPECT_EQ(writes, 2);
        EXPECT_EQ(Callbacks::Language_GetName(), "English");
        EXPECT_EQ(Callbacks::Language_GetCode(), "en");
        Callbacks::Language_SetCurrent("french");
        EXPECT_EQ(Callbacks::Language_GetCode(), "");  // french has no code
        // An id nobody registered is accepted as current. The name is then null while the code is
        // an empty string, the same as for a registered language without a code.
        Callbacks::Language_SetCurrent("german");
        EXPECT_EQ(Callbacks::Language_GetName(), json());
        EXPECT_EQ(Callbacks::Language_GetCode(), "");
        // The listener holds a reference to `writes`, which is destroyed before the world, so it
        // has to go while both still exist.
        w.rt().events().removeListener(id);
    }
    // The first world ended with the block above, so two games never run together. Here the
    // configured "french" stays current although English is the one language added.
    GameWorld configured(json::object(), json{{"default", {{"initialLanguage", "french"}}}});
    writeText(configured.engine.resources / "text/english.language", kEnglish.dump());
    configured.start(coretest::withoutScenes());
    Callbacks::Language_Add("english", "text/");
    EXPECT_EQ(Callbacks::Language_GetCurrent(), "french");
}

TEST(Language, AFileThatCannotBeReadRegistersNothing) {
    LanguageWorld w;
    Callbacks::Language_Add("broken", "text/");
    Callbacks::Language_Add("missing", "text/");
    EXPECT_EQ(Callbacks::Language_GetString("Both", "broken"), json());
    EXPECT_EQ(Callbacks::Language_GetString("Both", "missing"), json());
    EXPECT_EQ(Callbacks::Language_GetName(), json());  // nothing was registered under the current id
}

// No Language_Add or Fonts_AddFont is called here: the data files written before the start do the
// registering, and Branch_Set alone brings the second round. "title" moves from a.ttf to c.ttf,
// while "body", absent from "b", keeps b.ttf.
TEST(ContentLoader, RegistersLanguagesAndFontsAgainForEachBranch) {
    GameWorld w;
    writeText(w.engine.resources / "game/content/data/languages.dat", json({"english"}).dump());
    writeText(w.engine.resources / "game/content/text/english.language", kEnglish.dump());
    writeText(
        w.engine.resources / "game/content/data/fonts.dat",
        json({{"default", {{"title", "a.ttf"}, {"body", "b.ttf"}}}, {"b", {{"title", "c.ttf"}}}}).dump());
    w.start(coretest::withoutScenes());
    EXPECT_EQ(Callbacks::Language_GetString("Both"), "default both");
    EXPECT_EQ(Callbacks::Fonts_GetFont("title"), "game/content/fonts/a.ttf");
    Callbacks::Branch_Set("b");
    EXPECT_EQ(Callbacks::Language_GetString("Both"), "branch both");
    EXPECT_EQ(Callbacks::Fonts_GetFont("title"), "game/content/fonts/c.ttf");
    EXPECT_EQ(Callbacks::Fonts_GetFont("body"), "game/content/fonts/b.ttf");
}

TEST(Colours, NamesAndPalettesMatchInLowerCase) {
    GameWorld w;
    // "Veil" is stored with a capital and asked for in two other spellings, so the stored name
    // must be folded as well as the requested one. "odd" holds text instead of a list of numbers
    // and is answered like an unknown name, with null.
    writeText(w.engine.resources / "game/content/data/colours.dat",
              json({{"black", {0, 0, 0}}, {"Veil", {1, 1, 1, 0.5}}, {"odd", "red"}}).dump());
    w.start(coretest::withoutScenes());
    struct Case {
        const char* name;
        // False fills a missing alpha with 1, so {0, 0, 0} becomes {0, 0, 0, 1}; true gives the
        // list as stored, with three or four numbers.
        bool asList;
        json expected;
    };
    const Case cases[] = {
        {"Black", false, {0, 0, 0, 1}}, {"black", true, {0, 0, 0}}, {"VEIL", false, {1, 1, 1, 0.5}},
        {"veil", true, {1, 1, 1, 0.5}}, {"white", false, nullptr},  {"odd", false, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Callbacks::Colour_GetColourFromName(c.name, c.asList), c.expected) << c.name;
    EXPECT_EQ(Callbacks::Colour_GetColourFromName("black", false, "none"), json());  // no such palette
}

TEST(Colours, HexPairsOverTwoHundredFiftyFive) {
    // "80" is 128, hence an alpha of 128/255.
    EXPECT_EQ(adventure::Colour::fromHex("ff000080"), json({1.0, 0.0, 0.0, 128 / 255.0}));
    EXPECT_EQ(adventure::Colour::fromHex("00ff00"), json({0.0, 1.0, 0.0, 1 / 255.0}));  // missing pair: 1
    // The one pair present is no hex number and three are missing; both kinds count as 1, not 0.
    EXPECT_EQ(adventure::Colour::fromHex("zz"), json({1 / 255.0, 1 / 255.0, 1 / 255.0, 1 / 255.0}));
}

TEST(Fonts, NamesAreAddedAndReplaced) {
    GameWorld w;
    w.start(coretest::withoutScenes());
    EXPECT_EQ(Callbacks::Fonts_GetFont("title"), json());
    // The test writes no font file: a name is bound to its path as given, and adding it again
    // replaces the path.
    Callbacks::Fonts_AddFont("title", "game/content/fonts/a.ttf");
    Callbacks::Fonts_AddFont("title", "game/content/fonts/b.ttf");
    EXPECT_EQ(Callbacks::Fonts_GetFont("title"), "game/content/fonts/b.ttf");
}

}  // namespace
