// The engine's drawn controls driven through the real headless engine: sliders, switches, the table
// view, text fields and boxes with the keyboard focus, and the clipboard.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/system/sdl/sdl_clipboard.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/switch.h"
#include "platform/widgets/table_view.h"
#include "platform/widgets/text_field.h"
#include "support/headless.h"

using namespace platform;
using namespace platform::widgets;
using testsupport::Headless;

namespace {

// A headless engine (480 by 320 content units) with touch helpers that step frames as a hand would.
struct Controls : Headless {
    Input& in() { return rt->input(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt->step();
    }
    void tap(float x, float y) {
        in().touch("began", 0, x, y);
        rt->step();
        in().touch("ended", 0, x, y);
        rt->step();
    }
    // Down at the start, `steps` moves a frame apart to the end, then (after `rest` still frames) up.
    void drag(float x0, float y0, float x1, float y1, int steps, int rest = 10) {
        in().touch("began", 0, x0, y0);
        rt->step();
        for (int i = 1; i <= steps; ++i) {
            float t = static_cast<float>(i) / steps;
            in().touch("moved", 0, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t);
            rt->step();
        }
        frames(rest);
        in().touch("ended", 0, x1, y1);
    }
    // Every key that reaches the game's side of the bus, as "name:phase".
    std::vector<std::string> busKeys;
    Controls() {
        rt->events().addListener("key", [this](const Event& e) {
            busKeys.push_back(e.data["name"].get<std::string>() + ":" + e.data["phase"].get<std::string>());
            return false;
        });
    }
    void press(const std::string& key, bool ctrl = false) {
        in().key(key, "down", ctrl);
        in().key(key, "up", ctrl);
    }
};

// --- slider --------------------------------------------------------------------------------------

TEST(Slider, DragAndTapGiveClampedValuesWithTheirPhases) {
    Controls c;
    std::vector<std::pair<std::string, int>> heard;
    // 200 by 20 at the centre: the thumb runs from x 150 (0) to x 330 (100).
    auto s = Slider::create(*c.rt, nullptr, {200, 20, 0, [&](const SliderEvent& e) {
                                                 heard.push_back({e.phase, e.value});
                                             }});
    s->setPosition(240, 160);
    c.tap(285, 160);  // on the track: the thumb jumps there
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, int>>{{"began", 75}, {"ended", 75}}));
    EXPECT_EQ(s->value(), 75);

    heard.clear();
    s->setValue(0);
    EXPECT_TRUE(heard.empty());  // from code: nobody is told
    // Held two units right of the thumb's centre, it keeps that grip; past either end it stops.
    c.in().touch("began", 0, 152, 160);
    c.in().touch("moved", 0, 242, 160);
    c.in().touch("moved", 0, 470, 20);  // far off the slider, still its touch
    c.in().touch("moved", 0, 5, 160);
    c.in().touch("ended", 0, 5, 160);
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, int>>{
                         {"began", 0}, {"moved", 50}, {"moved", 100}, {"moved", 0}, {"ended", 0}}));
    s->setValue(150);
    EXPECT_EQ(s->value(), 100);
    s->setValue(-3);
    EXPECT_EQ(s->value(), 0);
    // A touch beside the slider is not its own.
    heard.clear();
    c.tap(240, 200);
    EXPECT_TRUE(heard.empty());
}

// --- switches ------------------------------------------------------------------------------------

TEST(Switch, RadiosAreExclusiveWithinTheirGroupOnly) {
    Controls c;
    auto& d = c.rt->display();
    std::vector<std::string> heard;
    auto listen = [&](const SwitchEvent& e) { heard.push_back(e.id + (e.on ? " on" : " off")); };
    auto g1 = d.newGroup(), g2 = d.newGroup();
    auto radio = [&](Group* parent, const char* id, float x, bool on, std::string group = {}) {
        SwitchOptions o;
        o.style = SwitchStyle::Radio, o.id = id, o.on = on, o.group = std::move(group), o.listener = listen;
        auto s = Switch::create(*c.rt, parent, o);
        s->setPosition(x, 40);
        return s;
    };
    // By parent group: a, b, c share g1; d sits alone in g2.
    auto a = radio(g1.get(), "a", 40, true), b = radio(g1.get(), "b", 80, false),
         cc = radio(g1.get(), "c", 120, false), dd = radio(g2.get(), "d", 160, true);
    c.tap(80, 40);
    EXPECT_EQ(heard, std::vector<std::string>{"b on"});
    EXPECT_FALSE(a->isOn());
    EXPECT_TRUE(b->isOn());
    EXPECT_TRUE(dd->isOn());
    c.tap(80, 40);  // an "on" radio stays on and says nothing
    EXPECT_EQ(heard.size(), 1u);
    cc->setState(true);  // from code: exclusive too, and silent
    EXPECT_FALSE(b->isOn());
    EXPECT_EQ(heard.size(), 1u);

    // By name: radios in separate groups (rows of a table, say) form one group.
    heard.clear();
    auto r1 = d.newGroup(), r2 = d.newGroup(), r3 = d.newGroup();
    auto fast = radio(r1.get(), "fast", 40, true, "speed"),
         slow = radio(r2.get(), "slow", 80, false, "speed");
    auto other = radio(r3.get(), "other", 120, true, "quality");
    for (auto& s : {fast, slow, other}) s->setY(120);
    c.tap(80, 120);
    EXPECT_EQ(heard, std::vector<std::string>{"slow on"});
    EXPECT_FALSE(fast->isOn());
    EXPECT_TRUE(other->isOn());
    EXPECT_TRUE(cc->isOn());  // the unnamed group in g1 is not touched
}

TEST(Switch, OnOffAndCheckboxToggleOnTaps) {
    Controls c;
    for (SwitchStyle style : {SwitchStyle::OnOff, SwitchStyle::Checkbox}) {
        std::vector<bool> heard;
        SwitchOptions o;
        o.style = style, o.id = "s", o.listener = [&](const SwitchEvent& e) { heard.push_back(e.on); };
        auto s = Switch::create(*c.rt, nullptr, o);
        s->setPosition(240, 160);
        int below = 0;  // nothing under the switch hears its press
        auto under = c.rt->display().newRect(nullptr, 240, 160, 100, 100);
        c.rt->display().stage().toBack(under.get());
        under->addTouchListener([&](const TouchEvent&) { return ++below, true; });
        c.tap(240, 160);
        c.tap(240, 160);
        EXPECT_EQ(heard, (std::vector<bool>{true, false}));
        s->setState(true);
        EXPECT_TRUE(s->isOn());
        EXPECT_EQ(heard.size(), 2u);
        EXPECT_EQ(below, 0);
        s->removeSelf(), under->removeSelf();
    }
}

// What the keyboard does to a focused control: Enter presses a switch as a tap would, the arrows
// step a slider; both tell the listener only of a change.
TEST(Controls, KeysPressSwitchesAndStepSlidersAsTouchesWould) {
    Controls c;
    std::vector<std::string> heard;
    SwitchOptions o;
    o.style = SwitchStyle::OnOff, o.id = "s",
    o.listener = [&](const SwitchEvent& e) { heard.push_back(e.id + (e.on ? " on" : " off")); };
    auto toggle = Switch::create(*c.rt, nullptr, o);
    o.style = SwitchStyle::Radio, o.id = "r", o.group = "g", o.on = true;
    auto on = Switch::create(*c.rt, nullptr, o);
    o.id = "q", o.on = false;
    auto off = Switch::create(*c.rt, nullptr, o);
    toggle->press();
    on->press();  // already on: nothing changes, nobody is told
    off->press();
    EXPECT_EQ(heard, (std::vector<std::string>{"s on", "q on"}));
    EXPECT_FALSE(on->isOn());

    std::vector<std::pair<std::string, int>> moves;
    auto s = Slider::create(*c.rt, nullptr, {200, 20, 95, [&](const SliderEvent& e) {
                                                 moves.push_back({e.phase, e.value});
                                             }});
    s->step(10);
    s->step(10);  // at the end already
    s->step(-30);
    EXPECT_EQ(moves, (std::vector<std::pair<std::string, int>>{{"ended", 100}, {"ended", 70}}));
    EXPECT_EQ(s->value(), 70);
}

// --- table view ----------------------------------------------------------------------------------

// A 200 by 100 table at the centre (x 140..340, y 110..210) with rows of 30 units.
struct Table : Controls {
    std::vector<int> renders;
    std::vector<std::string> touches;
    std::shared_ptr<TableView> table;
    explicit Table(int rows, Color background = {1, 1, 1, 1}) {
        TableViewOptions o;
        o.width = 200, o.height = 100, o.backgroundColor = background;
        o.onRowRender = [this](const TableRowEvent& e) { renders.push_back(e.index); };
        o.onRowTouch = [this](const TableRowEvent& e) {
            touches.push_back(e.phase + " " + std::to_string(e.index));
        };
        table = TableView::create(*rt, nullptr, o);
        table->setPosition(240, 160);
        for (int i = 0; i < rows; ++i) {
            TableRowOptions r;
            r.height = 30, r.rowColor = {1, 0, 0, 1}, r.pressedColor = Color{0, 1, 0, 1};
            r.lineColor = Color{0, 0, 1, 1};
            table->insertRow(r);
        }
    }
};

TEST(TableView, RendersRowsAsTheyComeIntoViewAndClampsAtBothEnds) {
    Table t(20);  // 600 units of content: it scrolls from 0 to 500
    EXPECT_EQ(t.renders, (std::vector<int>{0, 1, 2, 3}));
    t.renders.clear();
    t.drag(240, 200, 240, 80, 6);  // up by 120, then held still before lifting: no momentum
    t.frames(5);
    EXPECT_FLOAT_EQ(t.table->scrollOffset(), 120);
    EXPECT_FALSE(t.table->isMoving());
    EXPECT_EQ(t.renders, (std::vector<int>{4, 5, 6, 7}));  // each once, in the order they appeared
    EXPECT_TRUE(t.table->isRowRendered(0));                // out of view, but not far yet

    t.drag(240, 200, 240, 80, 6);
    t.drag(240, 205, 240, 115, 3);
    t.drag(240, 205, 240, 115, 3);
    t.drag(240, 205, 240, 115, 3);
    t.drag(240, 205, 240, 115, 3);  // well past the end
    EXPECT_FLOAT_EQ(t.table->scrollOffset(), 500);
    EXPECT_FALSE(t.table->isRowRendered(0));  // released far out of view
    EXPECT_TRUE(t.table->isRowRendered(19));
    auto rendered = t.table->renderedRows();
    EXPECT_EQ(rendered.front(), 13);  // within a view's height of the visible ones
    t.renders.clear();
    t.drag(240, 115, 240, 205, 3);
    for (int i = 0; i < 6; ++i) t.drag(240, 115, 240, 205, 3);
    EXPECT_FLOAT_EQ(t.table->scrollOffset(), 0);
    EXPECT_EQ(std::count(t.renders.begin(), t.renders.end(), 0), 1);  // row 0 rendered anew

    t.table->scrollToIndex(10);
    EXPECT_FLOAT_EQ(t.table->scrollOffset(), 300);
    t.table->scrollToIndex(19);
    EXPECT_FLOAT_EQ(t.table->scrollOffset(), 500);
    t.table->scrollToIndex(2, 200);
    t.frames(3);
    EXPECT_GT(t.table->scrollOffset(), 60);
    t.frames(15);
    EXPECT_FLOAT_EQ(t.table->scrollOffset(), 60);
    EXPECT_FALSE(t.table->isMoving());
}

TEST(TableView, AFlickCarriesOnAndComesToAStop) {
    Table t(100);
    t.drag(240, 200, 240, 110, 3, 0);  // 30 units a frame, lifted while moving
    float released = t.table->scrollOffset();
    EXPECT_FLOAT_EQ(released, 90);
    t.frames(10);
    EXPECT_TRUE(t.table->isMoving());
    EXPECT_GT(t.table->scrollOffset(), released + 100);
    int frames = 0;
    while (t.table->isMoving() && frames < 600) t.frames(1), ++frames;
    EXPECT_LT(frames, 300);
    float stopped = t.table->scrollOffset();
    t.frames(10);
    EXPECT_FLOAT_EQ(t.table->scrollOffset(), stopped);
    EXPECT_LT(stopped, t.table->maxScroll());
    // A flick towards the top ends at the top.
    t.drag(240, 110, 240, 200, 3, 0);
    t.frames(400);
    EXPECT_FALSE(t.table->isMoving());
    EXPECT_GE(t.table->scrollOffset(), 0);
    // A touch stops a running flick where it is, and selects no row.
    t.drag(240, 200, 240, 110, 3, 0);
    t.frames(5);
    t.touches.clear();
    t.in().touch("began", 0, 240, 160);
    float held = t.table->scrollOffset();
    t.frames(5);
    EXPECT_FLOAT_EQ(t.table->scrollOffset(), held);
    t.in().touch("ended", 0, 240, 160);
    EXPECT_TRUE(t.touches.empty());
}

TEST(TableView, RowTouchesInsertsAndDeletes) {
    Table t(20);
    t.tap(240, 160);  // y 160 is 50 below the top: row 1
    EXPECT_EQ(t.touches, (std::vector<std::string>{"press 1", "release 1"}));
    t.touches.clear();
    t.drag(240, 200, 240, 150, 3);  // a press that becomes a scroll
    EXPECT_EQ(t.touches, (std::vector<std::string>{"press 3", "cancelled 3"}));
    t.table->scrollToY(0);
    t.touches.clear();
    t.tap(240, 250);  // below the table
    EXPECT_TRUE(t.touches.empty());

    t.renders.clear();
    TableRowOptions r;
    r.height = 50;
    t.table->insertRow(0, r);
    EXPECT_EQ(t.table->rowCount(), 21);
    EXPECT_FLOAT_EQ(t.table->contentHeight(), 650);
    EXPECT_EQ(t.renders, std::vector<int>{0});  // the rows already drawn are moved, not drawn again
    t.tap(240, 165);                            // 55 below the top: now row 1 (the old row 0)
    EXPECT_EQ(t.touches.back(), "release 1");
    t.table->deleteRows({0, 1});
    EXPECT_EQ(t.table->rowCount(), 19);
    EXPECT_FLOAT_EQ(t.table->contentHeight(), 570);
    t.tap(240, 115);
    EXPECT_EQ(t.touches.back(), "release 0");
    // Deleting from the end pulls the scroll back inside the content.
    t.table->scrollToY(470);
    std::vector<int> last;
    for (int i = 9; i < 19; ++i) last.push_back(i);
    t.table->deleteRows(last);
    EXPECT_FLOAT_EQ(t.table->scrollOffset(), 170);
    t.renders.clear();
    t.table->reloadData();
    EXPECT_EQ(t.renders, (std::vector<int>{5, 6, 7, 8}));
    t.table->deleteAllRows();
    EXPECT_EQ(t.table->rowCount(), 0);
    EXPECT_FLOAT_EQ(t.table->scrollOffset(), 0);
}

TEST(TableView, ControlsInRowsTakeTheirTapsAndDragsStillScroll) {
    Table t(0);
    std::vector<std::string> heard;
    std::vector<std::shared_ptr<Switch>> switches;
    TableViewOptions o;
    t.table->removeSelf();
    o.width = 200, o.height = 100;
    std::shared_ptr<Slider> slider;
    std::vector<int> values;
    o.onRowRender = [&](const TableRowEvent& e) {
        if (e.index == 2) {  // a slider 100 wide at the row's centre: 0 at x 200, 100 at x 280
            slider =
                Slider::create(*t.rt, e.row.get(),
                               {100, 20, 50, [&](const SliderEvent& se) { values.push_back(se.value); }});
            slider->setPosition(e.width / 2, e.height / 2);
            return;
        }
        SwitchOptions so;
        so.style = SwitchStyle::Radio, so.group = "pick", so.id = "row" + std::to_string(e.index);
        so.listener = [&](const SwitchEvent& se) { heard.push_back(se.id); };
        auto s = Switch::create(*t.rt, e.row.get(), so);
        s->setPosition(e.width / 2, e.height / 2);  // at the row's centre: x 240
        switches.push_back(s);
    };
    o.onRowTouch = [&](const TableRowEvent& e) { heard.push_back(e.phase); };
    auto table = TableView::create(*t.rt, nullptr, o);
    table->setPosition(240, 160);
    for (int i = 0; i < 10; ++i) table->insertRow({});
    t.tap(240, 130);  // row 0's radio (rows are 40 high)
    EXPECT_EQ(heard, std::vector<std::string>{"row0"});
    EXPECT_TRUE(switches[0]->isOn());
    t.drag(240, 170, 240, 120, 5);  // starts on row 1's radio, yet scrolls and toggles nothing
    t.frames(2);
    EXPECT_FLOAT_EQ(table->scrollOffset(), 50);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_FALSE(switches[1]->isOn());
    // Row 2 now spans y 140 to 180; its slider takes a drag, whichever way it goes.
    ASSERT_TRUE(slider);
    t.drag(240, 160, 300, 220, 4);
    EXPECT_EQ(slider->value(), 100);
    EXPECT_EQ(values.front(), 50);
    EXPECT_FLOAT_EQ(table->scrollOffset(), 50);
}

TEST(TableView, AScaledTableFollowsTheFinger) {
    Table t(20);
    auto g = t.rt->display().newGroup();
    g->insert(t.table);
    g->setPosition(240, 160), g->setScale(2, 2);
    t.table->setPosition(0, 0);  // 400 by 200 on screen, y 60 to 260
    t.drag(240, 240, 240, 140, 5);
    EXPECT_FLOAT_EQ(t.table->scrollOffset(), 50);
    t.touches.clear();
    t.tap(240, 70);  // 5 table units below its top, scrolled by 50: row 1
    EXPECT_EQ(t.touches, (std::vector<std::string>{"press 1", "release 1"}));
}

TEST(TableView, RowsAreCutToTheTable) {
    Table t(20, {0, 0, 0, 0});
    t.table->scrollToY(15);  // row 0 shows its lower half only, from y 110 to 125
    t.frames(1);
    PixelBuffer pb = t.rt->display().capturePixels(nullptr);
    ASSERT_EQ(pb.width, 960);
    auto red = [&](float x, float y) {
        size_t i = (static_cast<size_t>(y * 2) * pb.width + static_cast<size_t>(x * 2)) * 4;
        return pb.rgba[i] > 200 && pb.rgba[i + 1] < 50;
    };
    EXPECT_TRUE(red(240, 118));
    EXPECT_FALSE(red(240, 104));  // the upper half, above the table, is not drawn
    EXPECT_TRUE(red(240, 205));
    EXPECT_FALSE(red(240, 212));  // nor what hangs below it
    EXPECT_FALSE(red(130, 160));  // nor beside it
}

// --- text fields ---------------------------------------------------------------------------------

struct Fields : Controls {
    std::vector<std::string> log;
    std::shared_ptr<TextField> field(float y, TextFieldOptions o = {}, const std::string& name = "f") {
        o.listener = [this, name](const TextInputEvent& e) {
            std::string line = name + " " + e.phase + " '" + e.text + "'";
            if (e.phase == "editing")
                line += " old '" + e.oldText + "' new '" + e.newCharacters + "' at " +
                        std::to_string(e.startPosition) + " -" + std::to_string(e.numDeleted);
            log.push_back(line);
        };
        auto f = o.multiline ? TextField::createBox(*rt, &rt->display().nativeLayer(), o)
                             : TextField::create(*rt, &rt->display().nativeLayer(), o);
        f->setPosition(240, y);
        return f;
    }
};

TEST(TextField, ReportsEveryPhaseInOrderWithItsFields) {
    Fields c;
    auto f = c.field(100);
    c.tap(240, 100);
    EXPECT_TRUE(f->hasFocus());
    c.in().text("ab");
    c.in().text("\xC3\xA9");  // é, two bytes, one character
    c.press("back");
    c.press("enter");
    c.in().dropKeyboardFocus();
    EXPECT_EQ(c.log, (std::vector<std::string>{
                         "f began ''",
                         "f editing 'ab' old '' new 'ab' at 0 -0",
                         "f editing 'ab\xC3\xA9' old 'ab' new '\xC3\xA9' at 2 -0",
                         "f editing 'ab' old 'ab\xC3\xA9' new '' at 2 -1",
                         "f submitted 'ab'",
                         "f ended 'ab'",
                     }));
    EXPECT_TRUE(c.busKeys.empty());  // Backspace and Enter stayed with the field
    EXPECT_FALSE(f->hasFocus());
    c.press("back");  // with no field focused, Backspace is the back key again
    EXPECT_EQ(c.busKeys, (std::vector<std::string>{"back:down", "back:up"}));
    EXPECT_EQ(f->text(), "ab");
    c.log.clear();
    c.in().text("zz");  // typed with no focus: nobody edits
    EXPECT_EQ(f->text(), "ab");
    EXPECT_TRUE(c.log.empty());
    // A held key's repeats go to the focused control only.
    c.in().key("back", "down", false, true);
    EXPECT_EQ(c.busKeys.size(), 2u);
    f->focus();
    c.in().key("back", "down", false, true);
    c.in().key("back", "down", false, true);
    EXPECT_EQ(f->text(), "");
    EXPECT_EQ(c.busKeys.size(), 2u);
}

TEST(TextField, OneFocusAtATimeAndEscapeDropsIt) {
    Fields c;
    auto a = c.field(100, {}, "a");
    auto b = c.field(160, {}, "b");
    EXPECT_FALSE(SDL_IsTextInputActive());  // text input runs only while a control has the focus
    a->focus();
    EXPECT_TRUE(SDL_IsTextInputActive());
    c.tap(240, 160);
    EXPECT_EQ(c.log, (std::vector<std::string>{"a began ''", "a ended ''", "b began ''"}));
    EXPECT_TRUE(b->hasFocus());
    b->focus();  // already focused: nothing again
    EXPECT_EQ(c.log.size(), 3u);
    c.press("tab");
    c.press("escape");  // both reach the game; Escape also ends the input
    EXPECT_EQ(c.busKeys, (std::vector<std::string>{"tab:down", "tab:up", "escape:down", "escape:up"}));
    EXPECT_EQ(c.log.back(), "b ended ''");
    EXPECT_EQ(c.in().keyboardFocus(), nullptr);
    EXPECT_FALSE(SDL_IsTextInputActive());
    // A focused field that is removed lets the keys go back to the bus.
    a->focus();
    a->removeSelf();
    c.busKeys.clear();
    c.press("back");
    EXPECT_EQ(c.busKeys, (std::vector<std::string>{"back:down", "back:up"}));
    EXPECT_FALSE(SDL_IsTextInputActive());
    // An uneditable box takes no focus.
    TextFieldOptions o;
    o.multiline = true, o.editable = false, o.text = "read me";
    auto box = c.field(250, o, "box");
    c.tap(240, 250);
    EXPECT_FALSE(box->hasFocus());
    box->focus();
    EXPECT_FALSE(box->hasFocus());
}

TEST(TextField, PastesTheClipboardAndBoxesTakeEnterAsANewLine) {
    Fields c;
    c.rt->clipboard().setText("x\r\ny");
    EXPECT_EQ(c.rt->clipboard().text(), "x\r\ny");
    auto f = c.field(100);
    f->setText("ab");  // from code: no event
    f->focus();
    c.press("v", true);
    EXPECT_EQ(f->text(), "abx y");  // one line: the break is a space
    EXPECT_EQ(c.log.back(), "f editing 'abx y' old 'ab' new 'x y' at 2 -0");
    c.press("v");  // a plain v is a key the field keeps (its letter arrives as text)
    EXPECT_EQ(f->text(), "abx y");
    EXPECT_TRUE(c.busKeys.empty());

    TextFieldOptions o;
    o.multiline = true, o.height = 80;
    auto box = c.field(200, o, "box");
    c.tap(240, 200);
    c.in().text("hi");
    c.press("enter");
    box->paste();
    EXPECT_EQ(box->text(), "hi\nx\ny");
    EXPECT_EQ(c.log[c.log.size() - 2], "box editing 'hi\n' old 'hi' new '\n' at 2 -0");
    EXPECT_EQ(std::count_if(c.log.begin(), c.log.end(),
                            [](const std::string& l) { return l.find("submitted") != std::string::npos; }),
              0);
    EXPECT_EQ(c.log.back(), "box editing 'hi\nx\ny' old 'hi\n' new 'x\ny' at 3 -0");
}

TEST(TextField, ABoxScrollsUnderADragAndFollowsTyping) {
    Fields c;
    TextFieldOptions o;
    o.multiline = true, o.editable = false, o.height = 60;  // y 170 to 230
    for (int i = 0; i < 10; ++i) o.text += (i ? "\nLine " : "Line ") + std::to_string(i);
    auto box = c.field(200, o);
    c.drag(240, 220, 240, 190, 3);
    EXPECT_FLOAT_EQ(box->textScroll(), 30);
    c.drag(240, 220, 240, 0, 3);  // far past the end: the last line rests at the bottom
    float most = box->textScroll();
    EXPECT_GT(most, 100);
    c.drag(240, 180, 240, 240, 3);
    EXPECT_FLOAT_EQ(box->textScroll(), most - 60);
    c.drag(240, 180, 240, 320, 3);
    EXPECT_FLOAT_EQ(box->textScroll(), 0);
    EXPECT_FALSE(box->hasFocus());  // dragging is not focusing
    box->setEditable(true);
    box->focus();
    c.in().text(" more");  // on the last line, which comes back into view
    EXPECT_FLOAT_EQ(box->textScroll(), most);
    // The caret moved up to the first line brings it into view, and an edit there stays in view.
    for (int i = 0; i < 9; ++i) c.press("up");
    EXPECT_FLOAT_EQ(box->textScroll(), 0);
    c.in().text("#");
    EXPECT_EQ(box->text().substr(0, 8), "Line 0#\n");  // the end of the shorter line
    EXPECT_FLOAT_EQ(box->textScroll(), 0);
    c.press("down");
    EXPECT_FLOAT_EQ(box->textScroll(), 0);  // the second line is in view already
}

TEST(TextField, ShowsDotsForSecretsAndThePlaceholderWhenEmpty) {
    Fields c;
    TextFieldOptions o;
    o.placeholder = "Code", o.secure = true;
    auto f = c.field(100, o);
    EXPECT_EQ(f->shownText(), "Code");
    f->setText("p\xC3\xA4ss");  // four characters
    EXPECT_EQ(f->shownText(), "\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2");
    f->setSecure(false);
    EXPECT_EQ(f->shownText(), "p\xC3\xA4ss");
    // Many characters in a short field are drawn inside it: left of it the white stage stays white.
    c.rt->display().background = {1, 1, 1, 1};
    c.rt->display().stage().insert(f);  // where a capture sees it
    f->setText(std::string(40, 'W'));
    f->focus();
    c.frames(1);
    PixelBuffer pb = c.rt->display().capturePixels(nullptr);
    int dark = 0;
    for (int y = 190; y < 210; ++y)
        for (int x = 40; x < 270; ++x) {  // content x 20 to 135, left of the field
            size_t i = (static_cast<size_t>(y) * pb.width + x) * 4;
            dark += pb.rgba[i] + pb.rgba[i + 1] + pb.rgba[i + 2] < 600;
        }
    EXPECT_EQ(dark, 0);
}

TEST(TextField, AlignsItsTextAndSizesItsFont) {
    for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
        Fields c;
        TextFieldOptions o;
        o.text = "abc", o.align = align, o.width = 300;  // x 90 to 390
        auto f = c.field(100, o);
        c.rt->display().stage().insert(f);
        c.frames(1);
        PixelBuffer pb = c.rt->display().capturePixels(nullptr);
        // Dark pixels of each third of the field.
        int thirds[3] = {0, 0, 0};
        for (int y = 190; y < 210; ++y)
            for (int x = 190; x < 770; ++x) {
                size_t i = (static_cast<size_t>(y) * pb.width + x) * 4;
                if (pb.rgba[i] + pb.rgba[i + 1] + pb.rgba[i + 2] < 300) ++thirds[(x - 190) * 3 / 580];
            }
        int side = align == TextAlign::Left ? 0 : align == TextAlign::Center ? 1 : 2;
        for (int k = 0; k < 3; ++k) EXPECT_EQ(thirds[k] > 0, k == side) << "third " << k << " align " << side;
        int before = thirds[side];
        f->setFontSize(28);
        c.frames(1);
        pb = c.rt->display().capturePixels(nullptr);
        int after = 0;
        for (int y = 170; y < 230; ++y)
            for (int x = 190; x < 770; ++x) {
                size_t i = (static_cast<size_t>(y) * pb.width + x) * 4;
                after += pb.rgba[i] + pb.rgba[i + 1] + pb.rgba[i + 2] < 300;
            }
        EXPECT_GT(after, before * 2);
    }
}

TEST(TextField, EditsAtTheCaretWhichTheArrowsHomeAndEndMove) {
    Fields c;
    TextFieldOptions o;
    o.text = "h\xC3\xA9llo";  // five characters, six bytes
    auto f = c.field(100, o);
    f->focus();
    EXPECT_EQ(f->caret(), 5);  // the caret starts at the end
    c.press("left");
    c.press("left");
    c.press("back");  // deletes the first "l": hé|lo
    EXPECT_EQ(f->text(), "h\xC3\xA9lo");
    EXPECT_EQ(c.log.back(), "f editing 'h\xC3\xA9lo' old 'h\xC3\xA9llo' new '' at 2 -1");
    c.press("left");
    c.press("delete");  // the é after the caret, both its bytes
    EXPECT_EQ(f->text(), "hlo");
    EXPECT_EQ(c.log.back(), "f editing 'hlo' old 'h\xC3\xA9lo' new '' at 1 -1");
    c.in().text("e");
    EXPECT_EQ(f->text(), "helo");
    EXPECT_EQ(c.log.back(), "f editing 'helo' old 'hlo' new 'e' at 1 -0");
    c.press("home");
    c.press("back");  // nothing before the caret
    c.in().text(">");
    c.press("end");
    c.press("delete");  // nothing after it
    c.in().text("!");
    EXPECT_EQ(f->text(), ">helo!");
    for (int i = 0; i < 10; ++i) c.press("right");  // the caret stops at the end
    EXPECT_EQ(f->caret(), 6);
    EXPECT_EQ(c.log.size(), 6u);  // began and four edits; the empty deletions said nothing
    EXPECT_TRUE(c.busKeys.empty()) << "the editing keys stayed with the field";
    f->setCaret(1);
    c.rt->clipboard().setText("--");
    f->paste();
    EXPECT_EQ(f->text(), ">--helo!");
    EXPECT_EQ(f->caret(), 3);

    // A box moves its caret by lines too.
    TextFieldOptions b;
    b.multiline = true, b.height = 80, b.text = "first\nsecond\nend";
    auto box = c.field(200, b, "box");
    box->focus();
    c.press("up");  // from the end of "end" to the same column of "second"
    c.in().text("*");
    EXPECT_EQ(box->text(), "first\nsec*ond\nend");
    c.press("home");
    c.press("up");
    c.in().text("<");
    EXPECT_EQ(box->text(), "<first\nsec*ond\nend");
    c.press("end");
    c.press("down");
    c.press("down");  // past the last line: stays
    c.in().text(">");
    EXPECT_EQ(box->text(), "<first\nsec*ond\nend>");
}

TEST(TextField, InputTypesKeepOutWhatDoesNotBelong) {
    struct Case {
        InputType type;
        const char* typed;
        const char* kept;
    };
    for (const Case& k :
         {Case{InputType::Default, "a1.+ b", "a1.+ b"}, Case{InputType::Number, "a1.2-3", "123"},
          Case{InputType::Decimal, "-1.5.2x", "1.52"},
          Case{InputType::Phone, "+44 (0) 12-ab#*", "+44 (0) 12-#*"}}) {
        Fields c;
        TextFieldOptions o;
        o.inputType = k.type;
        auto f = c.field(100, o);
        f->focus();
        for (const char* p = k.typed; *p; ++p) c.in().text(std::string(1, *p));
        EXPECT_EQ(f->text(), k.kept) << k.typed;
    }
}

TEST(TextField, CopiesAndCutsItsTextButNeverASecret) {
    Fields c;
    TextFieldOptions o;
    o.text = "open";
    auto f = c.field(100, o);
    f->focus();
    c.rt->clipboard().setText("before");
    c.press("c", true);
    EXPECT_EQ(c.rt->clipboard().text(), "open");
    c.press("x", true);
    EXPECT_EQ(f->text(), "");
    EXPECT_EQ(c.log.back(), "f editing '' old 'open' new '' at 0 -4");
    TextFieldOptions s;
    s.text = "s3cret", s.secure = true;
    auto secret = c.field(160, s, "s");
    secret->focus();
    c.rt->clipboard().setText("before");
    c.press("c", true);
    c.press("x", true);
    EXPECT_EQ(c.rt->clipboard().text(), "before");
    EXPECT_EQ(secret->text(), "s3cret");
}

TEST(TextField, TheCaretIsDrawnWhereTheTextIsEdited) {
    Fields c;
    TextFieldOptions o;
    o.text = "WWWWWWWW", o.width = 300;  // x 90 to 390
    auto f = c.field(100, o);
    c.rt->display().background = {1, 1, 1, 1};
    c.rt->display().stage().insert(f);
    f->focus();
    // The caret's accent colour: the column of the first bluish pixel in the field's middle row,
    // inside the focused outline (which is of that colour too).
    auto caretColumn = [&] {
        c.frames(1);
        PixelBuffer pb = c.rt->display().capturePixels(nullptr);
        for (int x = 188; x < 772; ++x) {
            size_t i = (static_cast<size_t>(200) * pb.width + x) * 4;
            if (pb.rgba[i + 2] > 150 && pb.rgba[i] < 100) return x / 2.f;
        }
        return -1.f;
    };
    float atEnd = caretColumn();
    f->setCaret(0);
    float atStart = caretColumn();
    f->setCaret(4);
    float inMiddle = caretColumn();
    ASSERT_GT(atStart, 0);
    EXPECT_LT(atStart, 100);
    EXPECT_GT(inMiddle, atStart + 20);
    EXPECT_GT(atEnd, inMiddle + 20);

    // A text wider than the field: the caret stays in view as it moves, at the right edge when at
    // the end, and the text's start shows again once the field has lost the focus.
    auto darkColumns = [&] {
        c.frames(1);
        PixelBuffer pb = c.rt->display().capturePixels(nullptr);
        int dark = 0;
        for (int x = 188; x < 300; ++x) {  // the field's left part
            size_t i = (static_cast<size_t>(200) * pb.width + x) * 4;
            dark += pb.rgba[i] + pb.rgba[i + 1] + pb.rgba[i + 2] < 300;
        }
        return dark;
    };
    f->setText("i" + std::string(60, 'W'));
    float end = caretColumn();
    EXPECT_GT(end, 370);
    EXPECT_LT(end, 390);
    f->setCaret(1);
    float nearStart = caretColumn();
    EXPECT_GT(nearStart, 90);
    EXPECT_LT(nearStart, 120);
    // Dots at the start and Ws at the end tell which part shows in the field's left part.
    f->setText(std::string(16, '.') + std::string(60, 'W'));
    int endShown = darkColumns();
    c.in().dropKeyboardFocus();
    f->setCaret(76);  // without the focus the caret's place does not scroll the text
    int startShown = darkColumns();
    EXPECT_LT(startShown * 2, endShown);
    EXPECT_LT(caretColumn(), 0) << "no caret without the focus";
}

TEST(Clipboard, HoldsTextThroughTheRuntimeAndWithoutAVideoSystem) {
    {
        Headless h;
        h.rt->clipboard().setText("h\xC3\xA9llo");
        EXPECT_EQ(h.rt->clipboard().text(), "h\xC3\xA9llo");
        h.rt->clipboard().setText("");
        EXPECT_EQ(h.rt->clipboard().text(), "");
    }
    // With SDL shut down there is no system clipboard: the text stays in the process.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    SdlClipboard c;
    c.setText("kept");
    EXPECT_EQ(c.text(), "kept");
}

}  // namespace
