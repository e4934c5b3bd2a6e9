// The rating request chain in a running game: the countdown in "rate.dat" over the main menu's
// activations, and what each answer of the three popups writes and opens.
#include <gtest/gtest.h>

#include "frontend_extras_support.h"

using extrastest::buttons;
using extrastest::ExtrasGame;
using nlohmann::json;

namespace {

// The button sets of the three popups, keyed by screen name.
// AGameWithoutTheQuestionNeverAsksAndKeepsTheMenusKeys passes its own map instead, with
// "enjoyingGamePopup" left out.
std::map<std::string, json> ratingScreens() {
    return {{"enjoyingGamePopup", buttons({"yes", "no"})},
            {"rateGamePopup", buttons({"yes", "no", "later"})},
            {"provideFeedbackPopup", buttons({"yes", "no", "neverAgain"})}};
}

// A null f leaves the key out of the record, so that the game falls back on its default. 0 and
// negative numbers are written as they stand.
json withFrequency(const json& f) {
    json game = {{"supportEmail", "help@example.org"}};
    if (!f.is_null()) game["ratingRequestFrequency"] = f;
    return game;
}

// With a frequency of 3 the first three visits write 2, 1 and 0; the fourth finds the 0 and asks.
TEST(FrontEndRating, TheMenuCountsItsVisitsDownAndAsksAtZeroUntilAPopupAnswers) {
    ExtrasGame g(ratingScreens(), withFrequency(3));
    g.onPhone("android");
    for (const char* left : {"2", "1", "0"}) {
        g.show("mainMenu");
        // 600 ms outlasts the question's 500 ms delay, so a popup asked for too early in the count
        // would be open by the checks below.
        g.ms(600);
        EXPECT_EQ(g.document("rate.dat"), left);
        EXPECT_FALSE(g.open("enjoyingGamePopup"));
    }
    g.show("mainMenu");
    EXPECT_FALSE(g.game->getCurrentScene()->inputEnabled()) << "the menu's input goes off as it asks";
    g.ms(400);
    EXPECT_FALSE(g.open("enjoyingGamePopup")) << "the question waits 500 ms";
    // 400 + 150 = 550 ms since the visit, just past the delay.
    g.ms(150);
    EXPECT_TRUE(g.open("enjoyingGamePopup"));
    EXPECT_EQ(g.document("rate.dat"), "0");
    // Dismissed by the back key, the question writes nothing and comes again at the next visit.
    g.backKey();
    EXPECT_FALSE(g.open("enjoyingGamePopup"));
    EXPECT_EQ(g.document("rate.dat"), "0");
    // The file still holds 0, so this visit asks straight away instead of counting down from 3
    // again.
    g.show("mainMenu");
    g.ms(600);
    EXPECT_TRUE(g.open("enjoyingGamePopup"));
}

TEST(FrontEndRating, NoFileAndNoQuestionWithoutAPhoneOrAPositiveFrequency) {
    // Each row breaks one condition: the first two have a phone but no positive frequency, the
    // last two a frequency of 3 but no phone.
    struct Case {
        json frequency;
        const char* platform;
    } cases[] = {{0, "ios"}, {-2, "android"}, {3, "linux"}, {3, "win32"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frequency.dump() + " " + c.platform);
        ExtrasGame g(ratingScreens(), withFrequency(c.frequency));
        g.onPhone(c.platform);
        // On a phone, three visits at a frequency of 3 would have written 2, 1 and 0.
        for (int i = 0; i < 3; ++i) g.show("mainMenu");
        g.ms(600);
        EXPECT_EQ(g.document("rate.dat"), "<none>");
        EXPECT_FALSE(g.open("enjoyingGamePopup"));
    }
}

TEST(FrontEndRating, TheDefaultFrequencyIsTenAndAnUnreadableFileStartsAgain) {
    // Null leaves the frequency out, so the first visit writes 10 - 1 = 9.
    ExtrasGame g(ratingScreens(), withFrequency(nullptr));
    g.onPhone();
    g.show("mainMenu");
    EXPECT_EQ(g.document("rate.dat"), "9");
    // Text that is no number restarts the count at 10, and the visit writes 9 again; going on from
    // the earlier 9 would give 8.
    g.writeDocument("rate.dat", "soon");
    g.show("mainMenu");
    EXPECT_EQ(g.document("rate.dat"), "9");
}

// One path through two popups and its results. At a frequency of 4, "4" in the file is a restarted
// count, "8" one of twice the length, and "no" stands in place of a count.
struct Answer {
    const char* first;   // on "enjoyingGamePopup"
    const char* second;  // on the popup it leads to; "back" is the back key
    const char* file;    // "rate.dat" afterwards (F = 4)
    const char* url;     // the start of the link opened, "" for none
};

TEST(FrontEndRating, EachAnswerWritesItsValueAndOpensWhatItPromises) {
    const Answer answers[] = {
        {"yes", "yes", "no", "https://"},  // the store's rating page, in the browser
        {"yes", "no", "no", ""},
        {"yes", "later", "4", ""},
        {"yes", "back", "4", ""},
        {"no", "yes", "4", "mailto:help@example.org?subject=Problem%20with%20"},
        {"no", "no", "8", ""},
        {"no", "neverAgain", "no", ""},
        {"no", "back", "4", ""},
    };
    for (const Answer& a : answers) {
        SCOPED_TRACE(std::string(a.first) + " then " + a.second);
        // A new game for each row, so that a link opened by one answer is not taken for the result
        // of the next.
        ExtrasGame g(ratingScreens(), withFrequency(4));
        g.onPhone();
        // A count already at 0 makes the first visit ask, with no visits spent on counting down.
        g.writeDocument("rate.dat", "0");
        g.show("mainMenu");
        g.ms(600);
        ASSERT_TRUE(g.open("enjoyingGamePopup"));
        g.press("enjoyingGamePopup", a.first);
        EXPECT_EQ(g.document("rate.dat"), "4") << "the first answer restarts the count";
        const std::string next = std::string(a.first) == "yes" ? "rateGamePopup" : "provideFeedbackPopup";
        ASSERT_TRUE(g.open(next));
        EXPECT_TRUE(g.open("enjoyingGamePopup")) << "the first popup lingers";
        if (std::string(a.second) == "back") {
            g.backKey();
        } else {
            g.press(next, a.second);
        }
        EXPECT_FALSE(g.open(next));
        EXPECT_EQ(g.document("rate.dat"), a.file);
        // rfind from position 0 can match only at the start, which makes this a prefix test. An
        // empty url matches every link, so the rows that open nothing need the exact comparison
        // below.
        EXPECT_EQ(g.lastUrl().rfind(a.url, 0), 0u) << g.lastUrl();
        if (!*a.url) {
            EXPECT_EQ(g.lastUrl(), "");
        }
        g.ms(500);
        EXPECT_FALSE(g.open("enjoyingGamePopup")) << "gone 500 ms after the answer, whatever came after";
        EXPECT_TRUE(g.game->getCurrentScene()->inputEnabled()) << "the menu takes its keys again";
    }
}

TEST(FrontEndRating, AGameWithoutTheQuestionNeverAsksAndKeepsTheMenusKeys) {
    ExtrasGame g({{"rateGamePopup", buttons({"yes", "no", "later"})}}, withFrequency(4));
    g.onPhone();
    // The count is due, but the question has no screen. The menu has to keep its input on, since
    // no popup would come whose answer turns it on again.
    g.writeDocument("rate.dat", "0");
    g.show("mainMenu");
    g.ms(600);
    EXPECT_TRUE(g.game->getCurrentScene()->inputEnabled());
    EXPECT_EQ(g.document("rate.dat"), "0");
}

TEST(FrontEndRating, AFeedbackAddressThatCouldCarryMoreThanAnAddressOpensNothing) {
    // One address with a query part that adds a recipient, one with a space and no @, and one with
    // two @ signs.
    for (const char* address : {"help@example.org?cc=other@example.org", "help example.org", "a@b@c"}) {
        SCOPED_TRACE(address);
        ExtrasGame g(ratingScreens(), {{"ratingRequestFrequency", 4}, {"supportEmail", address}});
        g.onPhone();
        g.writeDocument("rate.dat", "0");
        g.show("mainMenu");
        g.ms(600);
        g.press("enjoyingGamePopup", "no");
        g.press("provideFeedbackPopup", "yes");
        EXPECT_FALSE(g.open("provideFeedbackPopup"));
        EXPECT_EQ(g.lastUrl(), "");
        // The 4 was written by the "no" on the first popup; the refused link leaves it alone.
        EXPECT_EQ(g.document("rate.dat"), "4");
    }
}

}  // namespace
