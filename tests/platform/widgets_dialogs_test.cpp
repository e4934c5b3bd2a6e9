// The engine's drawn dialogs, driven through the real headless engine by synthetic touches and keys.
#include <gtest/gtest.h>

#include <optional>

#include "platform/widgets/alert.h"
#include "support/headless.h"

using namespace platform;
using namespace platform::widgets;
using testsupport::Headless;

namespace {

void frames(Headless& h, int n) {
    for (int i = 0; i < n; ++i) h.rt->step();
}

// Past the moment after opening in which a dialog ignores touches.
void pastGuard(Headless& h) { frames(h, static_cast<int>(DialogFrame::kPressGuardMs / Clock::kFrameMs) + 2); }

Point centre(const Rect& r) { return {(r.xMin + r.xMax) / 2, (r.yMin + r.yMax) / 2}; }

// A touch down on one frame and up on the next, as a player's tap.
void tap(Headless& h, Point p, int id = 0) {
    h.rt->input().touch("began", id, p.x, p.y);
    h.rt->step();
    h.rt->input().touch("ended", id, p.x, p.y);
}

void pressKey(Headless& h, const std::string& name) {
    h.rt->input().key(name, "down");
    h.rt->step();
    h.rt->input().key(name, "up");
}

struct Answers {
    std::vector<std::pair<std::string, int>> got;
    std::vector<uint64_t> frame;
    AlertListener listener(Headless& h, const std::string& tag = "") {
        return [this, &h, tag](const AlertAnswer& a) {
            got.emplace_back(tag + a.action, a.index);
            frame.push_back(h.rt->clock().frame());
        };
    }
};

// Whether any dialog's panel is on screen.
bool dialogShown(Headless& h) {
    for (auto& c : h.display().nativeLayer().children()) {
        if (c->name != "dialog" || !c->isVisible()) continue;
        for (auto& part : static_cast<Group&>(*c).children())
            if (part->name == "panel" && part->isVisible()) return true;
    }
    return false;
}

TEST(Alert, AnswersThePressedButtonOnALaterFrameExactlyOnce) {
    Headless h;
    DialogQueue q(*h.rt);
    Answers a;
    showAlert(q, {"Delete photo?", "It cannot be brought back.", {"No", "Yes"}, {}}, a.listener(h));
    EXPECT_TRUE(dialogShown(h));
    pastGuard(h);
    Point yes = centre(q.front()->buttonBounds(2));
    h.rt->input().touch("began", 0, yes.x, yes.y);
    h.rt->step();
    h.rt->input().touch("ended", 0, yes.x, yes.y);
    uint64_t pressedOn = h.rt->clock().frame();
    EXPECT_TRUE(a.got.empty()) << "never from inside the press";
    EXPECT_FALSE(dialogShown(h)) << "gone from sight as soon as it is pressed";
    // Presses that arrive before the answer is out change nothing.
    h.rt->input().touch("began", 1, yes.x, yes.y);
    h.rt->input().touch("ended", 1, yes.x, yes.y);
    pressKey(h, "enter");
    frames(h, 30);
    ASSERT_EQ(a.got, (std::vector<std::pair<std::string, int>>{{"clicked", 2}}));
    EXPECT_GT(a.frame[0], pressedOn);
    EXPECT_EQ(q.front(), nullptr);
    EXPECT_EQ(q.size(), 0u);
    EXPECT_EQ(h.display().nativeLayer().numChildren(), 0u) << "the dialog's objects are gone";
}

TEST(Alert, APressNeedsTheTouchToBeginAndEndOnTheButton) {
    Headless h;
    DialogQueue q(*h.rt);
    Answers a;
    showAlert(q, {"Title", "", {"No", "Yes"}, {}}, a.listener(h));
    // A tap in the first moments after the dialog appears is not taken as an answer.
    tap(h, centre(q.front()->buttonBounds(1)));
    frames(h, 2);
    EXPECT_TRUE(a.got.empty());
    pastGuard(h);
    Point no = centre(q.front()->buttonBounds(1)), yes = centre(q.front()->buttonBounds(2));
    // Down on "No", slid to "Yes" and released there: neither.
    h.rt->input().touch("began", 0, no.x, no.y);
    h.rt->input().touch("moved", 0, yes.x, yes.y);
    h.rt->input().touch("ended", 0, yes.x, yes.y);
    frames(h, 2);
    EXPECT_TRUE(a.got.empty());
    tap(h, no);
    frames(h, 2);
    EXPECT_EQ(a.got, (std::vector<std::pair<std::string, int>>{{"clicked", 1}}));
}

struct KeyCase {
    const char* what;
    std::vector<std::string> buttons;
    std::optional<int> cancelButton;
    const char* key;
    int answer;  // 0: no answer, the alert stays
};

class AlertKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(AlertKeys, PressTheDefaultOrCancelButtonAndReachNothingBeneath) {
    const KeyCase& c = GetParam();
    Headless h;
    int busKeys = 0;
    h.rt->events().addListener("key", [&](const Event&) { return ++busKeys, false; });
    DialogQueue q(*h.rt);
    Answers a;
    showAlert(q, {"T", "M", c.buttons, c.cancelButton}, a.listener(h));
    // A release whose key went down before the alert opened is no press.
    h.rt->input().key(c.key, "up");
    frames(h, 2);
    EXPECT_TRUE(a.got.empty()) << c.what;
    pressKey(h, c.key);
    frames(h, 2);
    if (c.answer) {
        EXPECT_EQ(a.got, (std::vector<std::pair<std::string, int>>{{"clicked", c.answer}})) << c.what;
        EXPECT_EQ(q.front(), nullptr) << c.what;
    } else {
        EXPECT_TRUE(a.got.empty()) << c.what;
        EXPECT_NE(q.front(), nullptr) << c.what;
    }
    EXPECT_EQ(busKeys, 0) << c.what << ": a modal alert takes the keys";
    if (!c.answer) {
        q.cancel(q.frontId());
        frames(h, 2);
    }
    h.rt->input().key("escape", "down");
    EXPECT_EQ(busKeys, 1) << c.what << ": keys reach the game again once the alert is gone";
}

INSTANTIATE_TEST_SUITE_P(
    Alert, AlertKeys,
    ::testing::Values(KeyCase{"enter presses the last", {"No", "Yes"}, {}, "enter", 2},
                      KeyCase{"escape presses the first", {"No", "Yes"}, {}, "escape", 1},
                      KeyCase{"back presses the first", {"No", "Yes"}, {}, "back", 1},
                      KeyCase{"escape presses the chosen cancel", {"A", "B", "C"}, 2, "escape", 2},
                      KeyCase{"no cancel button: escape does nothing", {"No", "Yes"}, 0, "escape", 0},
                      KeyCase{"a single button is both", {"OK"}, {}, "escape", 1},
                      KeyCase{"no buttons shows OK", {}, {}, "enter", 1},
                      KeyCase{"other keys do nothing", {"No", "Yes"}, {}, "space", 0}),
    [](const ::testing::TestParamInfo<KeyCase>& info) {
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });

TEST(Alert, TheBackdropTakesEveryTouchBeneath) {
    Headless h;
    auto& d = h.display();
    // Something of the game's right under the alert's button and something far from the panel.
    DialogQueue q(*h.rt);
    Answers a;
    showAlert(q, {"T", "M", {"OK"}, {}}, a.listener(h));
    Point ok = centre(q.front()->buttonBounds(1));
    int under = 0, far = 0, bus = 0;
    auto below = d.newRect(nullptr, ok.x, ok.y, 400, 60);
    below->addTouchListener([&](const TouchEvent&) { return ++under, true; });
    below->addTapListener([&](const TouchEvent&) { return ++under, true; });
    auto corner = d.newRect(nullptr, 10, 10, 20, 20);
    corner->addTouchListener([&](const TouchEvent&) { return ++far, true; });
    h.rt->events().addListener("touch", [&](const Event&) { return ++bus, false; });
    h.rt->events().addListener("tap", [&](const Event&) { return ++bus, false; });
    pastGuard(h);
    tap(h, {10, 10});
    tap(h, {ok.x + 150, ok.y});  // beside the panel, on the game's object
    tap(h, ok);                  // the release answers; its tap must not fall through either
    frames(h, 3);
    EXPECT_EQ(a.got.size(), 1u);
    EXPECT_EQ(under, 0);
    EXPECT_EQ(far, 0);
    EXPECT_EQ(bus, 0);
    tap(h, {10, 10});
    EXPECT_EQ(far, 2) << "once answered, touches reach the game again (down and up)";
}

TEST(Alert, QueuedAlertsShowOneAtATimeInOrder) {
    Headless h;
    DialogQueue q(*h.rt);
    Answers a;
    auto first = showAlert(q, {"1", "", {"OK"}, {}}, a.listener(h, "first "));
    auto second = showAlert(q, {"2", "", {"No", "Yes"}, {}}, a.listener(h, "second "));
    auto third = showAlert(q, {"3", "", {"OK"}, {}}, a.listener(h, "third "));
    auto fourth = showAlert(q, {"4", "", {"OK"}, {}}, a.listener(h, "fourth "));
    EXPECT_EQ(q.frontId(), first);
    EXPECT_EQ(q.size(), 4u);
    EXPECT_EQ(h.display().nativeLayer().numChildren(), 1u) << "only the first is built";
    // A waiting alert taken away answers "cancelled", on a later frame, and never shows.
    EXPECT_TRUE(q.cancel(third));
    EXPECT_TRUE(a.got.empty());
    frames(h, 1);
    EXPECT_EQ(a.got, (std::vector<std::pair<std::string, int>>{{"third cancelled", 0}}));
    pressKey(h, "enter");
    frames(h, 1);
    EXPECT_EQ(q.frontId(), second);
    EXPECT_FALSE(q.cancel(first)) << "answered already";
    // The next alert came up on the frame of the answer; it ignores the first moments' touches.
    pastGuard(h);
    tap(h, centre(q.front()->buttonBounds(1)));
    EXPECT_FALSE(q.cancel(second)) << "pressed: its answer stands";
    frames(h, 1);
    EXPECT_EQ(q.frontId(), fourth);
    // Cancelling the alert on show closes it and answers "cancelled" once.
    EXPECT_TRUE(q.cancel(fourth));
    EXPECT_FALSE(q.cancel(fourth));
    EXPECT_FALSE(dialogShown(h));
    frames(h, 5);
    EXPECT_EQ(
        a.got,
        (std::vector<std::pair<std::string, int>>{
            {"third cancelled", 0}, {"first clicked", 1}, {"second clicked", 1}, {"fourth cancelled", 0}}));
    EXPECT_EQ(q.size(), 0u);
}

TEST(Alert, AnAnswerMayAskTheNextQuestion) {
    Headless h;
    DialogQueue q(*h.rt);
    Answers a;
    showAlert(q, {"Enjoying it?", "", {"No", "Yes"}, {}}, [&](const AlertAnswer& first) {
        showAlert(q, {"Rate it?", "", {"Later", "Rate"}, {}},
                  a.listener(h, first.index == 2 ? "after yes " : "after no "));
    });
    pressKey(h, "enter");
    frames(h, 1);
    ASSERT_NE(q.front(), nullptr);
    pressKey(h, "escape");
    frames(h, 1);
    EXPECT_EQ(a.got, (std::vector<std::pair<std::string, int>>{{"after yes clicked", 1}}));
}

TEST(Alert, LongTextsWrapAndTheDialogFitsTheContentArea) {
    Headless h;
    DialogQueue q(*h.rt);
    std::string longLine(400, 'x');
    for (size_t i = 6; i < longLine.size(); i += 7) longLine[i] = ' ';
    std::string many;
    for (int i = 0; i < 60; ++i) many += "A line of the message\n";
    auto& c = h.display().content();
    for (const std::string& message : {longLine, many}) {
        showAlert(q,
                  {"A title long enough to need more than one line in a dialog of this width",
                   message,
                   {"Cancel", "A button whose label is far too long to share a row"},
                   {}},
                  nullptr);
        Rect b = q.front()->panel()->contentBounds();
        EXPECT_GE(b.xMin, 0);
        EXPECT_GE(b.yMin, 0);
        EXPECT_LE(b.xMax, c.contentWidth());
        EXPECT_LE(b.yMax, c.contentHeight());
        EXPECT_LE(b.width(), Style::dialogWidth + 1);
        // Too long for one row, the buttons stack, in order from the top.
        Rect b1 = q.front()->buttonBounds(1), b2 = q.front()->buttonBounds(2);
        EXPECT_LT(b1.yMax, b2.yMin + 0.01f);
        q.cancel(q.frontId());
        frames(h, 1);
    }
}

}  // namespace
