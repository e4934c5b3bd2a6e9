// Scene aliases and verbose names of "scenes.dat", and the key of scene-scoped flags.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "adventure/managers/scene/aliases.h"
#include "adventure/sceneScript.h"

using adventure::SceneAliases;
using nlohmann::json;

namespace {

// The winter branch redefines one alias and has no names, so "street" and "Scene_Bank" can reach
// it solely through the default. The "empty" branch exists but holds no parts at all.
const json kData = {
    {"default",
     {{"aliases", {{"bank", "game/town1/bank"}, {"street", "game/town1/street"}}},
      {"names", {{"bank", "Scene_Bank"}}}}},
    {"winter", {{"aliases", {{"bank", "game/winter/bank"}}}}},
    {"empty", json::object()},
};

TEST(SceneAliases, TheCurrentBranchOverlaysTheDefault) {
    SceneAliases a;
    a.rebuild(kData, "winter");
    EXPECT_EQ(a.sceneOf("bank"), "game/winter/bank");
    EXPECT_EQ(a.sceneOf("street"), "game/town1/street");
    EXPECT_EQ(a.verboseKeyOf("bank"), "Scene_Bank");
    EXPECT_EQ(a.aliasOf("game/winter/bank"), "bank");
    // The reverse lookup follows the merged table: winter's "bank" displaced the default's, so the
    // scene it used to stand for has no alias left.
    EXPECT_EQ(a.aliasOf("game/town1/bank"), std::nullopt);

    a.rebuild(kData, "default");  // and back again
    EXPECT_EQ(a.sceneOf("bank"), "game/town1/bank");
    EXPECT_EQ(a.aliasOf("game/town1/bank"), "bank");
}

TEST(SceneAliases, MissingOrMalformedPartsCountAsEmpty) {
    // Each entry breaks a different level: no data, a list for the root, a number for a branch, a
    // string for the alias table, and a number for one alias's scene.
    const json malformed[] = {json(), json::array(), json{{"default", 3}},
                              json{{"default", {{"aliases", "x"}}}},
                              json{{"default", {{"aliases", {{"bank", 5}}}}}}};
    for (const auto& data : malformed) {
        SceneAliases a;
        a.rebuild(data, "default");
        EXPECT_TRUE(a.aliases().empty()) << data.dump();
    }
    SceneAliases a;
    a.rebuild(kData, "empty");
    EXPECT_EQ(a.sceneOf("bank"), "game/town1/bank");
    // "street" has an alias but no entry under names, and the alias is not handed back in place of
    // the missing name.
    EXPECT_EQ(a.verboseKeyOf("street"), std::nullopt);
    // An alias is no scene name, unless some alias stands for a name spelt like it.
    EXPECT_EQ(a.aliasOf("bank"), std::nullopt);
}

TEST(SceneAliases, SceneFlagKeysNameTheBranchOffTheDefault) {
    // An empty branch name counts as the default, so both give the short key; any other branch
    // would go between scene and flag, as in "bank-winter-SafeOpen".
    const std::tuple<const char*, const char*> cases[] = {
        {"default", "bank-SafeOpen"}, {"", "bank-SafeOpen"}, {"winter", "bank-winter-SafeOpen"}};
    for (auto [branch, key] : cases)
        EXPECT_EQ(adventure::sceneFlagKey("bank", "SafeOpen", branch), key) << branch;
}

TEST(SceneScripts, AreFoundByModuleNameAndAMissingOneGivesNone) {
    adventure::SceneScriptRegistry registry;
    int made = 0;
    // The factory counts its calls, which shows below that create builds a fresh script each time
    // instead of keeping one.
    registry.add("game/content/layouts/game/bank/scene", [&] {
        ++made;
        return std::make_unique<adventure::SceneScript>();
    });
    EXPECT_EQ(adventure::SceneScriptRegistry::moduleNameFor("game/bank", std::nullopt),
              "game/content/layouts/game/bank/scene");
    // A module name given explicitly is used as it stands, without the layouts prefix and the
    // "/scene" ending that are put around "game/bank".
    EXPECT_EQ(adventure::SceneScriptRegistry::moduleNameFor("hud", std::string("adventure/scenes/hud/scene")),
              "adventure/scenes/hud/scene");
    EXPECT_NE(registry.create("game/content/layouts/game/bank/scene"), nullptr);
    EXPECT_NE(registry.create("game/content/layouts/game/bank/scene"), nullptr);
    EXPECT_EQ(made, 2) << "one instance per visit";
    EXPECT_EQ(registry.create("game/content/layouts/game/nowhere/scene"), nullptr);
}

TEST(SceneScripts, TheDefaultHooksAnswerNothing) {
    adventure::SceneScript script;
    EXPECT_FALSE(script.onBackButtonPress());
    EXPECT_FALSE(script.getPhotoStatusText());
    EXPECT_FALSE(script.hasMethod("changed"));
}

}  // namespace
