// A layout element with a `url` opens its link through the engine's desktop services when it is
// pressed in the running game; a link of another scheme opens nothing.
#include <gtest/gtest.h>

#include "scene_game_support.h"

using namespace scenetest;

namespace {

// Room 1's door, rewritten to carry a link, pressed at its centre in the running game.
std::optional<std::string> pressDoorWithLink(const std::string& url) {
    GameScenes g;
    json door = {{"name", "door"},
                 {"url", url},
                 {"visual", {{"type", "shape"}, {"width", 40}, {"height", 40}, {"x", 100}, {"y", 100}}}};
    writeText(g.engine.resources / "game/content/layouts/game/room1/scene.layout",
              json::array({door}).dump());
    g.enter("room1");
    auto scene = g.game->getCurrentScene();
    EXPECT_TRUE(scene);
    auto element = scene ? scene->getElement("door") : nullptr;
    EXPECT_TRUE(element && element->getVisual());
    if (!element || !element->getVisual()) return std::nullopt;
    platform::Rect b = element->getVisual()->contentBounds();
    float x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
    g.rt().input().touch("began", 0, x, y);
    g.frames(1);
    g.rt().input().touch("ended", 0, x, y);
    g.frames(1);
    EXPECT_EQ(g.primaryName(), "game/room1");  // a link leaves the player where they were
    EXPECT_NE(std::find(g.log.begin(), g.log.end(), "room1 onElementPress door"), g.log.end());
    return g.rt().system().lastOpenedUrl();
}

TEST(SceneLinks, PressingAnElementWithALinkOpensIt) {
    for (const char* url : {"https://example.org/more-games", "mailto:help@example.org"})
        EXPECT_EQ(pressDoorWithLink(url), std::optional<std::string>(url));
}

TEST(SceneLinks, ALinkOfAnotherSchemeOpensNothing) {
    for (const char* url : {"myapp://level/3", "file:///etc/passwd", "javascript:alert(1)"})
        EXPECT_EQ(pressDoorWithLink(url), std::nullopt) << url;
}

}  // namespace
