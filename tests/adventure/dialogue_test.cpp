// Conversation blocks played through the HUD of a running game on the virtual clock: their lines,
// answers, picks, counts and persistence, skipping, and how a block ends.
#include <gtest/gtest.h>

#include <cmath>

#include "adventure/hud.h"
#include "adventure/managers/dialogue/core.h"
#include "adventure/scene.h"
#include "platform/image/pixel_format.h"
#include "scene_game_support.h"

using adventure::Callbacks;
using adventure::Dialogue;
using adventure::Hud;
using nlohmann::json;
using scenetest::GameScenes;

namespace {

const json kBlocks = {
    {"three",
     {{"face", "npc.png"},
      {"question", {"Line_1", "Line_2", "Line_3"}},
      {"answers", {"Answer_A", "Answer_B"}}}},
    {"single", {{"question", "Question"}, {"answers", json{"Answer_A", {"Pick_1", "Pick_2", "Pick_3"}}}}},
    {"random", {{"face", "npc.png"}, {"questions", {"Random_1", "Random_2"}}, {"answers", {"Answer_A"}}}},
    {"mute", json::object()},
    {"linesOnly", {{"question", {"Line_1", "Line_2"}}}},
    {"questionOnly", {{"question", "Question"}, {"answers", json::array()}}},
};

int framesFor(double ms) { return static_cast<int>(std::ceil(ms * 60 / 1000 - 1e-9)); }

struct Talk {
    std::string block;
    int answer;
    bool operator==(const Talk&) const = default;
};

struct DialogueGame : GameScenes {
    std::vector<Talk> replies;

    explicit DialogueGame(double textSpeed = 2)
        : GameScenes(json{{"hud", {{"textAdditionalTime", 0}}}},
                     {{"game/content/data/dialogues.dat", kBlocks},
                      {"adventure/scenes/hud/scene.layout", json::array()}}) {
        // The face's file, as the display finds it: a texture registered under its path.
        std::vector<uint8_t> pixels(8 * 8 * 4, 180);
        rt().display().newTexture("game/content/images/faces/npc.png", platform::PixelFormat::Rgba, 8, 8,
                                  pixels);
        enter("room1");
        game->createHud();
        hud().show();
        frames(5);
        hud().setTextSpeed(textSpeed);
    }
    Hud& hud() { return *game->getHud(); }
    Dialogue& dialogue() { return *game->getManager<Dialogue>("dialogue"); }
    void start(const std::string& id) {
        Callbacks::Dialogue_StartConversationBlock(id, [this](const std::string& b, int a) {
            replies.push_back({b, a});
        });
    }
    std::string line() { return hud().hasActiveMessage() ? hud().messageSource().value_or("") : ""; }
    bool blocked() { return game->layers().blocker() != nullptr; }
    json active() { return Callbacks::Game_GetFlag("dialogue-conversationActive"); }
    // Frames until `done` holds, at most `limit`; -1 when it never does.
    int framesUntil(const std::function<bool()>& done, int limit = 3000) {
        for (int n = 1; n <= limit; ++n) {
            frames(1);
            if (done()) return n;
        }
        return -1;
    }
    // Skips to the end of the lines and lets the answers come.
    void toAnswers() {
        for (int i = 0; i < 4 && hud().answerRows().empty(); ++i) Callbacks::Dialogue_SkipCurrentSentence();
        framesUntil([&] { return !hud().answerRows().empty(); }, framesFor(600));
    }
    void choose(size_t row) {
        platform::Rect r = hud().answerRows().at(row - 1)->contentBounds();
        rt().input().touch("began", 0, r.xMin + 5, (r.yMin + r.yMax) / 2);
        rt().input().touch("ended", 0, r.xMin + 5, (r.yMin + r.yMax) / 2);
    }
};

TEST(Dialogue, LinesComeAtTheBlocksPaceScaledByTheTextSpeedAndTheLastStaysUntilThePick) {
    struct Case {
        double speed;
        double every;  // ms between lines
    };
    for (Case c : {Case{2, 5000}, Case{0.5, 1250}}) {
        DialogueGame g(c.speed);
        g.start("three");
        EXPECT_EQ(g.line(), "Line_1") << c.speed;
        EXPECT_TRUE(g.blocked());
        EXPECT_EQ(g.active(), true);
        int second = g.framesUntil([&] { return g.line() == "Line_2"; });
        EXPECT_NEAR(second, framesFor(c.every), 1) << c.speed;
        int third = g.framesUntil([&] { return g.line() == "Line_3"; });
        EXPECT_NEAR(third, framesFor(c.every), 1) << c.speed;
        int answers = g.framesUntil([&] { return !g.hud().answerRows().empty(); });
        EXPECT_NEAR(answers, framesFor(c.every + 500), 1) << c.speed;
        // Each step starts on the frame the one before ended, so the whole drifts by a frame a step.
        EXPECT_NEAR(second + third + answers, framesFor(3 * c.every + 500), 3) << c.speed;
        g.frames(framesFor(1000));
        EXPECT_EQ(g.line(), "Line_3") << "the last line waits for the pick";
        EXPECT_EQ(g.hud().answerRows().size(), 2u);
        EXPECT_TRUE(g.blocked());
        EXPECT_TRUE(g.replies.empty());
    }
}

TEST(Dialogue, SkippingShowsTheNextLineAtOnceAndTouchingALineOnlyRemovesIt) {
    DialogueGame g(2);
    g.start("three");
    g.frames(10);
    Callbacks::Dialogue_SkipCurrentSentence();
    EXPECT_EQ(g.line(), "Line_2");
    EXPECT_NEAR(g.framesUntil([&] { return g.line() == "Line_3"; }), framesFor(5000), 1)
        << "the line's time starts afresh from the skip";

    // A touch on the bar takes the line away; the conversation goes on at its own pace.
    g.hud().setTextSpeed(0.5);
    g.start("three");
    platform::Rect b = g.hud().messageBar()->contentBounds();
    g.rt().input().touch("began", 0, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    g.rt().input().touch("ended", 0, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    g.frames(2);
    EXPECT_FALSE(g.hud().hasActiveMessage());
    EXPECT_EQ(g.active(), false);
    EXPECT_NEAR(2 + g.framesUntil([&] { return g.line() == "Line_2"; }), framesFor(1250), 1);

    // After the last line a skip waits the half second for the answers again.
    Callbacks::Dialogue_SkipCurrentSentence();
    EXPECT_EQ(g.line(), "Line_3");
    g.frames(framesFor(1000));
    Callbacks::Dialogue_SkipCurrentSentence();
    g.frames(framesFor(300));
    Callbacks::Dialogue_SkipCurrentSentence();
    EXPECT_NEAR(g.framesUntil([&] { return !g.hud().answerRows().empty(); }), framesFor(500), 1);

    // A block of one question goes straight to the wait for its answers.
    g.start("single");
    g.frames(framesFor(300));
    Callbacks::Dialogue_SkipCurrentSentence();
    EXPECT_TRUE(g.hud().answerRows().empty());
    EXPECT_NEAR(g.framesUntil([&] { return !g.hud().answerRows().empty(); }), framesFor(500), 1);
}

TEST(Dialogue, APickEndsTheBlockCountsItAndHandsTheAnswerToTheReply) {
    DialogueGame g;
    EXPECT_EQ(Callbacks::Dialogue_HasConversationBeenSeen("three"), false);
    EXPECT_EQ(Callbacks::Dialogue_GetConversationSeenCount("three"), 0);
    for (const char* unknown : {"nowhere", ""}) {
        EXPECT_EQ(Callbacks::Dialogue_HasConversationBeenSeen(unknown), json()) << unknown;
        EXPECT_EQ(Callbacks::Dialogue_GetConversationSeenCount(unknown), json()) << unknown;
    }

    g.start("three");
    EXPECT_EQ(g.dialogue().blocks()["three"]["id"], "three");
    g.toAnswers();
    g.choose(2);
    EXPECT_EQ(g.replies, (std::vector<Talk>{{"three", 2}}));
    EXPECT_TRUE(g.hud().answerRows().empty());
    EXPECT_FALSE(g.hud().hasActiveMessage());
    EXPECT_FALSE(g.blocked());
    EXPECT_EQ(g.active(), false);
    EXPECT_EQ(Callbacks::Dialogue_HasConversationBeenSeen("three"), true);
    EXPECT_EQ(Callbacks::Dialogue_GetConversationSeenCount("three"), 1);
    EXPECT_EQ(Callbacks::Dialogue_GetConversationSeenCount("single"), 0);
    // The block is over: a skip has nothing to show again.
    Callbacks::Dialogue_SkipCurrentSentence();
    g.frames(framesFor(1000));
    EXPECT_TRUE(g.hud().answerRows().empty());
    EXPECT_FALSE(g.hud().hasActiveMessage());

    // The reply may start the next block at once; a reply-less block is counted all the same.
    Callbacks::Dialogue_StartConversationBlock("single", [&](const std::string& block, int answer) {
        g.replies.push_back({block, answer});
        Callbacks::Dialogue_StartConversationBlock("single");
    });
    g.toAnswers();
    g.choose(1);
    EXPECT_EQ(g.line(), "Question");
    EXPECT_TRUE(g.blocked());
    g.toAnswers();
    g.choose(1);
    EXPECT_EQ(g.replies, (std::vector<Talk>{{"three", 2}, {"single", 1}}));
    EXPECT_EQ(Callbacks::Dialogue_GetConversationSeenCount("single"), 2);

    // Saved into the slot's flag, read back on a load, emptied by a reset.
    g.game->save(true);
    EXPECT_EQ(Callbacks::Game_GetFlag("dialogue-viewedConversations"), json({{"three", 1}, {"single", 2}}));
    g.start("three");
    g.toAnswers();
    g.choose(1);
    EXPECT_EQ(Callbacks::Dialogue_GetConversationSeenCount("three"), 2);
    g.game->load(g.game->currentSlotIndex());
    EXPECT_EQ(Callbacks::Dialogue_GetConversationSeenCount("three"), 1);
    g.game->reset();
    for (const char* id : {"three", "single", "random"}) {
        EXPECT_EQ(Callbacks::Dialogue_HasConversationBeenSeen(id), false) << id;
        EXPECT_EQ(Callbacks::Dialogue_GetConversationSeenCount(id), 0) << id;
    }
}

TEST(Dialogue, AnAnswerThatIsAListShowsOneOfItsMembersAndReportsItsPosition) {
    DialogueGame g;
    g.start("single");
    EXPECT_EQ(g.line(), "Question");
    EXPECT_EQ(g.active(), false) << "a block of one question leaves the HUD's buttons to their rules";
    EXPECT_TRUE(g.blocked());
    EXPECT_NEAR(g.framesUntil([&] { return !g.hud().answerRows().empty(); }), framesFor(500), 1);
    ASSERT_EQ(g.hud().answerRows().size(), 2u);
    std::string row = g.hud().answerRows()[1]->text();
    EXPECT_TRUE(row == "* Pick_1" || row == "* Pick_2" || row == "* Pick_3") << row;
    g.choose(2);
    EXPECT_EQ(g.replies, (std::vector<Talk>{{"single", 2}}));
}

TEST(Dialogue, EveryLineOfABlockWithAFaceShowsTheFace) {
    DialogueGame g;
    g.start("three");
    platform::ObjectPtr previous;
    for (const char* expected : {"Line_1", "Line_2", "Line_3"}) {
        ASSERT_EQ(g.line(), expected);
        auto face = g.hud().messageIcon();
        ASSERT_TRUE(face) << expected;
        EXPECT_EQ(face->width(), 55.f);
        EXPECT_EQ(face->height(), 55.f);
        EXPECT_NE(face, previous) << "each bar has its own picture";
        if (previous) {
            EXPECT_TRUE(previous->removed()) << "the last line's face went with it";
        }
        previous = face;
        Callbacks::Dialogue_SkipCurrentSentence();
    }
    g.start("random");
    EXPECT_TRUE(g.line() == "Random_1" || g.line() == "Random_2") << g.line();
    EXPECT_TRUE(g.hud().messageIcon());
    g.start("single");
    EXPECT_FALSE(g.hud().messageIcon()) << "a block without a face shows none";
}

// Starting a block ends the one before: none of its pending steps, whoever started them, may play
// into the new block, and nothing of it stays on screen.
TEST(Dialogue, StartingABlockCancelsThePendingStepsOfTheOneBefore) {
    DialogueGame g(0.5);
    g.start("three");
    g.frames(framesFor(500));
    g.start("single");  // three's next line was due 750 ms from now
    g.frames(framesFor(600));
    ASSERT_EQ(g.hud().answerRows().size(), 2u);
    auto row = g.hud().answerRows()[0];
    g.frames(framesFor(1000));
    EXPECT_EQ(g.line(), "Question");
    ASSERT_EQ(g.hud().answerRows().size(), 2u);
    EXPECT_EQ(g.hud().answerRows()[0].get(), row.get())
        << "the earlier block's line timer opened this one's answers again";

    g.start("single");
    g.frames(framesFor(200));
    g.start("three");  // single's answers were due 300 ms from now
    EXPECT_TRUE(g.hud().answerRows().empty()) << "the earlier block's panel stays no more";
    g.frames(framesFor(1000));
    EXPECT_TRUE(g.hud().answerRows().empty()) << "the earlier block's answers opened in this one";
    EXPECT_EQ(g.line(), "Line_1");

    // Timers under those keys started by anyone else go too.
    int fired = 0;
    Callbacks::Scene_NewTimer(
        100, [&] { ++fired; }, 1, "nextMessage");
    Callbacks::Scene_NewTimer(
        100, [&] { ++fired; }, 1, "showOptions");
    g.start("single");
    g.frames(framesFor(300));
    EXPECT_EQ(fired, 0);

    // An unknown id plays nothing and leaves nothing of the block that ran.
    g.start("nowhere");
    EXPECT_FALSE(g.hud().hasActiveMessage());
    EXPECT_TRUE(g.hud().answerRows().empty());
    EXPECT_FALSE(g.blocked());
    EXPECT_EQ(g.dialogue().currentBlockId(), std::nullopt);
    g.start("mute");  // a block that says nothing blocks nothing either
    EXPECT_FALSE(g.blocked());
    EXPECT_FALSE(g.hud().hasActiveMessage());
    EXPECT_TRUE(g.replies.empty());
}

// Without answers a block ends after its last line's time instead of keeping an empty panel, its
// line and the blocker up until the player leaves the room. No answer was chosen, so nothing is
// counted and the reply is not called.
TEST(Dialogue, ABlockWithoutAnswersEndsAfterItsLastLine) {
    struct Case {
        const char* block;
        double endsAfter;  // ms at text speed 0.5
    };
    for (Case c : {Case{"linesOnly", 2500}, Case{"questionOnly", 1250}}) {
        DialogueGame g(0.5);
        g.start(c.block);
        EXPECT_TRUE(g.blocked()) << c.block;
        int n = g.framesUntil([&] { return !g.hud().hasActiveMessage(); });
        EXPECT_NEAR(n, framesFor(c.endsAfter), 2) << c.block;
        EXPECT_FALSE(g.blocked()) << c.block;
        EXPECT_EQ(g.active(), false) << c.block;
        g.frames(framesFor(1000));
        EXPECT_TRUE(g.hud().answerRows().empty()) << c.block;
        EXPECT_TRUE(g.replies.empty()) << c.block;
        EXPECT_EQ(Callbacks::Dialogue_GetConversationSeenCount(c.block), 0) << c.block;
        EXPECT_EQ(g.dialogue().currentBlockId(), std::nullopt) << c.block;
        Callbacks::Dialogue_SkipCurrentSentence();
        EXPECT_FALSE(g.hud().hasActiveMessage()) << c.block;
    }
}

TEST(Dialogue, ASceneChangeEndsItWithoutAReplyOrACountButAnOverlayDoesNot) {
    DialogueGame g(0.5);
    g.start("three");
    // An overlay's load takes the line away; the room's timers go on.
    g.game->loadOverlayScene("popup");
    g.frames(2);
    EXPECT_FALSE(g.hud().hasActiveMessage());
    EXPECT_NE(g.framesUntil([&] { return g.line() == "Line_2"; }, framesFor(1500)), -1);
    g.game->closeOverlayScene("popup");

    g.frames(framesFor(500));
    g.game->changeScene("room2", 0.0);
    g.frames(framesFor(5000));
    EXPECT_FALSE(g.hud().hasActiveMessage());
    EXPECT_TRUE(g.hud().answerRows().empty());
    EXPECT_FALSE(g.blocked());
    // The next room hears nothing of it, even from a skip.
    Callbacks::Dialogue_SkipCurrentSentence();
    g.frames(framesFor(1000));
    EXPECT_FALSE(g.hud().hasActiveMessage());
    EXPECT_TRUE(g.hud().answerRows().empty());
    EXPECT_TRUE(g.replies.empty());
    EXPECT_EQ(Callbacks::Dialogue_GetConversationSeenCount("three"), 0);
}

}  // namespace
