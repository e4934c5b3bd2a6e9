// The front-end screens that reach the maker's services, against a loopback server the test runs:
// the advert popup (once per advert, never without an advert server) and the newsletter sign-up.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "adventure/elements/textInput.h"
#include "adventure/managers/adverts/core.h"
#include "adventure/scenes/frontend/signup/scene.h"
#include "frontend_extras_support.h"
#include "platform/widgets/text_field.h"
#include "support/loopback_server.h"

using adventure::Callbacks;
using extrastest::buttons;
using extrastest::ExtrasGame;
using nlohmann::json;
using testsupport::LoopbackServer;

namespace {

// Writes a small picture through the platform's own encoder and reads the file back, so the server
// can serve bytes that the advert popup is able to decode. The folder is removed before returning;
// only the bytes are kept.
std::string pngBytes() {
    platform::PixelBuffer pixels;
    pixels.width = pixels.height = 8;
    pixels.premultiplied = false;
    // Four channels a pixel: 8 * 8 * 4 = 256 bytes, which must agree with the width and height set
    // above.
    pixels.rgba.assign(8 * 8 * 4, 200);
    auto file = testsupport::freshDir("png") / "picture.png";
    EXPECT_TRUE(platform::Display::savePixels(pixels, file));
    std::string bytes = coretest::readText(file);
    std::filesystem::remove_all(file.parent_path());
    return bytes;
}

struct Served : ExtrasGame {
    // The services block goes into the configuration as the game is built, with the server's
    // address and port in it. The server must therefore exist first, and each test declares it
    // before the game; it is then also destroyed after the game.
    Served(LoopbackServer& server, const std::map<std::string, json>& layouts, bool withServices = true)
        : ExtrasGame(layouts, withServices ? services(server) : json{{"nickname", "lantern"}}) {}
    // The nickname is the name that the feed's blockedGames is matched against. The advert server
    // is the server's root and the website lies under /site, which gives the targets the tests
    // register, such as /adverts/config.json and /site/signup/signup.php.
    static json services(LoopbackServer& server) {
        return {{"nickname", "lantern"},
                {"network",
                 {{"website", server.url("/site")},
                  {"advertServer", server.url("")},
                  {"probeHost", "127.0.0.1"},
                  {"probePort", server.port()}}}};
    }
    // Steps with a moment between frames, so that replies from the server's threads come in.
    void pumpUntil(const std::function<bool()>& done, int limit = 1500) {
        // The condition is tested before each step, so nothing runs if it already holds. Reaching
        // the limit returns without a failure, so the caller has to check the outcome itself.
        for (int i = 0; i < limit && !done(); ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // A fixed number of steps, for tests that expect nothing to happen and so have no condition to
    // wait for.
    void pump(int n) {
        for (int i = 0; i < n; ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    adventure::Adverts& adverts() { return *game->getManager<adventure::Adverts>("adverts"); }
    // Parsing without exceptions turns a missing or broken document into a discarded value, so the
    // comparison in the test fails instead of the test being thrown out of.
    json seen() { return json::parse(document(adventure::Adverts::kSeenFile), nullptr, false); }
    size_t requestsFor(LoopbackServer& server, const std::string& target) {
        size_t n = 0;
        // Adds 1 for each request whose target is exactly this one; a target with a query string
        // would not count.
        for (const auto& r : server.received()) n += r.target == target;
        return n;
    }
};

// The middle entry blocks the nickname that Served configures, so the adverts a player can see are
// "first" and then "second".
const json kFeed = {{"active",
                     {{{"id", "first"}, {"image", "first.png"}, {"link", "https://example.com/first"}},
                      {{"id", "blocked"}, {"image", "first.png"}, {"blockedGames", {"lantern"}}},
                      {{"id", "second"}, {"image", "second.png"}, {"link", "https://example.com/second"}}}}};

// Having this layout is what makes the menu ask for the feed at all; a game without it sends no
// feed request.
std::map<std::string, json> advertScreens() {
    return {{"advertPopup", json::array({extrastest::shapeRecord("close", 0, 0, 30, 30)})}};
}

TEST(FrontEndAdverts, EachAdvertIsShownOnceAndATapLeadsOnOnlyAfterASecond) {
    LoopbackServer server;
    server.on("/adverts/config.json", {200, {}, kFeed.dump()});
    server.on("/adverts/first.png", {200, {}, pngBytes()});
    server.on("/adverts/second.png", {200, {}, pngBytes()});
    Served g(server, advertScreens());
    const float cx = g.rt().content().centerX(), cy = g.rt().content().centerY();

    g.show("mainMenu");
    g.pumpUntil([&] { return g.open("advertPopup"); });
    ASSERT_TRUE(g.open("advertPopup"));
    // The popup opens before its picture has arrived, so the picture needs a wait of its own. The
    // delay before taps count starts at its arrival.
    g.pumpUntil([&] { return g.adverts().current().picture != nullptr; });
    ASSERT_TRUE(g.adverts().current().picture);
    EXPECT_EQ(g.seen(), json({{"first", true}}));
    g.tapAt(cx, cy);
    EXPECT_EQ(g.lastUrl(), "") << "the picture answers taps only a second after it arrives";
    g.ms(1000);
    g.tapAt(cx, cy);
    EXPECT_EQ(g.lastUrl(), "https://example.com/first");
    EXPECT_TRUE(g.open("advertPopup")) << "the popup stays after a tap";
    g.press("advertPopup", "close");
    EXPECT_FALSE(g.open("advertPopup"));

    // The next visit shows the next eligible advert: not the one that blocks this game.
    g.show("mainMenu");
    g.pumpUntil([&] { return g.adverts().current().picture != nullptr; });
    EXPECT_EQ(g.adverts().current().entry["id"], json("second"));
    EXPECT_EQ(g.seen(), json({{"first", true}, {"second", true}}));
    g.backKey();
    EXPECT_FALSE(g.open("advertPopup"));

    // Everything seen: the menu fetches the feed and opens nothing.
    const size_t fetched = g.requestsFor(server, "/adverts/config.json");
    g.show("mainMenu");
    // Waiting for the count to rise proves that the feed was asked for again. Without it, a popup
    // that was merely late would look like no popup.
    g.pumpUntil([&] { return g.requestsFor(server, "/adverts/config.json") > fetched; });
    // Time for the reply to be handled, since the count rises as soon as the request reaches the
    // server.
    g.pump(60);
    EXPECT_FALSE(g.open("advertPopup"));
}

TEST(FrontEndAdverts, WithoutAnAdvertServerNothingIsFetchedAndNoPopupOpens) {
    LoopbackServer server;
    // The feed is served all the same, so a game that did find this server would open the popup
    // and fail the test.
    server.on("/adverts/config.json", {200, {}, kFeed.dump()});
    Served g(server, advertScreens(), false);
    g.show("mainMenu");
    g.pump(120);
    EXPECT_FALSE(g.open("advertPopup"));
    EXPECT_TRUE(server.received().empty());
    EXPECT_EQ(g.document(adventure::Adverts::kSeenFile), "<none>");
}

// The services are configured here and only the popup's layout is absent, which separates this
// case from the one without an advert server.
TEST(FrontEndAdverts, AGameWithoutThePopupFetchesNoFeed) {
    LoopbackServer server;
    server.on("/adverts/config.json", {200, {}, kFeed.dump()});
    Served g(server, {});
    g.show("mainMenu");
    g.pump(120);
    EXPECT_EQ(g.requestsFor(server, "/adverts/config.json"), 0u);
}

TEST(FrontEndAdverts, APictureThatFailsClosesThePopupAndTheAdvertStaysSeen) {
    LoopbackServer server;
    server.on("/adverts/config.json", {200, {}, kFeed.dump()});
    // The feed arrives but its picture does not: the popup opens first and closes when the 404
    // comes in.
    server.on("/adverts/first.png", {404, {}, ""});
    Served g(server, advertScreens());
    g.show("mainMenu");
    g.pumpUntil([&] { return g.open("advertPopup"); });
    ASSERT_TRUE(g.open("advertPopup"));
    g.pumpUntil([&] { return !g.open("advertPopup"); });
    EXPECT_FALSE(g.open("advertPopup"));
    EXPECT_EQ(g.seen(), json({{"first", true}}));
}

// Three sign-up fields in a fixed order, with a listener on the first only. The order matters: the
// email comes first in the sent form, and a later test edits the record at index 0.
json signupLayout() {
    json records = json::array();
    auto field = [](const char* name, float y, bool first) {
        json v = {{"type", "textField"}, {"x", 0}, {"y", y}, {"width", 200}, {"height", 30}};
        if (first) v["listener"] = "signupInput";
        return json{{"name", name}, {"isSignupField", true}, {"visual", v}};
    };
    records.push_back(field("email", -100, true));
    records.push_back(field("name", -50, false));
    records.push_back(field("town", 0, false));
    for (auto& b : buttons({"submit", "back", "previous"})) records.push_back(b);
    return records;
}

struct SignupGame : Served {
    LoopbackServer& server;
    explicit SignupGame(LoopbackServer& s) : Served(s, {{"signup", signupLayout()}}), server(s) {
        show("signup");
    }
    std::shared_ptr<adventure::TextInput> field(const std::string& name) {
        return std::dynamic_pointer_cast<adventure::TextInput>(element("signup", name));
    }
    adventure::SignupScript& script() {
        // Valid only while the sign-up is the current screen, since the script of any other screen
        // would cast to null.
        return *dynamic_cast<adventure::SignupScript*>(game->getCurrentScene()->getScript());
    }
    size_t sent() { return requestsFor(server, "/site/signup/signup.php"); }
    // Waits for one more sign-up to reach the server and for its reply to come back.
    void waitForSignup(size_t before) {
        // Pass the number already sent: 0 before the first sign-up, 1 before the second. The
        // request counts on arrival, so the extra frames are for its reply.
        pumpUntil([&] { return sent() > before; });
        pump(30);
    }
};

TEST(FrontEndSignup, ASuccessEmptiesEveryFieldAndConfirmsAFailureKeepsThemSilently) {
    struct Row {
        LoopbackServer::Reply reply;
        bool success;
    } rows[] = {
        {{200, {}, R"({"isError":false})"}, true},
        {{500, {}, ""}, false},  // an error status without JSON
        {{200, {}, R"({"isError":true,"errorMessage":"taken"})"}, false},
        {{200, {}, "thanks"}, false},  // no JSON
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.reply.body + " " + std::to_string(row.reply.status));
        // A fresh server and game for each row, so that the count starts at zero and no text or
        // alert carries over.
        LoopbackServer server;
        server.on("/site/signup/signup.php", row.reply);
        SignupGame g(server);
        g.field("email")->setText("ann@example.org");
        g.field("town")->setText("Lantern Hill");
        g.press("signup", "submit");
        g.waitForSignup(0);
        ASSERT_EQ(g.sent(), 1u);
        const std::string body = server.received().back().body;
        // Searching from position 0 only makes this a test of how the body starts. The form
        // encoding turns "@" into %40 and, in the town, the space into "+".
        EXPECT_EQ(body.rfind("email=ann%40example", 0), 0u) << body;
        EXPECT_NE(body.find("&town=Lantern+Hill"), std::string::npos) << body;
        EXPECT_EQ(body.find("name="), std::string::npos) << "empty fields are left out: " << body;
        // Only a JSON reply whose isError is false counts as success. The other three rows raise
        // no alert and leave the typed text in place for another try.
        EXPECT_EQ(g.alert() != nullptr, row.success);
        EXPECT_EQ(g.field("email")->getText(), row.success ? "" : "ann@example.org");
        EXPECT_EQ(g.field("town")->getText(), row.success ? "" : "Lantern Hill");
        EXPECT_EQ(g.field("name")->getText(), "");
    }
}

TEST(FrontEndSignup, TheScreenListensToTheFirstFieldWithoutALayoutMethod) {
    LoopbackServer server;
    server.on("/site/signup/signup.php", {200, {}, R"({"isError":false})"});
    json layout = signupLayout();
    layout[0]["visual"].erase("listener");
    // Built on Served, because SignupGame always opens the unchanged layout.
    Served g(server, {{"signup", layout}});
    g.show("signup");
    auto email = std::dynamic_pointer_cast<adventure::TextInput>(g.element("signup", "email"));
    // The field has to hold the focus first, or dropping the focus below would end no input and
    // send nothing. The submit button is never pressed.
    email->control()->focus();
    g.frames(1);
    email->setText("dee@example.org");
    g.rt().input().dropKeyboardFocus();
    g.pumpUntil([&] { return g.requestsFor(server, "/site/signup/signup.php") > 0; });
    EXPECT_EQ(g.requestsFor(server, "/site/signup/signup.php"), 1u) << "ending the input sent the form";
}

TEST(FrontEndSignup, TheBackKeyWaitsWhileThePlayerTypesAndEndingTheInputSendsOnce) {
    LoopbackServer server;
    server.on("/site/signup/signup.php", {200, {}, R"({"isError":false})"});
    SignupGame g(server);
    g.field("email")->control()->focus();
    g.frames(1);
    EXPECT_TRUE(g.script().typing());
    g.backKey();  // in a focused field it also erases, as the desktop's Backspace
    EXPECT_EQ(g.primary(), "signup") << "the back key does nothing while the player types";
    // Set after the back key, because that key may have erased text in the focused field.
    g.field("email")->setText("bob@example.org");
    g.press("signup", "back");  // the backdrop hides the keyboard, which ends the input
    EXPECT_FALSE(g.script().typing());
    // No submit was pressed: the one sign-up comes from the input ending.
    g.waitForSignup(0);
    EXPECT_EQ(g.sent(), 1u);

    ASSERT_NE(g.alert(), nullptr) << "the sign-up is confirmed";
    g.answerAlert(1);
    EXPECT_EQ(g.alert(), nullptr);

    // Return submits and then ends the input: one sign-up, not two.
    g.field("email")->control()->focus();
    g.frames(1);
    g.field("email")->setText("cy@example.org");
    g.key("enter");
    g.waitForSignup(1);
    // More frames, so that a second send caused by the input ending would arrive and raise the
    // total to 3.
    g.pump(30);
    EXPECT_EQ(g.sent(), 2u);

    g.answerAlert(1);
    // With the alert answered and no field in use, the same back key now leaves the screen.
    g.backKey();
    g.frames(3);
    EXPECT_EQ(g.primary(), "mainMenu");
}

}  // namespace
