// Buttons press on release and long-press once a hold passes 25 frames; toggle buttons flip on
// every release and then press.
#include <gtest/gtest.h>

#include "adventure/elements/button.h"
#include "adventure/elements/toggleButton.h"
#include "adventure/layout.h"
#include "elem_support.h"

using elemtest::Fixture;
using nlohmann::json;
using Lines = std::vector<std::string>;

namespace {

// Builds one button record from defaults. Entries of `visual` are laid over the default type and
// 60 by 30 size, so passing a width of 200 replaces 60, while entries of `extra`, such as `scene`,
// land beside `visual` at the top level of the record.
json button(const std::string& name, json visual = json::object(), json extra = json::object()) {
    json v = {{"type", "button"}, {"width", 60}, {"height", 30}};
    for (auto& [k, x] : visual.items()) v[k] = x;
    json r = {{"name", name}, {"visual", v}};
    for (auto& [k, x] : extra.items()) r[k] = x;
    return r;
}

// One hold: how many updates the layout gets between touch and release, and how many long presses
// must have been logged by then.
struct HoldCase {
    int frames;
    int longPresses;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HoldCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.frames << " frames"; }

class LongPress : public ::testing::TestWithParam<HoldCase> {};

TEST_P(LongPress, AfterMoreThan25Frames) {
    const HoldCase& c = GetParam();
    Fixture f;
    auto layout = f.layout(json::array({button("ok", json::object(), {{"scene", "next"}})}));
    platform::Event frame{"enterFrame"};
    f.rt().input().touch("began", 0, f.cx(), f.cy());
    // The updates are sent straight to the layout and the engine is not stepped, so the hold is as
    // long as the case says, to the frame.
    for (int i = 0; i < c.frames; ++i) layout->update(frame);
    // The log is read afresh on each call, so the same lambda serves before and after the release.
    auto count = [&](const std::string& what) {
        return std::count(f.scene.log.begin(), f.scene.log.end(), what);
    };
    // Checked while the finger is still down, which shows that the long press comes from the hold
    // itself and not from letting go.
    EXPECT_EQ(count("longPress ok"), c.longPresses) << c.frames;
    f.rt().input().touch("ended", 0, f.cx(), f.cy());
    // The release presses whether or not the long press ran; buttons give no touch or tap hooks.
    EXPECT_EQ(count("press ok"), 1) << c.frames;
    // The total rules out entries of other kinds: 25 frames leave the press alone, 26 leave one
    // long press and one press.
    EXPECT_EQ(f.scene.log.size(), size_t(c.longPresses + 1)) << c.frames;
    EXPECT_EQ(f.services.log, (Lines{"scene next"})) << c.frames;
}

// 25 and 26 sit on either side of the limit, 0 is a plain tap, and 200 shows that a hold going far
// past the limit still gives one long press, not one for every further frame.
INSTANTIATE_TEST_SUITE_P(Button, LongPress,
                         ::testing::Values(HoldCase{0, 0}, HoldCase{25, 0}, HoldCase{26, 1},
                                           HoldCase{200, 1}));

TEST(Button, TheLongPressComesOnThe26thFrame) {
    Fixture f;
    auto layout = f.layout(json::array({button("ok")}));
    // Zero stands for "nothing logged yet". That works because the loop counts frames from 1, and
    // it makes the condition below keep the first frame and ignore later ones.
    int at = 0;
    f.rt().input().touch("began", 0, f.cx(), f.cy());
    platform::Event frame{"enterFrame"};
    // The loop runs past the expected frame so that a long press coming a little late is reported
    // with its real frame number instead of as 0.
    for (int i = 1; i <= 30; ++i) {
        layout->update(frame);
        if (!at && !f.scene.log.empty()) at = i;
    }
    EXPECT_EQ(at, 26);
}

TEST(Button, ACancelledTouchNeitherPressesNorKeepsCounting) {
    Fixture f;
    auto layout = f.layout(json::array({button("ok")}));
    platform::Event frame{"enterFrame"};
    f.rt().input().touch("began", 0, f.cx(), f.cy());
    for (int i = 0; i < 10; ++i) layout->update(frame);
    f.rt().input().touch("cancelled", 0, f.cx(), f.cy());
    // With the 10 frames before the cancel this makes 50 updates. A counter that had merely paused
    // would reach 26 on the 16th of these, and one that started over would reach it on the 26th,
    // so both mistakes would show in the log.
    for (int i = 0; i < 40; ++i) layout->update(frame);
    EXPECT_TRUE(f.scene.log.empty());
}

TEST(Button, HoldsTheTouchWhenTheFingerLeaves) {
    Fixture f;
    auto layout = f.layout(json::array({button("ok")}));
    f.rt().input().touch("began", 0, f.cx(), f.cy());
    // The button is 60 by 30 around the centre, so (5, 5) is well outside it. The release comes
    // there too and still counts, because the button that took the touch keeps it until the end.
    f.rt().input().touch("moved", 0, 5, 5);
    f.rt().input().touch("ended", 0, 5, 5);
    EXPECT_EQ(f.scene.log, (Lines{"press ok"}));
}

// A release presses only the button its touch began on: not one the finger was dragged onto, nor
// one that a long press brought in under the finger.
TEST(Button, OnlyTheTouchThatBeganOnItPresses) {
    Fixture f;
    auto layout = f.layout(json::array({button("ok", json::object(), {{"scene", "next"}})}));
    // The touch starts on empty space and reaches the button only by dragging, so the button never
    // took it and the release over it must do nothing.
    f.rt().input().touch("began", 0, 5, 5);
    f.rt().input().touch("moved", 0, f.cx(), f.cy());
    f.rt().input().touch("ended", 0, f.cx(), f.cy());
    EXPECT_EQ(f.scene.log, Lines{});

    platform::Event frame{"enterFrame"};
    f.rt().input().touch("began", 0, f.cx(), f.cy());
    // 30 frames are more than the 25 of the limit, so the long press has run while the touch with
    // id 0 is still down.
    for (int i = 0; i < 30; ++i) layout->update(frame);
    ASSERT_EQ(f.scene.log, (Lines{"longPress ok"}));
    layout->destroy();  // what the long press's scene change does
    // The new button lies at the centre, right under the finger. Its different name makes a wrong
    // press on release show up as "press there".
    layout = f.layout(json::array({button("there")}));
    f.rt().input().touch("ended", 0, f.cx(), f.cy());
    EXPECT_EQ(f.scene.log, (Lines{"longPress ok"}));
    f.tap(f.cx(), f.cy());  // the next touch presses as ever
    EXPECT_EQ(f.scene.log, (Lines{"longPress ok", "press there"}));
}

TEST(Button, ImagesLanguageVariantAndForcedScale) {
    Fixture f;
    f.picture("play.png", 200, 100);
    f.picture("play-de.png", 200, 100);
    f.picture("stop.png", 200, 100);
    // Only play.png has a picture with the language code added to its name. That is why `default`
    // is rewritten in the element's data below while `over` keeps the name it was given.
    f.services.code = "de";
    f.services.scale = 2;
    auto layout = f.layout(json::array(
        {{{"name", "play"}, {"visual", {{"type", "button"}, {"default", "play.png"}, {"over", "stop.png"}}}},
         {{"name", "sized"},
          {"visual", {{"type", "button"}, {"default", "stop.png"}, {"width", 100}, {"height", 50}}}}}));
    auto play = layout->getElement("play");
    EXPECT_EQ(play->getData()["visual"]["default"], "play-de.png");
    EXPECT_EQ(play->getData()["visual"]["over"], "stop.png");
    // Both buttons must measure 200 by 100. The first gives no size and has a picture of that
    // size; the second gives 100 by 50, which the scale of 2 doubles to the same.
    for (const char* name : {"play", "sized"}) {
        auto b = layout->getElement(name)->getBounds();
        // The bounds are optional, so the test has to stop here before they are dereferenced when
        // there are none.
        ASSERT_TRUE(b) << name;
        EXPECT_FLOAT_EQ(b->width(), 200) << name;
        EXPECT_FLOAT_EQ(b->height(), 100) << name;
    }
}

// A label-only button of a set size is found wherever a touch would press it, not only on its text.
TEST(Button, ATextOnlyButtonOfASizeIsItsWholeArea) {
    Fixture f;
    auto layout = f.layout(json::array({button("ok", {{"text", "ok"}, {"width", 200}, {"height", 80}}),
                                        button("blank", {{"width", 40}, {"height", 20}})}));
    auto ok = layout->getElement("ok");
    auto b = ok->getBounds();
    ASSERT_TRUE(b);
    EXPECT_FLOAT_EQ(b->width(), 200);
    EXPECT_FLOAT_EQ(b->height(), 80);
    // Half of the width of 200 lies left of the centre, so the area is centred on the button's
    // position like the label.
    EXPECT_FLOAT_EQ(b->xMin, f.cx() - 100);
    // Near a corner, far from the label: found there, and pressed there.
    float x = f.cx() - 95, y = f.cy() + 35;
    // The point is 95 left of and 35 below the centre, just inside the half sizes of 100 and 40.
    auto found = layout->getElementsAtPosition(x, y);
    EXPECT_NE(std::find(found.begin(), found.end(), ok), found.end());
    // The blank button shares the centre but reaches only 20 by 10 from it, so this tap can press
    // no button but the labelled one.
    f.tap(x, y);
    EXPECT_EQ(f.scene.log, (Lines{"press ok"}));
    // Without a label, the area alone is the button.
    auto blank = layout->getElement("blank")->getBounds();
    ASSERT_TRUE(blank);
    EXPECT_FLOAT_EQ(blank->width(), 40);
    EXPECT_FLOAT_EQ(blank->height(), 20);
}

TEST(Button, LabelAndTextOnlyHighlight) {
    Fixture f;
    f.services.strings["Button_Play"] = "Play";
    auto layout = f.layout(
        json::array({button("play", {{"text", "Button_Play"},
                                     {"textOnly", true},
                                     {"labelColor", {{"default", {1, 1, 1}}, {"over", {1, 0, 0}}}}})}));
    // The cast is unchecked. It holds because the record's type is "button"; the same goes for the
    // toggle buttons further down.
    auto play = std::static_pointer_cast<adventure::Button>(layout->getElement("play"));
    EXPECT_EQ(play->getLabel(), "Play");
    play->setLabel("Button_Play");
    EXPECT_EQ(play->getLabel(), "Button_Play");  // as given, no lookup
    // The lambda is called on the spot to find the first text object among the children of the
    // button's group. The pointer is borrowed from the group and is good only as long as the
    // button's display objects live.
    auto* label = [&]() -> platform::TextObject* {
        for (auto& c : dynamic_cast<platform::Group&>(*play->getVisual()).children())
            if (auto* t = dynamic_cast<platform::TextObject*>(c.get())) return t;
        return nullptr;
    }();
    ASSERT_NE(label, nullptr);
    // Called directly, without a touch, so this checks the colour change apart from the input
    // handling.
    play->highlight();
    EXPECT_EQ(label->options().color, platform::Color::rgb(1, 0, 0));
    play->unhighlight();
    EXPECT_EQ(label->options().color, platform::Color::rgb(1, 1, 1));
}

// Finds the first text object in the button's group, or gives null. The button must have a display
// object, and that must be a group, as the cast to a reference throws otherwise. The result
// belongs to the group, so the layout has to outlive it.
platform::TextObject* labelOf(const adventure::Element& button) {
    for (auto& c : dynamic_cast<platform::Group&>(*button.getVisual()).children())
        if (auto* t = dynamic_cast<platform::TextObject*>(c.get())) return t;
    return nullptr;
}

// The label takes `labelColor.over` while the button is held, whatever kind of button it is.
TEST(Button, LabelColoursFollowTheHold) {
    Fixture f;
    auto layout = f.layout(json::array(
        {button("ok", {{"text", "OK"}, {"labelColor", {{"default", {0, 0, 0}}, {"over", {1, 1, 0}}}}})}));
    auto* label = labelOf(*layout->getElement("ok"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->options().color, platform::Color::rgb(0, 0, 0));
    // No frame is stepped between the touch and the check: the colour has to change within the
    // handling of the touch, and change back within that of the release.
    f.rt().input().touch("began", 0, f.cx(), f.cy());
    EXPECT_EQ(label->options().color, platform::Color::rgb(1, 1, 0));
    f.rt().input().touch("ended", 0, f.cx(), f.cy());
    EXPECT_EQ(label->options().color, platform::Color::rgb(0, 0, 0));
}

// A button made without a text still has a label for a script to set.
TEST(Button, AButtonWithoutTextTakesALabelLater) {
    Fixture f;
    f.picture("../pics/go.png", 80, 40);
    auto layout = f.layout(
        json::array({{{"name", "go"}, {"visual", {{"type", "button"}, {"default", "../pics/go.png"}}}}}));
    auto go = std::static_pointer_cast<adventure::Button>(layout->getElement("go"));
    EXPECT_FLOAT_EQ(go->getBounds()->width(), 80);  // the image of another folder is shown
    EXPECT_EQ(go->getLabel(), "");
    go->setLabel("Go");
    EXPECT_EQ(go->getLabel(), "Go");
    // Having the text is not enough: the label object that was made empty must also be showing
    // once it has one.
    EXPECT_TRUE(labelOf(*go)->isVisible());
}

TEST(Button, ALabelAlignedToASideSitsAgainstIt) {
    Fixture f;
    // One record uses `labelAlign` and the other `align`, so both keys are seen to work.
    auto layout = f.layout(json::array({button("l", {{"text", "Hi"}, {"labelAlign", "left"}, {"width", 100}}),
                                        button("r", {{"text", "Hi"}, {"align", "right"}, {"width", 100}}),
                                        button("c", {{"text", "Hi"}, {"width", 100}})}));
    // This measures the text object itself and not the button's area, whose edges lie 50 to either
    // side of the centre at a width of 100.
    auto bounds = [&](const char* name) { return labelOf(*layout->getElement(name))->contentBounds(); };
    EXPECT_FLOAT_EQ(bounds("l").xMin, f.cx() - 50);
    EXPECT_FLOAT_EQ(bounds("r").xMax, f.cx() + 50);
    // The middle of a centred text is compared with half a unit of slack, while the aligned edges
    // above must match.
    EXPECT_NEAR((bounds("c").xMin + bounds("c").xMax) / 2, f.cx(), 0.5);
}

TEST(ToggleButton, FlipsThenPresses) {
    Fixture f;
    // The two pictures differ in size, so that the size check below can tell which of them
    // decides.
    f.picture("on.png", 30, 20);
    f.picture("off.png", 40, 24);
    auto layout = f.layout(
        json::array({{{"name", "sound"},
                      {"scene", "x"},
                      {"visual", {{"type", "toggleButton"}, {"open", "on.png"}, {"closed", "off.png"}}}}}));
    auto toggle = std::static_pointer_cast<adventure::ToggleButton>(layout->getElement("sound"));
    EXPECT_FALSE(toggle->isChecked());
    // Both states take the closed image's size.
    EXPECT_FLOAT_EQ(toggle->checkedImage()->width(), 40);
    EXPECT_FLOAT_EQ(toggle->checkedImage()->height(), 24);
    EXPECT_EQ(toggle->getVisual()->name, "sound");
    // The first tap turns it on and the second turns it off again. Each also logs a press and asks
    // for the scene, so the state does not decide whether the button acts.
    f.tap(f.cx(), f.cy());
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_TRUE(toggle->checkedImage()->isVisible());
    EXPECT_FALSE(toggle->uncheckedImage()->isVisible());
    f.tap(f.cx(), f.cy());
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_EQ(f.scene.log, (Lines{"press sound", "press sound"}));
    EXPECT_EQ(f.services.log, (Lines{"scene x", "scene x"}));
}

TEST(ToggleButton, OnlyATouchOrCursorThatBeganOnItFlips) {
    Fixture f;
    // No pictures are named here, and the size stands at the top level of the record instead of in
    // `visual`.
    auto layout = f.layout(json::array(
        {{{"name", "t"}, {"width", 30}, {"height", 30}, {"visual", {{"type", "toggleButton"}}}}}));
    auto toggle = std::static_pointer_cast<adventure::ToggleButton>(layout->getElement("t"));
    f.rt().input().touch("began", 0, 5, 5);
    f.rt().input().touch("moved", 0, f.cx(), f.cy());
    f.rt().input().touch("ended", 0, f.cx(), f.cy());
    EXPECT_FALSE(toggle->isChecked());
    // Sends a cursor event through the dispatcher, a separate way in from the touches above, to
    // hold it to the same rule that the press must begin on the button.
    auto cursor = [&](const char* phase, float x, float y) {
        f.rt().events().dispatch({"cursor", {{"phase", phase}, {"id", 0}, {"x", x}, {"y", y}}});
    };
    cursor("began", 5, 5);
    cursor("ended", f.cx(), f.cy());
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_TRUE(f.scene.log.empty());
    cursor("began", f.cx(), f.cy());
    cursor("ended", f.cx(), f.cy());
    EXPECT_TRUE(toggle->isChecked());
    // A touch undoes what the cursor did, which shows that both kinds of input work on one and the
    // same state.
    f.tap(f.cx(), f.cy());
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_EQ(f.scene.log, (Lines{"press t", "press t"}));
}

TEST(ToggleButton, FlipsWithoutPressingWhileTheSceneIsInactive) {
    Fixture f;
    f.scene.active = false;
    auto layout = f.layout(json::array({{{"name", "t"},
                                         {"width", 30},
                                         {"height", 30},
                                         {"cornerRadius", 4},
                                         {"visual", {{"type", "toggleButton"}}}}}));
    auto toggle = std::static_pointer_cast<adventure::ToggleButton>(layout->getElement("t"));
    ASSERT_TRUE(toggle->checkedImage());
    // With a corner radius and no pictures, the image of the checked state is drawn as a rounded
    // rectangle.
    EXPECT_EQ(toggle->checkedImage()->kind(), platform::ObjectKind::RoundedRect);
    f.tap(f.cx(), f.cy());
    // The flip does not depend on the scene, but the press does: the state has changed while the
    // log stays empty.
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_TRUE(f.scene.log.empty());
}

TEST(ToggleButton, WithoutStatesOnlyTheFlagChanges) {
    Fixture f;
    auto layout = f.layout(json::array({{{"name", "t"}, {"visual", {{"type", "toggleButton"}}}}}));
    auto toggle = std::static_pointer_cast<adventure::ToggleButton>(layout->getElement("t"));
    // With neither pictures nor a size there is nothing to show or hide, so check() has to cope
    // with missing images and still set the flag.
    toggle->check();
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_FALSE(toggle->checkedImage());
}

}  // namespace
