// The game and a focused text field: Backspace edits the text and does not take the player back.
#include <gtest/gtest.h>

#include "adventure/scene_game_support.h"
#include "platform/widgets/text_field.h"

namespace {

TEST(ControlsInTheGame, BackspaceInAFocusedFieldIsNotTheBackKey) {
    scenetest::GameScenes g;
    g.enter("room1");
    g.enter("room2");
    g.game->setPreviousSceneName("room1");
    auto& rt = g.rt();
    platform::widgets::TextFieldOptions o;
    o.text = "code";
    auto field = platform::widgets::TextField::create(rt, &rt.display().nativeLayer(), o);
    field->setPosition(240, 160);
    field->focus();
    auto back = [&] {
        rt.input().key("back", "down");
        g.frames(1);
        rt.input().key("back", "up");
        g.frames(30);
    };
    back();
    EXPECT_EQ(g.primaryName(), "game/room2");
    EXPECT_EQ(field->text(), "cod");
    rt.input().dropKeyboardFocus();  // what the screen's backdrop does
    back();
    EXPECT_EQ(g.primaryName(), "game/room1");
    EXPECT_EQ(field->text(), "cod");
}

}  // namespace
