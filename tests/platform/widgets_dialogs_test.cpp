// The engine's drawn dialogs, driven through the real headless engine by synthetic touches and keys.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <regex>

#include "platform/widgets/activity_indicator.h"
#include "platform/widgets/alert.h"
#include "platform/widgets/mail_popup.h"
#include "platform/widgets/photo_library.h"
#include "platform/widgets/share_popup.h"
#include "platform/widgets/web_view.h"
#include "support/headless.h"

using namespace platform;
using namespace platform::widgets;
using testsupport::Headless;

namespace {

// Steps the engine n frames. The dialogs and views tested here answer on a later frame, so a test
// has to step before it reads a result.
void frames(Headless& h, int n) {
    for (int i = 0; i < n; ++i) h.rt->step();
}

// Past the moment after opening in which a dialog ignores touches.
void pastGuard(Headless& h) { frames(h, static_cast<int>(DialogFrame::kPressGuardMs / Clock::kFrameMs) + 2); }

// Midpoint of a rectangle in the same coordinates that touches use, so the bounds of a button turn
// straight into a point to press.
Point centre(const Rect& r) { return {(r.xMin + r.xMax) / 2, (r.yMin + r.yMax) / 2}; }

// A touch down on one frame and up on the next, as a player's tap.
void tap(Headless& h, Point p, int id = 0) {
    // No step follows the release. A caller can therefore look at the state between the press and
    // its answer, and has to call frames() before it expects the answer itself.
    h.rt->input().touch("began", id, p.x, p.y);
    h.rt->step();
    h.rt->input().touch("ended", id, p.x, p.y);
}

// Sends the key down, steps one frame, then sends it up. As with tap(), nothing is stepped after
// the release, so the answer is still to come when this returns.
void pressKey(Headless& h, const std::string& name) {
    h.rt->input().key(name, "down");
    h.rt->step();
    h.rt->input().key(name, "up");
}

// Collects the answers of the alerts in the order they arrive. `got` and `frame` grow together:
// entry i of `frame` is the frame on which entry i of `got` came in. The listeners hold a pointer
// to this object, so it must stay alive and in place while one can still be called.
struct Answers {
    std::vector<std::pair<std::string, int>> got;
    std::vector<uint64_t> frame;
    AlertListener listener(Headless& h, const std::string& tag = "") {
        // The tag is captured by value because the parameter may refer to a temporary that is gone
        // before the answer comes. The engine is captured by reference and must outlive the
        // listener.
        return [this, &h, tag](const AlertAnswer& a) {
            got.emplace_back(tag + a.action, a.index);
            frame.push_back(h.rt->clock().frame());
        };
    }
};

// Whether any dialog's panel is on screen.
bool dialogShown(Headless& h) {
    // Looks for a visible native layer child named "dialog" that has a visible part named "panel".
    // Both levels count: a dialog already pressed is out of sight before its answer is out, so the
    // mere presence of a dialog object would say too much. The cast relies on objects of that name
    // being groups.
    for (auto& c : h.display().nativeLayer().children()) {
        if (c->name != "dialog" || !c->isVisible()) continue;
        for (auto& part : static_cast<Group&>(*c).children())
            if (part->name == "panel" && part->isVisible()) return true;
    }
    return false;
}

// Follows one press through its stages: hidden at the release, answered on a later frame, then
// removed from the queue and the native layer.
TEST(Alert, AnswersThePressedButtonOnALaterFrameExactlyOnce) {
    Headless h;
    DialogQueue q(*h.rt);
    Answers a;
    showAlert(q, {"Delete photo?", "It cannot be brought back.", {"No", "Yes"}, {}}, a.listener(h));
    EXPECT_TRUE(dialogShown(h));
    pastGuard(h);
    // Buttons are numbered from 1 in the order given, so 2 is "Yes", and the answer carries the
    // same number.
    Point yes = centre(q.front()->buttonBounds(2));
    h.rt->input().touch("began", 0, yes.x, yes.y);
    h.rt->step();
    h.rt->input().touch("ended", 0, yes.x, yes.y);
    // Read after the release without a step in between, so the frame of the answer can be compared
    // with the frame of the press itself.
    uint64_t pressedOn = h.rt->clock().frame();
    EXPECT_TRUE(a.got.empty()) << "never from inside the press";
    EXPECT_FALSE(dialogShown(h)) << "gone from sight as soon as it is pressed";
    // Presses that arrive before the answer is out change nothing.
    h.rt->input().touch("began", 1, yes.x, yes.y);
    // Finger 1 rather than 0, so this is a second press of its own and not more of the first
    // touch.
    h.rt->input().touch("ended", 1, yes.x, yes.y);
    pressKey(h, "enter");
    // Far more frames than one answer needs, so that a second answer from the extra touch or the
    // enter key would have time to show up. The comparison below is with the whole list and would
    // then fail.
    frames(h, 30);
    ASSERT_EQ(a.got, (std::vector<std::pair<std::string, int>>{{"clicked", 2}}));
    EXPECT_GT(a.frame[0], pressedOn);
    EXPECT_EQ(q.front(), nullptr);
    EXPECT_EQ(q.size(), 0u);
    EXPECT_EQ(h.display().nativeLayer().numChildren(), 0u) << "the dialog's objects are gone";
}

// Covers the two ways a touch on a button can fail to be a press: it comes too early, or it ends
// on another button than it began on. A proper tap at the end shows that the failed attempts left
// the alert usable.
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
    // Both points are read before any press, while the alert is certain to be at the front of the
    // queue.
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

// One row of the key table. `cancelButton` has three meanings: left empty, the first button is the
// cancel button; 0 means there is none; any other number names the button, counted from 1. With no
// buttons given, the alert shows a single OK that answers as button 1.
struct KeyCase {
    const char* what;
    std::vector<std::string> buttons;
    std::optional<int> cancelButton;
    const char* key;
    int answer;  // 0: no answer, the alert stays
};

// GoogleTest finds this overload by argument lookup and prints the row's description in its
// messages instead of the raw bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.what; }

class AlertKeys : public ::testing::TestWithParam<KeyCase> {};

// Runs each row through the same steps: a stray release, a full press, then a key after the alert
// has gone. The event bus must hear nothing until that last key.
TEST_P(AlertKeys, PressTheDefaultOrCancelButtonAndReachNothingBeneath) {
    const KeyCase& c = GetParam();
    Headless h;
    int busKeys = 0;
    // The comma operator counts the event and then returns false as the listener's result.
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
    // Rows with answer 0 expect the opposite: nothing reported and the alert still at the front.
    if (c.answer) {
        EXPECT_EQ(a.got, (std::vector<std::pair<std::string, int>>{{"clicked", c.answer}})) << c.what;
        EXPECT_EQ(q.front(), nullptr) << c.what;
    } else {
        EXPECT_TRUE(a.got.empty()) << c.what;
        EXPECT_NE(q.front(), nullptr) << c.what;
    }
    EXPECT_EQ(busKeys, 0) << c.what << ": a modal alert takes the keys";
    if (!c.answer) {
        // A row without an answer leaves its alert open. It has to be taken away here, and its
        // removal stepped through, or the last key would still go to the alert instead of the bus.
        q.cancel(q.frontId());
        frames(h, 2);
    }
    // Just the down is sent, with no step and no release, so the expected count is one event.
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
        // GoogleTest accepts letters, digits and underscores in a test name, so spaces and
        // punctuation are dropped: "enter presses the last" becomes "enterpressesthelast". The
        // descriptions must stay different from each other after this. The cast to unsigned char
        // is needed because isalnum is undefined for negative values.
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });

// Puts listeners on two game objects and on the event bus, and shows that neither touches nor the
// taps made from them get past an open alert, wherever they land.
TEST(Alert, TheBackdropTakesEveryTouchBeneath) {
    Headless h;
    auto& d = h.display();
    // Something of the game's right under the alert's button and something far from the panel.
    DialogQueue q(*h.rt);
    Answers a;
    showAlert(q, {"T", "M", {"OK"}, {}}, a.listener(h));
    // The position of the OK button is needed first, since the game's object is placed around it.
    // That object is created after the alert and must still lie beneath it.
    Point ok = centre(q.front()->buttonBounds(1));
    int under = 0, far = 0, bus = 0;
    // Rectangles are placed by their centre, so this one reaches 200 to each side of the button.
    // The tap at ok.x + 150 below is therefore still on it.
    auto below = d.newRect(nullptr, ok.x, ok.y, 400, 60);
    below->addTouchListener([&](const TouchEvent&) { return ++under, true; });
    below->addTapListener([&](const TouchEvent&) { return ++under, true; });
    auto corner = d.newRect(nullptr, 10, 10, 20, 20);
    corner->addTouchListener([&](const TouchEvent&) { return ++far, true; });
    h.rt->events().addListener("touch", [&](const Event&) { return ++bus, false; });
    h.rt->events().addListener("tap", [&](const Event&) { return ++bus, false; });
    // Without this wait the tap on OK would fall into the opening moments and give no answer.
    pastGuard(h);
    tap(h, {10, 10});
    tap(h, {ok.x + 150, ok.y});  // beside the panel, on the game's object
    tap(h, ok);                  // the release answers; its tap must not fall through either
    frames(h, 3);
    EXPECT_EQ(a.got.size(), 1u);
    EXPECT_EQ(under, 0);
    EXPECT_EQ(far, 0);
    EXPECT_EQ(bus, 0);
    // The same spot as before, now with the alert gone: the listener gets the down and the up,
    // which makes 2.
    tap(h, {10, 10});
    EXPECT_EQ(far, 2) << "once answered, touches reach the game again (down and up)";
}

// Opening an alert in the middle of a drag must end the drag for the object that holds it. The
// object hears "cancelled" once, then nothing more of that finger, and no tap is made from it.
TEST(Alert, ADragUnderWayIsCancelledWhenAnAlertOpens) {
    Headless h;
    std::vector<std::string> phases;
    int taps = 0;
    auto item = h.display().newRect(nullptr, 100, 100, 40, 40);
    item->addTouchListener([&](const TouchEvent& e) {
        // Takes the touch for this object from its first phase on, as draggable objects do. The
        // event holds its target weakly, hence the lock().
        if (e.phase == "began") h.rt->input().setFocus(e.target.lock(), e.id);
        phases.push_back(e.phase);
        return true;
    });
    item->addTapListener([&](const TouchEvent&) { return ++taps, true; });
    auto& in = h.rt->input();
    in.touch("began", 0, 100, 100);
    in.touch("moved", 0, 104, 100);
    DialogQueue q(*h.rt);
    // An alert may be shown without a listener; here just its effect on the touch matters.
    showAlert(q, {"T", "", {"OK"}, {}}, nullptr);
    in.touch("moved", 0, 200, 100);
    // The finger comes up at x 104, inside the item's 80 to 120. Had the touch still belonged to
    // the item, this could have counted as a tap, which is what the check on `taps` rules out.
    in.touch("ended", 0, 104, 100);
    EXPECT_EQ(phases, (std::vector<std::string>{"began", "moved", "cancelled"}));
    EXPECT_EQ(taps, 0);
    EXPECT_FALSE(in.touchActive(0));
}

// Four alerts are queued at once, and each leaves in a different way or state: answered by key,
// answered by touch, cancelled while waiting, cancelled while on show. The ids returned by
// showAlert are what identifies them to the queue.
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
    // The cancelled answer of a waiting alert does not wait its turn: it comes on the next frame
    // while the first alert is still open.
    frames(h, 1);
    EXPECT_EQ(a.got, (std::vector<std::pair<std::string, int>>{{"third cancelled", 0}}));
    // Enter presses the sole button of the first alert. After one more frame its answer is out and
    // the second alert stands at the front.
    pressKey(h, "enter");
    frames(h, 1);
    EXPECT_EQ(q.frontId(), second);
    EXPECT_FALSE(q.cancel(first)) << "answered already";
    // The next alert came up on the frame of the answer; it ignores the first moments' touches.
    pastGuard(h);
    tap(h, centre(q.front()->buttonBounds(1)));
    // Called between the press and its answer, with no step since the tap. The alert is still to
    // report, yet cancel() refuses, so the listener gets "clicked" and not both answers.
    EXPECT_FALSE(q.cancel(second)) << "pressed: its answer stands";
    frames(h, 1);
    // The third alert was cancelled while it waited, so the queue goes from the second straight to
    // the fourth.
    EXPECT_EQ(q.frontId(), fourth);
    // Cancelling the alert on show closes it and answers "cancelled" once.
    EXPECT_TRUE(q.cancel(fourth));
    EXPECT_FALSE(q.cancel(fourth));
    EXPECT_FALSE(dialogShown(h));
    // Several frames, so that a repeated "cancelled" from the refused second cancel would turn up
    // in the list below.
    frames(h, 5);
    EXPECT_EQ(
        a.got,
        (std::vector<std::pair<std::string, int>>{
            {"third cancelled", 0}, {"first clicked", 1}, {"second clicked", 1}, {"fourth cancelled", 0}}));
    EXPECT_EQ(q.size(), 0u);
}

// A listener may call showAlert on the very queue that is calling it. The queue must already be
// done with the answered alert, or be able to grow, at the moment it calls the listener.
TEST(Alert, AnAnswerMayAskTheNextQuestion) {
    Headless h;
    DialogQueue q(*h.rt);
    Answers a;
    // The tag depends on the index received, so the final text shows both answers: enter gives 2
    // and thus "after yes ", and escape on the second alert gives 1.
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

// Tries two kinds of long message: one long paragraph that has to wrap, and sixty short lines that
// make the text too tall. In both cases the panel must stay inside the content area.
TEST(Alert, LongTextsWrapAndTheDialogFitsTheContentArea) {
    Headless h;
    DialogQueue q(*h.rt);
    std::string longLine(400, 'x');
    // Puts a space at 6, 13, 20 and so on, which leaves words of six letters and gives the
    // wrapping places to break.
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
        // The panel is measured and not the whole dialog, since the backdrop belongs to the dialog
        // too.
        Rect b = q.front()->panel()->contentBounds();
        EXPECT_GE(b.xMin, 0);
        EXPECT_GE(b.yMin, 0);
        EXPECT_LE(b.xMax, c.contentWidth());
        EXPECT_LE(b.yMax, c.contentHeight());
        // One unit of slack on the width, for rounding or an outline at the edge of the bounds.
        EXPECT_LE(b.width(), Style::dialogWidth + 1);
        // Too long for one row, the buttons stack, in order from the top.
        Rect b1 = q.front()->buttonBounds(1), b2 = q.front()->buttonBounds(2);
        // The small slack lets the buttons touch edge to edge and absorbs float rounding; an
        // overlap greater than that fails.
        EXPECT_LT(b1.yMax, b2.yMin + 0.01f);
        // The alert must be gone before the next round, or q.front() would still be the first
        // message's dialog and the second would go unmeasured.
        q.cancel(q.frontId());
        frames(h, 1);
    }
}

// --- activity indicator and web view ---------------------------------------------------------------

TEST(ActivityIndicator, TurnsOnTheEngineClockUntilHidden) {
    Headless h;
    ActivityIndicator spinner(*h.rt);
    spinner.show();
    // A set keeps each angle once, so its size tells how many different positions the spinner
    // passed through.
    std::set<float> angles;
    for (int i = 0; i < 60; ++i) {
        h.rt->step();
        double now = h.rt->clock().now();
        // Works out the expected position from the engine clock alone: whole steps since time
        // zero, wrapped at the number of spokes, 30 degrees each. With twelve spokes, step 13
        // wraps to 1 and gives 30 degrees. Counting frames or using wall time in the spinner would
        // drift from this.
        auto step = static_cast<long long>(now / ActivityIndicator::kStepMs) % ActivityIndicator::kSpokes;
        EXPECT_FLOAT_EQ(spinner.angle(), static_cast<float>(step) * 30.f) << "at " << now << " ms";
        angles.insert(spinner.angle());
    }
    EXPECT_EQ(angles.size(), 12u) << "a whole turn in a second";
    spinner.hide();
    EXPECT_FALSE(spinner.shown());
    EXPECT_EQ(h.display().nativeLayer().numChildren(), 0u);
    // Hiding must also drop the per-frame listener; one left behind would keep running with
    // nothing to turn.
    EXPECT_FALSE(h.rt->events().hasListeners("enterFrame"));
    // Lets the redraw caused by hiding happen first, so that the count read next is a settled one.
    frames(h, 2);
    uint64_t drawn = h.rt->framesDrawn();
    frames(h, 10);
    EXPECT_EQ(h.rt->framesDrawn(), drawn) << "a hidden spinner costs no redraws";
}

// Follows one spinner through modal, not modal, modal twice and hidden, counting the touches that
// reach an object filling the content area.
TEST(ActivityIndicator, ModalTakesTheTouchesBeneathItElseLetsThemThrough) {
    Headless h;
    int got = 0;
    // Centred at 240, 160 and 480 by 320 in size, so both tap positions used below lie on it.
    auto below = h.display().newRect(nullptr, 240, 160, 480, 320);
    below->addTouchListener([&](const TouchEvent&) { return ++got, true; });
    ActivityIndicator spinner(*h.rt);
    h.rt->input().touch("began", 0, 240, 160);  // a drag under way ends when it turns modal
    spinner.show(true);
    // One call for "began" and one for the cancellation that show(true) sends to the object. The
    // release on the next line must add nothing.
    EXPECT_EQ(got, 2);
    h.rt->input().touch("ended", 0, 240, 160);
    // Starts the count afresh, so the next check is about the two taps alone.
    got = 0;
    // Well away from the spinner in the middle: a modal spinner blocks the whole screen and not
    // just its own area.
    tap(h, {20, 20});
    tap(h, {240, 160});
    EXPECT_EQ(got, 0);
    spinner.show(false);  // still shown, no longer modal
    EXPECT_TRUE(spinner.shown());
    tap(h, {20, 20});
    EXPECT_EQ(got, 2);
    spinner.show(true);
    spinner.show(true);
    // Shows are not counted. If they were, the second show(true) would still block after this, and
    // the last tap would not raise the count from 2 to 4.
    spinner.hide();  // one hide, however many shows
    tap(h, {20, 20});
    EXPECT_EQ(got, 4);
}

// Stands in for the browser and the listener of a web view. `opened` holds the addresses handed to
// the opener, `events` holds "type url" strings, and `opens` is the result the opener reports.
// Both functions point back to this object, so it must outlive the view's calls.
struct Web {
    std::vector<std::string> opened, events;
    bool opens = true;
    LinkOpener opener() {
        // Records the address first and then returns the current value of `opens`, so a test can
        // change the outcome after the view has been built.
        return [this](const std::string& url) { return opened.push_back(url), opens; };
    }
    WebViewListener listener() {
        return [this](const WebViewEvent& e) { events.push_back(e.type + " " + e.url); };
    }
};

// Takes one page from request to browser and checks around it that the view answers late, keeps
// its first page and holds on to touches within its own area.
TEST(WebView, ShowsThePageAndOpensItInTheBrowser) {
    Headless h;
    Web web;
    int beneath = 0;
    auto below = h.display().newRect(nullptr, 240, 160, 480, 320);
    below->addTouchListener([&](const TouchEvent&) { return ++beneath, true; });
    WebView view(*h.rt, nullptr, 240, 160, 300, 200, web.opener());
    EXPECT_EQ(view.object()->x(), 240);
    // The view is placed by its centre, so its bounds run from 90 to 390 across and from 60 to 260
    // down.
    Rect r = view.object()->contentBounds();
    EXPECT_FLOAT_EQ(r.width(), 300);
    EXPECT_FLOAT_EQ(r.height(), 200);
    // What the web view element does: request, stay invisible until loaded, show on "loaded".
    view.setListener([&](const WebViewEvent& e) {
        if (e.type == "loaded") view.object()->setAlpha(1);
        // Builds the recording listener for this one call and passes the event on, so the event is
        // logged as well as acted on.
        web.listener()(e);
    });
    view.request("https://example.com/news?id=3");
    // Comes after request() on purpose. If "loaded" were sent from inside request(), this line
    // would overwrite the alpha of 1 and the view would stay invisible.
    view.object()->setAlpha(0);
    EXPECT_TRUE(web.events.empty()) << "answered on a later frame";
    frames(h, 3);
    EXPECT_EQ(web.events, (std::vector<std::string>{"loaded https://example.com/news?id=3"}));
    EXPECT_EQ(view.object()->alpha(), 1);
    // Other pages, back and forward change nothing.
    view.request("https://example.com/elsewhere");
    view.back();
    view.forward();
    frames(h, 3);
    EXPECT_EQ(web.events.size(), 1u);
    EXPECT_EQ(view.url(), "https://example.com/news?id=3");
    pastGuard(h);
    tap(h, centre(view.buttonBounds()));
    EXPECT_EQ(web.opened, (std::vector<std::string>{"https://example.com/news?id=3"}));
    tap(h, {r.xMin + 5, r.yMin + 5});  // on the view, off the button
    EXPECT_EQ(web.opened.size(), 1u);
    EXPECT_EQ(beneath, 0) << "the view takes the touches on it";
    // Left of and above the view's bounds, so the object beneath gets both the down and the up.
    tap(h, {5, 5});
    EXPECT_EQ(beneath, 2);
    web.opens = false;
    // The opener's refusal is passed back to the caller.
    EXPECT_FALSE(view.openInBrowser());
}

// Addresses that are not complete web addresses must end in "failed", offer no button and never
// reach the opener, even when openInBrowser() is called directly.
TEST(WebView, OnlyWebAddressesLoadOrOpen) {
    Headless h;
    for (const char* url :
         {"file:///etc/passwd", "javascript:alert(1)", "https://example.com/a b", "", "http:"}) {
        Web web;
        WebView view(*h.rt, nullptr, 240, 160, 200, 120, web.opener());
        view.setListener(web.listener());
        view.request(url);
        frames(h, 2);
        // The event carries the address exactly as it was requested, and there is one event and no
        // more.
        EXPECT_EQ(web.events, (std::vector<std::string>{std::string("failed ") + url})) << url;
        EXPECT_TRUE(view.buttonBounds().empty()) << url;
        EXPECT_FALSE(view.openInBrowser()) << url;
        EXPECT_TRUE(web.opened.empty()) << url;
    }
    // A view gone before its page loaded says nothing.
    Web web;
    {
        // The inner block destroys the view before any frame is stepped, while `web` outlives it.
        // An answer still pending after the view's end would be recorded there and fail the check.
        WebView view(*h.rt, nullptr, 240, 160, 200, 120, web.opener());
        view.setListener(web.listener());
        view.request("https://example.com");
    }
    frames(h, 2);
    EXPECT_TRUE(web.events.empty());
    EXPECT_EQ(h.display().nativeLayer().numChildren(), 0u);
}

// --- share, mail and the photo library -----------------------------------------------------------

namespace fs = std::filesystem;

// Opened as binary so that line endings arrive unchanged, which the CRLF checks on the mail depend
// on. A file that cannot be opened gives an empty string.
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// File names in a folder, sorted because directory order is unspecified. The error code keeps a
// missing or unreadable folder from throwing; it then counts as empty, which the failure tests
// rely on.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(folder, ec)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// Gathers six bits per character and puts out a byte whenever eight are there. For "SGk=": S is 18
// and G is 6, giving 12 bits with the value 1158; shifted right by 4 that is 72, "H". Adding k,
// 36, makes 10 bits in use, and shifting by 2 gives 105, "i". The last 2 bits are padding and are
// dropped.
std::string decodeBase64(const std::string& text) {
    std::string out;
    int bits = 0;
    uint32_t acc = 0;
    for (char c : text) {
        int v = c >= 'A' && c <= 'Z'   ? c - 'A'
                : c >= 'a' && c <= 'z' ? c - 'a' + 26
                : c >= '0' && c <= '9' ? c - '0' + 52
                : c == '+'             ? 62
                : c == '/'             ? 63
                                       : -1;
        // Line breaks and "=" are passed over, so wrapped text and a part with its surrounding
        // blank lines can be decoded as they are.
        if (v < 0) continue;
        // Old bits run off the top of the unsigned accumulator, which is well defined. At most 12
        // bits are in use at a time, so nothing needed is lost.
        acc = acc << 6 | static_cast<uint32_t>(v), bits += 6;
        if (bits >= 8) bits -= 8, out += static_cast<char>((acc >> bits) & 255);
    }
    return out;
}

// A headless engine, a pictures folder of the test's own and a real picture to hand out.
struct Exporting : ::testing::Test {
    // Members are built in the order written, and later ones use earlier ones: the folder and the
    // image path need `pictures`, and the queue needs the running engine. Keep that order.
    Headless h;
    fs::path pictures = testsupport::freshDir("pictures");
    ExportFolder folder{pictures, "adventure"};
    // The picture lies next to the pictures folder and not in it, so whatever turns up inside that
    // folder was put there by the test or the code under test. Its name derives from the folder's,
    // which keeps the two paired.
    fs::path image = pictures.parent_path() / (pictures.filename().string() + "-photo.png");
    DialogQueue q{*h.rt};
    std::vector<PopupResult> results;

    void SetUp() override {
        setenv("ADVENTURE_QUIET", "1", 1);
        PixelBuffer pb;
        pb.width = 8, pb.height = 6;
        // Four bytes for each of the 8 by 6 pixels, all with the same value.
        pb.rgba.assign(8 * 6 * 4, 200);
        // A failed assertion in SetUp makes GoogleTest skip the test body, so no test runs without
        // its picture.
        ASSERT_TRUE(Display::savePixels(pb, image));
    }
    void TearDown() override {
        // Errors are ignored here, as a test may have left nothing to remove.
        std::error_code ec;
        fs::remove_all(pictures, ec);
        fs::remove(image, ec);
    }
    PopupListener listener() {
        return [this](const PopupResult& r) { results.push_back(r); };
    }
    // The popup's answer: presses `key` and lets the answer come.
    void answerWith(const std::string& key) {
        // Enter stands for the confirming last button and escape for the cancelling first one. The
        // frames after the key give the popup time to do its writing and report.
        pressKey(h, key);
        frames(h, 2);
    }
};

// Checks the files of a share in detail: where they go, how they are named, what they contain, and
// that nothing else stays behind.
TEST_F(Exporting, SharingWritesTheMessageAndLinksWithThePictureBeside) {
    showSharePopup(q, folder, {"twitter", "I found the lamp!", image, {"https://example.com/game"}},
                   listener());
    ASSERT_NE(q.front(), nullptr);
    // The "Share" button, pressed by touch.
    pastGuard(h);
    tap(h, centre(q.front()->buttonBounds(2)));
    EXPECT_TRUE(results.empty()) << "nothing is written inside the press";
    frames(h, 2);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].action, "sent");
    ASSERT_EQ(results[0].files.size(), 2u);
    fs::path note = results[0].files[0], copy = results[0].files[1];
    EXPECT_EQ(note.parent_path(), pictures / "adventure" / "Shared");
    EXPECT_TRUE(std::regex_match(note.filename().string(), std::regex(R"(\d+-share\.txt)"))) << note;
    // Note and picture share a stem, so they can be recognised as a pair: "100-share.txt" goes
    // with "100-share.png".
    EXPECT_EQ(copy.filename().string(), note.stem().string() + ".png");
    // The message, an empty line, then each link on its own line. Without links the empty line is
    // left out too, as the second share below shows.
    EXPECT_EQ(readAll(note), "I found the lamp!\n\nhttps://example.com/game\n");
    EXPECT_EQ(readAll(copy), readAll(image));
    EXPECT_EQ(namesIn(note.parent_path()).size(), 2u) << "no temporary file is left";
    // Without a picture, the note alone.
    showSharePopup(q, folder, {"", "Just words", {}, {}}, listener());
    answerWith("enter");
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1].action, "sent");
    ASSERT_EQ(results[1].files.size(), 1u);
    EXPECT_EQ(readAll(results[1].files[0]), "Just words\n");
}

// Three ways to end a popup without a yes: the escape key, the first button, and cancel() from the
// program. Each reports "cancelled" with no files.
TEST_F(Exporting, CancellingWritesNothing) {
    showSharePopup(q, folder, {"facebook", "msg", image, {}}, listener());
    answerWith("escape");
    showMailPopup(q, folder, {{"a@example.com"}, "Subject", "Body", false, image}, listener());
    pastGuard(h);
    tap(h, centre(q.front()->buttonBounds(1)));
    frames(h, 2);
    // Taken away by the program before the player answers.
    auto id = showSharePopup(q, folder, {"", "msg", image, {}}, listener());
    q.cancel(id);
    frames(h, 2);
    ASSERT_EQ(results.size(), 3u);
    for (auto& r : results) {
        EXPECT_EQ(r.action, "cancelled");
        EXPECT_TRUE(r.files.empty());
    }
    // Not even the app's folder may exist, so folders are not to be made before the player agrees.
    EXPECT_FALSE(fs::exists(pictures / "adventure"));
}

TEST_F(Exporting, TwoSharesInOneSecondKeepBothAndOverwriteNothing) {
    // Something already under the names the next shares would take.
    fs::create_directories(folder.shared());
    // The file names begin with these seconds. The following second is blocked as well, because
    // the clock may tick over between this line and the writing.
    long long now = exportSeconds();
    for (long long s : {now, now + 1})
        testsupport::writeText(folder.shared() / (std::to_string(s) + "-share.txt"), "old");
    showSharePopup(q, folder, {"", "first", image, {}}, listener());
    showSharePopup(q, folder, {"", "second", image, {}}, listener());
    answerWith("enter");
    answerWith("enter");
    ASSERT_EQ(results.size(), 2u);
    // Gathers all the paths in a set, where a name used twice would count once. Two notes and two
    // pictures must make four.
    std::set<fs::path> all;
    for (auto& r : results) {
        EXPECT_EQ(r.action, "sent");
        all.insert(r.files.begin(), r.files.end());
    }
    EXPECT_EQ(all.size(), 4u);
    EXPECT_EQ(readAll(results[0].files[0]), "first\n");
    EXPECT_EQ(readAll(results[1].files[0]), "second\n");
    for (long long s : {now, now + 1})
        EXPECT_EQ(readAll(folder.shared() / (std::to_string(s) + "-share.txt")), "old");
}

// Reads the written draft back as a mail program would: line by line first, then the headers, then
// the two parts between the boundaries.
TEST_F(Exporting, TheMailBecomesADraftWithThePictureAttached) {
    MailOptions m;
    // One proper address, one that tries to smuggle in a header through a line break, and one that
    // is no address at all. Just the first may end up in the headers.
    m.to = {"support@example.com", "evil@example.com\r\nBcc: victim@example.org", "not an address"};
    // Contains a character outside ASCII, so the subject cannot stand in the header as it is and
    // has to be written as an encoded word.
    m.subject = "Problem with Adventure \xe2\x9c\x93";
    m.body = "It crashed.\nTwice.";
    m.attachment = image;
    showMailPopup(q, folder, m, listener());
    answerWith("enter");
    ASSERT_EQ(results.size(), 1u);
    ASSERT_EQ(results[0].action, "sent");
    ASSERT_EQ(results[0].files.size(), 1u);
    fs::path eml = results[0].files[0];
    EXPECT_TRUE(std::regex_match(eml.filename().string(), std::regex(R"(\d+-mail\.eml)"))) << eml;
    EXPECT_EQ(eml.parent_path(), folder.shared());
    std::string text = readAll(eml);
    // Every line ends in CRLF and none is too long for a mail.
    for (size_t i = 0, next; i < text.size(); i = next + 2) {
        // Each round takes the text up to the next CRLF, and the loop then skips those two
        // characters. Text left at the end without a CRLF fails the assertion below.
        next = text.find("\r\n", i);
        ASSERT_NE(next, std::string::npos) << "a line without CRLF at " << i;
        // 998 characters is the limit the mail standard sets for a line, not counting its CRLF.
        EXPECT_LE(next - i, 998u);
        EXPECT_EQ(text.substr(i, next - i).find('\n'), std::string::npos);
    }
    // The first empty line separates the headers from the content, so the checks that follow
    // cannot be met by text in the body.
    size_t headerEnd = text.find("\r\n\r\n");
    std::string headers = text.substr(0, headerEnd);
    EXPECT_NE(headers.find("\r\nTo: support@example.com\r\n"), std::string::npos) << headers;
    EXPECT_EQ(headers.find("Bcc:"), std::string::npos) << "a recipient cannot add headers";
    EXPECT_EQ(headers.find("not an address"), std::string::npos);
    EXPECT_NE(headers.find("\r\nDate: "), std::string::npos);
    EXPECT_NE(headers.find("From: "), std::string::npos);
    std::smatch subject;
    ASSERT_TRUE(
        std::regex_search(headers, subject, std::regex(R"(Subject: =\?UTF-8\?B\?([A-Za-z0-9+/=]+)\?=)")));
    // The match holds positions inside `headers`, so that string must stay unchanged while the
    // captures are in use.
    EXPECT_EQ(decodeBase64(subject[1].str()), m.subject);
    std::smatch boundary;
    // The raw string has a delimiter of its own because the pattern contains a bracket followed by
    // a quote, which would end a plain one.
    ASSERT_TRUE(std::regex_search(headers, boundary, std::regex(R"re(boundary="([^"]+)")re")));
    // The parts: the body, then the picture, both in base64.
    std::string b = "--" + boundary[1].str();
    // A boundary followed by CRLF opens a part, and one followed by two dashes closes the message.
    // The second search starts one character on, so it cannot find the first part again.
    size_t p1 = text.find(b + "\r\n"), p2 = text.find(b + "\r\n", p1 + 1), end = text.find(b + "--");
    ASSERT_TRUE(p1 != std::string::npos && p2 != std::string::npos && end != std::string::npos);
    std::string part1 = text.substr(p1, p2 - p1), part2 = text.substr(p2, end - p2);
    EXPECT_NE(part1.find("Content-Type: text/plain; charset=UTF-8"), std::string::npos);
    // Everything from the empty line after the part's headers to the next boundary is decoded; the
    // decoder skips the line breaks in it.
    EXPECT_EQ(decodeBase64(part1.substr(part1.find("\r\n\r\n"))), m.body);
    EXPECT_NE(part2.find("Content-Type: image/png"), std::string::npos);
    // The attachment goes out under a fixed name, not under the name of the file on disk.
    EXPECT_NE(part2.find("Content-Disposition: attachment; filename=\"picture.png\""), std::string::npos);
    EXPECT_EQ(decodeBase64(part2.substr(part2.find("\r\n\r\n"))), readAll(image));
}

// One way for an export to fail. `mail` selects the mail popup instead of the share popup, so the
// same trouble can be tried on both.
struct FailCase {
    const char* what;
    bool mail;
    // Spoils the setting; answers the image to hand over.
    std::function<fs::path(Exporting&)> spoil;
};

void PrintTo(const FailCase& c, std::ostream* os) { *os << c.what; }

class ExportFailures : public Exporting, public ::testing::WithParamInterface<FailCase> {};

// The popup still opens with a bad picture or folder; the failure is reported once the player has
// agreed. No file may be left, not even a note written before the picture turned out to be
// unusable.
TEST_P(ExportFailures, AnswerFailedAndLeaveNothingBehind) {
    const FailCase& c = GetParam();
    // Runs after SetUp, so it can add to the fresh pictures folder or put something in the way of
    // the export.
    fs::path picture = c.spoil(*this);
    if (c.mail)
        showMailPopup(q, folder, {{}, "s", "b", false, picture}, listener());
    else
        showSharePopup(q, folder, {"", "m", picture, {}}, listener());
    answerWith("enter");
    ASSERT_EQ(results.size(), 1u) << c.what;
    EXPECT_EQ(results[0].action, "failed") << c.what;
    EXPECT_TRUE(results[0].files.empty()) << c.what;
    // Also holds where the shared folder could not be made, since namesIn() gives an empty list
    // for a folder that is not there.
    EXPECT_TRUE(namesIn(folder.shared()).empty()) << c.what;
    // The photo library refuses the same way.
    SaveResult saved = saveToPhotoLibrary(folder, picture);
    EXPECT_FALSE(saved.success) << c.what;
}

// A plain file takes the name the app's folder would need, so creating that folder fails while the
// picture itself is fine.
fs::path pictureFolderIsAFile(Exporting& e) {
    testsupport::writeText(e.pictures / "adventure", "in the way");
    return e.image;
}
fs::path missingPicture(Exporting& e) { return e.pictures / "nowhere.png"; }
// Has the ending of a picture but is a folder, so a check of the name or of mere existence would
// let it through.
fs::path aFolderAsPicture(Exporting& e) {
    fs::create_directories(e.pictures / "folder.png");
    return e.pictures / "folder.png";
}
// The name says picture and the content is plain text, so the content has to be looked at before
// anything is copied out.
fs::path notAPicture(Exporting& e) {
    testsupport::writeText(e.pictures / "secret.png", "password=hunter2");
    return e.pictures / "secret.png";
}
// This device exists and can be opened, but reading it never reaches an end. Code that read the
// file whole before checking its kind would not come back.
fs::path aDevice(Exporting&) { return "/dev/zero"; }

INSTANTIATE_TEST_SUITE_P(
    Widgets, ExportFailures,
    ::testing::Values(FailCase{"share: the folder cannot be made", false, pictureFolderIsAFile},
                      FailCase{"mail: the folder cannot be made", true, pictureFolderIsAFile},
                      FailCase{"share: no picture", false, missingPicture},
                      FailCase{"mail: no picture", true, missingPicture},
                      FailCase{"share: a folder", false, aFolderAsPicture},
                      FailCase{"share: not a picture", false, notAPicture},
                      FailCase{"mail: not a picture", true, notAPicture},
                      FailCase{"mail: a device", true, aDevice}),
    [](const ::testing::TestParamInfo<FailCase>& info) {
        // Same rule as for the alert keys: "share: no picture" becomes "sharenopicture", and the
        // results must differ from each other.
        std::string name;
        for (const char* ch = info.param.what; *ch; ++ch)
            if (std::isalnum(static_cast<unsigned char>(*ch))) name += *ch;
        return name;
    });

// Saves the same picture three times and a capture once while the likely names are already taken.
// Each save must find a free name and leave the older files as they were.
TEST_F(Exporting, ThePhotoLibraryNeverOverwritesAPicture) {
    long long now = exportSeconds();
    fs::create_directories(folder.library());
    for (long long s : {now, now + 1})
        testsupport::writeText(folder.library() / (std::to_string(s) + "-photo.png"), "mine");
    std::set<fs::path> saved;
    for (int i = 0; i < 3; ++i) {
        SaveResult r = saveToPhotoLibrary(folder, image);
        ASSERT_TRUE(r.success);
        EXPECT_EQ(r.path.parent_path(), folder.library());
        EXPECT_EQ(readAll(r.path), readAll(image));
        saved.insert(r.path);
    }
    PixelBuffer pb;
    pb.width = 2, pb.height = 2;
    // Two by two pixels with four bytes each makes 16.
    pb.rgba.assign(16, 255);
    // The other form of the call, which takes pixels from memory instead of a file that already
    // exists.
    SaveResult capture = saveToPhotoLibrary(folder, pb);
    ASSERT_TRUE(capture.success);
    // A PNG file starts with a signature whose second to fourth bytes are these letters.
    EXPECT_EQ(readAll(capture.path).substr(1, 3), "PNG");
    saved.insert(capture.path);
    EXPECT_EQ(saved.size(), 4u);
    for (long long s : {now, now + 1})
        EXPECT_EQ(readAll(folder.library() / (std::to_string(s) + "-photo.png")), "mine");
    // The two files that were there before, three copies and one capture.
    EXPECT_EQ(namesIn(folder.library()).size(), 6u) << "no temporary file is left";
}

TEST(ExportFolder, TheRuntimeOptionChoosesThePicturesFolder) {
    auto pictures = testsupport::freshDir("pics-option");
    RuntimeOptions o;
    o.headless = true;
    o.resources = testsupport::freshDir("res");
    o.documents = testsupport::freshDir("docs");
    o.pictures = pictures;
    // A name that would lead out of the pictures folder if it were joined to the path unchanged.
    o.app = "../sneaky";
    auto rt = Runtime::create(o);
    ASSERT_TRUE(rt);
    ExportFolder f = exportFolder(*rt);
    EXPECT_EQ(f.pictures, pictures);
    // The parent of the library must be the pictures folder itself, which holds when the app's
    // name adds exactly one level and no step upwards.
    EXPECT_EQ(f.library().parent_path(), pictures) << "the app's name stays one folder inside";
    EXPECT_EQ(f.shared(), f.library() / "Shared");
    // The runtime is ended before the folders it was given are deleted.
    rt.reset();
    for (auto& p : {pictures, o.resources, *o.documents}) fs::remove_all(p);
}

// One text of a user-dirs file and the folder it should give for the home "/home/player".
struct UserDirsCase {
    const char* text;
    const char* expected;  // "" for none
};

// Prints the text quoted and with its line breaks escaped, so a row stays on one line in the
// messages.
void PrintTo(const UserDirsCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(std::string(c.text));
}

class PicturesFromUserDirs : public ::testing::TestWithParam<UserDirsCase> {};

TEST_P(PicturesFromUserDirs, Table) {
    // Home is passed in, so the table does not depend on the environment. No result is turned into
    // an empty string to match the table's way of writing it.
    auto got = picturesFromUserDirs(GetParam().text, "/home/player");
    EXPECT_EQ(got ? got->string() : "", GetParam().expected) << GetParam().text;
}

// The value counts when it is quoted and either absolute or begins with $HOME and a slash, with
// blanks and a carriage return around the line allowed. $HOMEWORK shows that the slash matters,
// and "a/../b" that the path is tidied up, giving "/home/player/b".
INSTANTIATE_TEST_SUITE_P(
    ExportFolder, PicturesFromUserDirs,
    ::testing::Values(UserDirsCase{"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
                                   "/home/player/Bilder"},
                      UserDirsCase{"XDG_PICTURES_DIR=\"/srv/photos\"", "/srv/photos"},
                      UserDirsCase{"  XDG_PICTURES_DIR=\"$HOME/My Pictures\"  \r\n",
                                   "/home/player/My Pictures"},
                      UserDirsCase{"# XDG_PICTURES_DIR=\"$HOME/Old\"\n", ""},
                      UserDirsCase{"XDG_PICTURES_DIR=\"$HOME/\"\n", ""},  // the home folder means unset
                      UserDirsCase{"XDG_PICTURES_DIR=\"Pictures\"\n", ""},
                      UserDirsCase{"XDG_PICTURES_DIR=$HOME/Unquoted\n", ""},
                      UserDirsCase{"XDG_PICTURES_DIR=\"$HOMEWORK/x\"\n", ""},
                      UserDirsCase{"XDG_PICTURES_DIR=\"$HOME/a/../b\"\n", "/home/player/b"},
                      UserDirsCase{"", ""}));

// Goes through the sources in rising order of precedence: no file, the file under .config, then
// the file in the folder named by XDG_CONFIG_HOME.
TEST(ExportFolder, TheUserPicturesFolderComesFromTheUserDirsFileElseHome) {
    auto home = testsupport::freshDir("home");
    // The values are copied because the pointers from getenv need not stay valid once the
    // environment is changed below.
    std::string oldHome = getenv("HOME") ? getenv("HOME") : "";
    const char* oldConfig = getenv("XDG_CONFIG_HOME");
    std::string savedConfig = oldConfig ? oldConfig : "";
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    // With neither the variable nor a file present, the folder is "Pictures" in the home folder.
    EXPECT_EQ(userPicturesFolder(), home / "Pictures");
    testsupport::writeText(home / ".config" / "user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n");
    EXPECT_EQ(userPicturesFolder(), home / "Fotos");
    testsupport::writeText(home / "cfg" / "user-dirs.dirs", "XDG_PICTURES_DIR=\"/elsewhere\"\n");
    // The file under .config is still there, so this also shows that the variable wins over it.
    setenv("XDG_CONFIG_HOME", (home / "cfg").c_str(), 1);
    EXPECT_EQ(userPicturesFolder(), fs::path("/elsewhere"));
    // The environment belongs to the whole process, so later tests would see the changes. The
    // checks above are EXPECT and not ASSERT, so a failed one still gets as far as this.
    setenv("HOME", oldHome.c_str(), 1);
    // The old pointer serves just to tell whether the variable was set at all: unset and set to an
    // empty text are different states to restore.
    if (oldConfig)
        setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    fs::remove_all(home);
}

}  // namespace
