// Text fields, text boxes and web views built from a room's layout in the real headless game: keys
// and typed text arrive as SDL events through the window's event loop, the controls' events reach
// the room script's methods that the records name, and links go to the engine's recording opener.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "adventure/elements/textBox.h"
#include "adventure/elements/textField.h"
#include "adventure/elements/webView.h"
#include "adventure/scene.h"
#include "platform/widgets/text_field.h"
#include "platform/widgets/web_view.h"
#include "scene_game_support.h"

namespace {

using nlohmann::json;
using scenetest::GameScenes;
using scenetest::RoomScript;

void pushKey(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        e.key.keysym.mod = mod;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
}

void pushText(const std::string& text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, text.c_str(), sizeof(e.text.text));
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// room2 (with room1 behind it) built from `records`; its script logs every method call as
// "<method> <event>" into `calls`, for the methods named in `methods`.
struct Room {
    GameScenes g;
    std::vector<std::string> calls;

    // `more` adds to the script as it is made (before its layout is built).
    Room(const std::vector<json>& records, const std::vector<std::string>& methods,
         std::function<void(RoomScript&)> more = {}) {
        testsupport::writeText(g.engine.resources / "game/content/layouts/game/room2/scene.layout",
                               json(records).dump());
        g.setups["room2"] = [this, methods, more](RoomScript& s) {
            for (const auto& m : methods)
                s.setMethod(m, [this, m](adventure::Element& e, const json& ev) {
                    calls.push_back(m + " " + e.getName() + " " + ev.dump());
                });
            if (more) more(s);
        };
        g.enter("room1");
        g.enter("room2");
        g.game->setPreviousSceneName("room1");
    }
    template <class Kind>
    std::shared_ptr<Kind> element(const std::string& name) {
        auto scene = g.game->getCurrentScene();
        return scene ? std::dynamic_pointer_cast<Kind>(scene->getElement(name)) : nullptr;
    }
    void tapCentreOf(const adventure::Element& e) {
        auto b = e.getBounds();
        ASSERT_TRUE(b);
        float x = (b->xMin + b->xMax) / 2, y = (b->yMin + b->yMax) / 2;
        g.rt().input().touch("began", 0, x, y);
        g.frames(1);
        g.rt().input().touch("ended", 0, x, y);
        g.frames(1);
    }
    void tapAt(platform::Point p) {
        g.rt().input().touch("began", 0, p.x, p.y);
        g.frames(1);
        g.rt().input().touch("ended", 0, p.x, p.y);
        g.frames(1);
    }
    std::vector<std::string> opened() {
        return static_cast<platform::RecordingUrlLauncher&>(g.rt().urlLauncher()).opened;
    }
};

json field(const std::string& name, json visual) {
    visual["type"] = visual.value("type", "textField");
    return {{"name", name}, {"visual", visual}};
}

TEST(TextFieldElement, TypingEditingAndSubmissionReachTheScriptInOrder) {
    Room room({field("code", {{"x", 0},
                              {"y", -40},
                              {"width", 200},
                              {"height", 30},
                              {"listener", "onCode"},
                              {"placeholder", "Code"},
                              {"fontSize", 16},
                              {"text", "ab"}})},
              {"onCode"});
    auto code = room.element<adventure::TextField>("code");
    ASSERT_TRUE(code && code->control());
    EXPECT_EQ(code->getType(), "textField");
    EXPECT_EQ(code->getText(), "ab");
    auto b = code->getBounds();
    ASSERT_TRUE(b);
    EXPECT_NEAR(b->xMax - b->xMin, 200, 1);
    EXPECT_NEAR((b->yMin + b->yMax) / 2, room.g.rt().content().centerY() - 40, 1);

    room.tapCentreOf(*code);
    ASSERT_TRUE(code->control()->hasFocus());
    pushText("c");
    pushKey(SDLK_LEFT);
    pushKey(SDLK_LEFT);
    pushKey(SDLK_BACKSPACE);  // takes the "a" before the caret: b|c
    pushKey(SDLK_HOME);
    pushText("x");
    pushKey(SDLK_END);
    pushKey(SDLK_DELETE);  // nothing after the caret: no edit
    pushKey(SDLK_RETURN);
    room.g.frames(1);
    std::string n = R"("name":"userInput")";
    EXPECT_EQ(room.calls, (std::vector<std::string>{
                              "onCode code {" + n + R"(,"phase":"began","text":"ab"})",
                              R"(onCode code {"name":"userInput","newCharacters":"c","numDeleted":0,)"
                              R"("oldText":"ab","phase":"editing","startPosition":2,"text":"abc"})",
                              R"(onCode code {"name":"userInput","newCharacters":"","numDeleted":1,)"
                              R"("oldText":"abc","phase":"editing","startPosition":0,"text":"bc"})",
                              R"(onCode code {"name":"userInput","newCharacters":"x","numDeleted":0,)"
                              R"("oldText":"bc","phase":"editing","startPosition":0,"text":"xbc"})",
                              "onCode code {" + n + R"(,"phase":"submitted","text":"xbc"})",
                              "onCode code {" + n + R"(,"phase":"ended","text":"xbc"})",  // Return ends it
                          }));
    EXPECT_EQ(code->getText(), "xbc");
    EXPECT_FALSE(code->control()->hasFocus());
    // Backspace in the focused field was an edit: the room is still there.
    EXPECT_EQ(room.g.primaryName(), "game/room2");
    code->setText("new code");  // from the script: no event
    EXPECT_EQ(code->getText(), "new code");
    EXPECT_EQ(room.calls.size(), 6u);
}

TEST(TextFieldElement, BackspaceEditsAFocusedFieldAndIsTheBackKeyOtherwise) {
    Room room({field("name", {{"width", 200}, {"height", 30}, {"text", "Sam"}})}, {});
    auto name = room.element<adventure::TextField>("name");
    ASSERT_TRUE(name);
    room.tapCentreOf(*name);
    pushKey(SDLK_BACKSPACE);
    room.g.frames(30);
    EXPECT_EQ(name->getText(), "Sa");
    EXPECT_EQ(room.g.primaryName(), "game/room2");
    EXPECT_TRUE(SDL_IsTextInputActive());
    // A tap beside the field takes its focus away; Backspace goes back again.
    room.tapAt({5, 5});
    room.g.rt().input().dropKeyboardFocus();
    pushKey(SDLK_BACKSPACE);
    room.g.frames(30);
    EXPECT_EQ(name->getText(), "Sa");
    EXPECT_EQ(room.g.primaryName(), "game/room1");
}

// The back key acts on its release. A field whose listener lets the focus go on an edit (a form
// that moves on once corrected) took Backspace's press; its release must not take the player back.
// Nor does Return, which ends a one-line field, reach the game on its release.
TEST(TextFieldElement, AKeyTheFieldTookStaysWithItThroughItsReleaseWhenTheFocusGoes) {
    Room room({field("answer", {{"y", -40}, {"text", "42"}, {"listener", "onAnswer"}}),
               field("name", {{"y", 40}, {"listener", "onName"}})},
              {"onName"}, [](RoomScript& s) {
                  s.setMethod("onAnswer", [](adventure::Element& e, const json& ev) {
                      if (ev["phase"] == "editing") e.services().runtime()->input().dropKeyboardFocus();
                  });
              });
    std::vector<std::string> gameKeys;
    room.g.rt().events().addListener("key", [&](const platform::Event& e) {
        return gameKeys.push_back(e.data["name"].get<std::string>() + ":" +
                                  e.data["phase"].get<std::string>()),
               false;
    });
    auto answer = room.element<adventure::TextField>("answer");
    auto name = room.element<adventure::TextField>("name");
    ASSERT_TRUE(answer && name);
    room.tapCentreOf(*answer);
    ASSERT_TRUE(answer->control()->hasFocus());
    pushKey(SDLK_BACKSPACE);  // down: the edit, whose listener drops the focus; then up
    room.g.frames(30);
    EXPECT_EQ(answer->getText(), "4");
    EXPECT_FALSE(answer->control()->hasFocus());
    EXPECT_EQ(room.g.primaryName(), "game/room2");
    EXPECT_TRUE(gameKeys.empty()) << gameKeys.front();

    room.tapCentreOf(*name);
    pushText("Sam");
    pushKey(SDLK_RETURN);
    room.g.frames(1);
    EXPECT_FALSE(name->control()->hasFocus());
    EXPECT_TRUE(gameKeys.empty()) << gameKeys.front();
    ASSERT_GE(room.calls.size(), 2u);
    EXPECT_NE(room.calls[room.calls.size() - 2].find(R"("phase":"submitted","text":"Sam")"),
              std::string::npos);
    EXPECT_NE(room.calls.back().find(R"("phase":"ended","text":"Sam")"), std::string::npos);
    // With no field focused, Backspace is the back key.
    pushKey(SDLK_BACKSPACE);
    room.g.frames(30);
    EXPECT_EQ(gameKeys, (std::vector<std::string>{"back:down", "back:up"}));
    EXPECT_EQ(room.g.primaryName(), "game/room1");
}

TEST(TextFieldElement, AFocusedFieldThatGoesWithItsRoomTakesTheTextInputWithIt) {
    Room room({field("code", {{"text", "1"}, {"listener", "onCode"}})}, {"onCode"});
    auto code = room.element<adventure::TextField>("code");
    ASSERT_TRUE(code);
    room.tapCentreOf(*code);
    ASSERT_TRUE(SDL_IsTextInputActive());
    room.g.game->changeScene("room3", 0.0);
    room.g.frames(5);
    EXPECT_EQ(room.g.primaryName(), "game/room3");
    EXPECT_TRUE(code->destroyed());
    EXPECT_FALSE(SDL_IsTextInputActive());
    EXPECT_EQ(room.g.rt().input().keyboardFocus(), nullptr);
    EXPECT_EQ(room.calls.size(), 1u) << "the script heard nothing of the control's going: "
                                     << room.calls.back();
}

TEST(TextFieldElement, OptionsOfTheRecordReachTheControl) {
    Room room(
        {field("pin", {{"x", 0},
                       {"y", -60},
                       {"isSecure", true},
                       {"inputType", "number"},
                       {"align", "center"},
                       {"font", "native.systemFontBold"},
                       {"fontSize", 20},
                       {"textColour", {1, 0, 0}}}),
         field("note", {{"type", "textBox"}, {"y", 60}, {"width", 200}, {"height", 80}, {"text", "read"}}),
         field("draft",
               {{"type", "textBox"}, {"y", 60}, {"x", -150}, {"isEditable", true}, {"listener", "onDraft"}}),
         field("deaf", {{"y", -100}, {"listener", "missing"}})},
        {"onDraft"});
    auto pin = room.element<adventure::TextField>("pin");
    ASSERT_TRUE(pin && pin->control());
    auto& c = *pin->control();
    EXPECT_TRUE(c.isSecure());
    EXPECT_EQ(c.inputType(), platform::widgets::InputType::Number);
    EXPECT_FALSE(c.isMultiline());
    EXPECT_TRUE(c.isEditable());
    room.tapCentreOf(*pin);
    pushText("4a2");
    room.g.frames(1);
    EXPECT_EQ(pin->getText(), "42");  // a number field keeps digits only
    EXPECT_EQ(c.shownText(), "\xE2\x80\xA2\xE2\x80\xA2");
    pushKey(SDLK_c, KMOD_LCTRL);  // a secret is not copied
    room.g.frames(1);
    EXPECT_NE(room.g.rt().clipboard().text(), "42");

    // A box is not editable unless its record says so.
    auto note = room.element<adventure::TextBox>("note");
    ASSERT_TRUE(note && note->control());
    EXPECT_EQ(note->getType(), "textBox");
    EXPECT_TRUE(note->control()->isMultiline());
    room.tapCentreOf(*note);
    EXPECT_FALSE(note->control()->hasFocus());
    auto draft = room.element<adventure::TextBox>("draft");
    ASSERT_TRUE(draft);
    room.tapCentreOf(*draft);
    ASSERT_TRUE(draft->control()->hasFocus());
    pushText("one");
    pushKey(SDLK_RETURN);  // a new line, not a submission
    pushText("two");
    room.g.frames(1);
    EXPECT_EQ(draft->getText(), "one\ntwo");
    for (const auto& call : room.calls) EXPECT_EQ(call.find("submitted"), std::string::npos) << call;
    EXPECT_EQ(room.calls.size(), 4u);  // began and three edits

    // A listener the script lacks gets no handler, even once the script has the method.
    auto deaf = room.element<adventure::TextField>("deaf");
    ASSERT_TRUE(deaf);
    room.g.game->getCurrentScene()->getScript()->setMethod(
        "missing", [&](adventure::Element&, const json&) { room.calls.push_back("missing"); });
    room.tapCentreOf(*deaf);
    pushText("z");
    room.g.frames(1);
    EXPECT_EQ(deaf->getText(), "z");
    EXPECT_EQ(std::count(room.calls.begin(), room.calls.end(), "missing"), 0);
}

TEST(WebViewElement, InvisibleUntilLoadedThenOpensThePageOnlyOnATap) {
    // The method is looked up at every event: one the script adds once its layout is built (in
    // onLoad) still hears the page load, after the view has become visible.
    std::vector<std::string> seen;
    Room room({{{"name", "news"},
                {"visual",
                 {{"type", "webView"},
                  {"width", 300},
                  {"height", 200},
                  {"listener", "onPage"},
                  {"url", "https://example.com/news?id=3"},
                  {"title", "News"}}}}},
              {}, [&](RoomScript& s) {
                  s.load = [&](RoomScript& r) {
                      r.setMethod("onPage", [&](adventure::Element& e, const json& ev) {
                          seen.push_back(ev.dump() + " alpha " + std::to_string(e.getVisual()->alpha()));
                      });
                  };
              });
    auto news = room.element<adventure::WebView>("news");
    ASSERT_TRUE(news && news->view());
    EXPECT_EQ(news->getType(), "webView");
    EXPECT_EQ(news->view()->title(), "News");
    room.g.frames(3);
    EXPECT_EQ(
        seen,
        (std::vector<std::string>{
            R"({"name":"urlRequest","type":"loaded","url":"https://example.com/news?id=3"} alpha 1.000000)"}));
    EXPECT_TRUE(room.opened().empty()) << "loading opens no browser";
    room.tapAt({(news->view()->buttonBounds().xMin + news->view()->buttonBounds().xMax) / 2,
                (news->view()->buttonBounds().yMin + news->view()->buttonBounds().yMax) / 2});
    EXPECT_EQ(room.opened(), (std::vector<std::string>{"https://example.com/news?id=3"}));
}

TEST(WebViewElement, OnlyHttpAndHttpsAddressesAreShownOrOpened) {
    struct Case {
        std::string url;
        bool shown;
    };
    for (const Case& c : std::vector<Case>{{"http://example.com/", true},
                                           {"HTTPS://example.com/a", true},
                                           {"file:///etc/passwd", false},
                                           {"javascript:alert(1)", false},
                                           {"ftp://example.com/x", false},
                                           {"example.com", false},
                                           {"https://example.com/a b", false}}) {
        testing::internal::CaptureStderr();
        Room room({{{"name", "page"},
                    {"visual", {{"type", "webView"}, {"width", 300}, {"height", 200}, {"url", c.url}}}}},
                  {});
        auto page = room.element<adventure::WebView>("page");
        ASSERT_TRUE(page) << c.url;
        room.g.frames(3);
        EXPECT_EQ(page->getVisual()->alpha(), c.shown ? 1 : 0) << c.url;
        page->view()->openInBrowser();
        std::string err = testing::internal::GetCapturedStderr();
        size_t refusals = 0;
        for (size_t at = err.find("web view: refused"); at != std::string::npos;
             at = err.find("web view: refused", at + 1))
            ++refusals;
        EXPECT_EQ(refusals, c.shown ? 0u : 1u) << c.url << "\n" << err;
        EXPECT_EQ(err.find("/etc/passwd"), std::string::npos) << "the address stays out of the log";
        EXPECT_EQ(room.opened(), c.shown ? std::vector<std::string>{c.url} : std::vector<std::string>{})
            << c.url;
    }
}

}  // namespace
