// Polaroids of stored photographs in a running headless game: how one is built and placed, its
// drop-down menus, drawing notes and the notes files, maximising, and the popped-out copy.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "adventure/scenes/photoDeck/polaroid.h"
#include "adventure/utils.h"
#include "platform/system/time_format.h"
#include "scene_game_support.h"

using adventure::Callbacks;
using adventure::DropdownMenu;
using adventure::DropdownMenuParams;
using adventure::Polaroid;
using adventure::PolaroidParams;
using nlohmann::json;
using scenetest::GameScenes;
namespace fs = std::filesystem;

namespace {

const char* const kButtons[] = {"delete", "edit", "popout", "clear", "export",  "focus",    "resize",
                                "rotate", "move", "locked", "close", "palette", "brushSize"};

// A plain square picture, written by the test itself.
void writePicture(const fs::path& file, uint8_t r, uint8_t g, uint8_t b, int side = 8) {
    fs::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
}

// A deck that only counts what its polaroids ask of it.
struct CountingDeck : adventure::PolaroidDeck {
    int enabled = 0, disabled = 0;
    void enable() override { ++enabled; }
    void disable() override { ++disabled; }
    float stripX() const override { return 0; }
};

struct PolaroidGame : GameScenes {
    std::shared_ptr<CountingDeck> deck = std::make_shared<CountingDeck>();
    std::vector<std::string> calls;  // the deck callbacks, in order
    std::string photo;               // the stored photograph's file name

    // `deckConfig`: the "photoDeck" section; `withButtons` writes the layout folder's pictures.
    explicit PolaroidGame(json deckConfig = {{"layout", "deckTest"}}, bool withButtons = true)
        : GameScenes(json{{"photoDeck", deckConfig}}) {
        if (withButtons)
            for (const char* b : kButtons)
                writePicture(layoutDir() / (std::string("button-") + b + "-default.png"), 200, 200, 200);
        game->load(1);
        enter("room1");
        Callbacks::PhotoAlbum_TakePhoto(true, true);
        frames(2);
        photo = Callbacks::PhotoAlbum_GetPhotos()["full"][0].get<std::string>();
        Callbacks::Hud_Hide();
    }
    fs::path layoutDir() { return engine.resources / "game/content/layouts/deckTest"; }
    fs::path docs(const std::string& relative) { return engine.documents / relative; }
    float W() { return rt().display().content().contentWidth(); }
    float H() { return rt().display().content().contentHeight(); }

    PolaroidParams params() {
        const json listing = Callbacks::PhotoAlbum_GetPhotos();
        PolaroidParams p;
        p.deck = deck;
        p.path = listing["fullPath"];
        p.filename = photo;
        p.thumbnailPath = listing["thumbnailsPath"].get<std::string>() + photo;
        for (const auto& n : listing["notes"]) p.notePaths->push_back(n);
        p.notesPath = listing["notesPath"];
        p.onMaximise = [this](Polaroid&) { calls.push_back("maximise"); };
        p.onMinimise = [this](int i) { calls.push_back("minimise " + std::to_string(i)); };
        p.onNotesClear = [this](Polaroid&) { calls.push_back("notesClear"); };
        p.onPopout = [this](int i, std::optional<double>, std::optional<float>, std::optional<float>) {
            calls.push_back("popout " + std::to_string(i));
        };
        return p;
    }
    // Built into the room and placed in the middle, as the deck's primary polaroid.
    std::shared_ptr<Polaroid> build(PolaroidParams p) {
        auto polaroid = Polaroid::create(std::move(p));
        Callbacks::Scene_GetVisual()->insert(polaroid->getVisual());
        polaroid->setPosition(rt().display().content().centerX(), polaroid->getVisual()->y());
        polaroid->adjustForPosition();
        polaroid->setAsPrimary(true);
        return polaroid;
    }
    std::shared_ptr<Polaroid> build() { return build(params()); }

    platform::Point centreOf(const platform::ObjectPtr& o) {
        const platform::Rect b = o->contentBounds();
        return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    }
    void press(const platform::ObjectPtr& o) {
        const auto c = centreOf(o);
        rt().input().touch("began", 0, c.x, c.y);
        frames(1);
        rt().input().touch("ended", 0, c.x, c.y);
        frames(1);
    }
    // A stroke through the points, one frame a point.
    void stroke(std::vector<platform::Point> points) {
        for (size_t i = 0; i < points.size(); ++i) {
            rt().input().touch(i == 0 ? "began" : "moved", 0, points[i].x, points[i].y);
            frames(1);
        }
        rt().input().touch("ended", 0, points.back().x, points.back().y);
        frames(1);
    }
    // Content coordinates of a point of the photo, (0, 0) its top left and (1, 1) its bottom right.
    platform::Point onPhoto(const Polaroid& p, float u, float v) {
        const platform::Rect r = p.photoRect();
        return p.getVisual()->localToContent(r.xMin + u * r.width(), r.yMin + v * r.height());
    }
    std::vector<std::string> notesFiles() {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(docs("photos/1/notes")))
            out.push_back(e.path().filename());
        std::sort(out.begin(), out.end());
        return out;
    }
    void maximise(Polaroid& p) {
        press(p.button("edit"));
        frames(20);
    }
};

}  // namespace

// The figures of scale and darkness by distance from the middle, with the default range.
TEST(PolaroidPlacement, ScaleAndDarknessByDistance) {
    struct Case {
        double d, scale, darkness;
    } cases[] = {{0, 0.6, 0},         {100, 0.5405, 0.14875},  {300, 0.4214, 0.4465},
                 {1008, 0.0001, 0.7}, {-100, 0.5405, 0.14875}, {5000, 0.0001, 0.7}};
    for (const auto& c : cases) {
        const auto p = Polaroid::placementAt(c.d, 480, 7, 0.2, 0.7);
        EXPECT_NEAR(p.scale, c.scale, 1e-9) << c.d;
        EXPECT_NEAR(p.darkness, c.darkness, 1e-9) << c.d;
    }
}

TEST(PolaroidNotesNames, TheNewestLayerOfThePhoto) {
    const std::vector<std::string> names = {"100-105.png", "100-120.png",  "200-300.png",
                                            "100-119.png", "1000-999.png", "100-130.png.part77"};
    EXPECT_EQ(Polaroid::currentNotesName(names, "100-100.jpg"), "100-120.png");
    EXPECT_EQ(Polaroid::currentNotesName(names, "200-200.jpg"), "200-300.png");
    EXPECT_EQ(Polaroid::currentNotesName(names, "300-300.jpg"), std::nullopt);
    // A temporary left by a write that never finished is no layer.
    EXPECT_EQ(Polaroid::currentNotesName({"100-130.png.part77"}, "100-100.jpg"), std::nullopt);
}

// Layers, caption, time stamp and buttons of a polaroid at the middle of the deck.
TEST(PolaroidBuilding, LayersCaptionAndButtons) {
    PolaroidGame g;
    const std::string t = g.photo.substr(0, 10);
    auto p = g.build();
    const float W = g.W(), H = g.H();
    EXPECT_FLOAT_EQ(*p->getScale(), 0.6f);
    EXPECT_FLOAT_EQ(p->darkness()->alpha(), 0.f);
    EXPECT_NEAR(p->back()->width(), 1.02f * W, 1e-3);
    EXPECT_NEAR(p->back()->height(), 1.35f * H, 1e-3);
    EXPECT_FLOAT_EQ(p->back()->alpha(), 1.f);  // no frame image: the white back shows
    EXPECT_EQ(p->backImage(), nullptr);
    ASSERT_NE(p->photoImage(), nullptr);
    EXPECT_NEAR(p->photoImage()->y(), -0.115f * H, 1e-3);
    EXPECT_FLOAT_EQ(p->photoImage()->xScale(), 0.9f);
    EXPECT_EQ(p->notesImage(), nullptr);
    // The room's display name when no status text was given.
    EXPECT_EQ(p->caption()->text(), adventure::Utils::text(Callbacks::Scene_GetSceneVerboseName("room1")));
    EXPECT_NEAR(p->caption()->y(), p->photoRect().yMax, 1e-3);
    EXPECT_EQ(p->timeStamp()->text(), platform::formatTime("%X %x", std::stoll(t)));
    EXPECT_NEAR(p->getVisual()->y(), H / 2, 1e-3);

    auto shown = [&](const char* id) { return p->button(id) && p->button(id)->isVisible(); };
    for (const char* id : {"delete", "edit", "popout", "export"}) EXPECT_TRUE(shown(id)) << id;
    for (const char* id :
         {"clear", "focus", "resize", "rotate", "move", "locked", "close", "headerClear", "palette", "brush"})
        EXPECT_FALSE(shown(id)) << id;
    p->setAsPrimary(false);
    for (const char* id : {"delete", "edit", "popout", "export"}) EXPECT_FALSE(shown(id)) << id;
    // Footer buttons on one row near the bottom of the back.
    EXPECT_NEAR(p->button("edit")->y(), 0.675f * H - 38.4f / 2 - 30, 1e-3);
    EXPECT_NEAR(p->button("delete")->x() - p->button("edit")->x(), 1.5f * 38.4f, 1e-3);
    p->destroy();
    EXPECT_EQ(p->getVisual(), nullptr);
    EXPECT_EQ(p->getScale(), std::nullopt);
    EXPECT_EQ(g.deck->enabled, 0);  // it never asked for a popup, so it never held the deck's input
}

// Delete and lock hand their press to the deck, which opens the popup. Only the polaroid that asked
// closes it when destroyed; one that the strip drops meanwhile leaves the player's popup open.
TEST(PolaroidBuilding, PopupsBelongToTheirPolaroid) {
    PolaroidGame g;
    auto params = g.params();
    std::vector<std::string> pressed;
    params.onLockedPress = [&](Polaroid& p) {
        pressed.push_back("locked " + std::to_string(p.getIndex()));
        g.deck->disable();
        g.game->loadOverlayScene("photoLockedPopup", 0.0, "game/content/layouts/game/popup");
    };
    params.isLocked = true;
    auto asker = g.build(params);
    auto other = Polaroid::create(g.params());
    g.press(asker->button("locked"));
    g.frames(2);
    EXPECT_EQ(pressed, std::vector<std::string>{"locked 1"});
    EXPECT_EQ(asker->awaitedPopup(), "photoLockedPopup");
    ASSERT_TRUE(Callbacks::Game_IsOverlaySceneLoaded("photoLockedPopup"));
    other->destroy();
    g.frames(2);
    EXPECT_TRUE(Callbacks::Game_IsOverlaySceneLoaded("photoLockedPopup"));
    EXPECT_EQ(g.deck->enabled, 0);
    asker->destroy();
    g.frames(30);
    EXPECT_FALSE(Callbacks::Game_IsOverlaySceneLoaded("photoLockedPopup"));
    EXPECT_EQ(g.deck->enabled, 1);
}

// A photo whose file has gone (another viewer deleted it) still builds a polaroid, without a picture.
TEST(PolaroidBuilding, APhotoThatIsGone) {
    PolaroidGame g;
    fs::remove(g.docs("photos/1/full/" + g.photo));
    auto p = g.build();
    EXPECT_EQ(p->photoImage(), nullptr);
    EXPECT_NE(p->back(), nullptr);
    EXPECT_TRUE(p->button("edit")->isVisible());
}

// A status text, even an empty one, stands in for the room's name; switched off, the caption hides.
TEST(PolaroidBuilding, CaptionFromTheStatusText) {
    PolaroidGame g;
    const std::string t = g.photo.substr(0, 10);
    g.game->setFlag("photoStatus-" + t, "");
    auto empty = g.build();
    EXPECT_EQ(empty->caption()->text(), "");
    empty->destroy();
    g.game->setFlag("photoStatus-" + t, "By the door");
    Callbacks::PhotoAlbum_DisableDisplayStatusText();
    auto said = g.build();
    EXPECT_EQ(said->caption()->text(), "By the door");
    EXPECT_FALSE(said->caption()->isVisible());
    EXPECT_TRUE(said->timeStamp()->isVisible());
}

// A locked photo offers the lock in place of "delete"; without a lock picture it offers neither.
TEST(PolaroidBuilding, LockedPhotos) {
    PolaroidGame g;
    auto params = g.params();
    params.isLocked = true;
    auto p = g.build(params);
    EXPECT_TRUE(p->button("locked")->isVisible());
    EXPECT_FALSE(p->button("delete")->isVisible());
    p->destroy();
    fs::remove(g.layoutDir() / "button-locked-default.png");
    auto bare = g.build(params);
    EXPECT_EQ(bare->button("locked"), nullptr);
    EXPECT_FALSE(bare->button("delete")->isVisible());
}

// The frame image's number is chosen once and kept in "polaroidIndexes.dat"; a corrupt file counts
// as empty, and a number without its image leaves the white back.
TEST(PolaroidBuilding, FrameImagesRemembered) {
    PolaroidGame g({{"layout", "deckTest"}, {"polaroidBackCount", 3}});
    for (int i = 1; i <= 3; ++i)
        writePicture(g.layoutDir() / "polaroidBack" / (std::to_string(i) + ".png"), 9, 9, 9);
    const fs::path file = g.docs("photos/1/polaroidIndexes.dat");
    testsupport::writeText(file, "{\"other.jpg\": 2, broken");
    auto first = g.build();
    const json written = json::parse(std::ifstream(file));
    ASSERT_TRUE(written.contains(g.photo));
    const int index = written[g.photo];
    EXPECT_GE(index, 1);
    EXPECT_LE(index, 3);
    EXPECT_NE(first->backImage(), nullptr);
    EXPECT_FLOAT_EQ(first->back()->alpha(), 0.01f);
    first->destroy();
    auto again = g.build();
    EXPECT_EQ(again->getPolaroidIndex(), index);
    EXPECT_EQ(json::parse(std::ifstream(file))[g.photo], index);
    again->destroy();
    // The deck hands over a recorded number whose image is gone.
    auto params = g.params();
    params.polaroidIndex = 7;
    auto missing = g.build(params);
    EXPECT_EQ(missing->backImage(), nullptr);
    EXPECT_FLOAT_EQ(missing->back()->alpha(), 1.f);
}

// A menu's rows answer only once it has unfolded; a press that leaves its row, or is cancelled,
// still chooses it; a second menu opening stops the first part-way.
TEST(PolaroidMenu, RowsAndAnswers) {
    PolaroidGame g;
    std::vector<int> chosen;
    auto make = [&](float x) {
        DropdownMenuParams p;
        p.parent = Callbacks::Scene_GetVisual().get();
        p.x = x, p.y = 100, p.width = 60, p.height = 40, p.alpha = 0.2f;
        for (int i = 0; i < 3; ++i) p.items.push_back(std::make_shared<platform::CircleObject>(5));
        p.onPress = [&chosen](int row) { chosen.push_back(row); };
        return std::make_unique<DropdownMenu>(std::move(p));
    };
    auto menu = make(200);
    ASSERT_EQ(menu->rows().size(), 3u);
    EXPECT_FLOAT_EQ(menu->visual()->yScale(), 0.01f);
    EXPECT_FALSE(menu->isOpen());
    menu->open();
    EXPECT_TRUE(menu->isOpen());
    g.frames(2);
    g.press(menu->rows()[1]);  // still unfolding
    EXPECT_TRUE(chosen.empty());
    g.frames(6);
    EXPECT_FLOAT_EQ(menu->visual()->yScale(), 1.f);
    g.press(menu->rows()[1]);
    EXPECT_EQ(chosen, std::vector<int>{2});
    // Begun on the third row, ended far away.
    const auto c = g.centreOf(menu->rows()[2]);
    g.rt().input().touch("began", 0, c.x, c.y);
    g.frames(1);
    g.rt().input().touch("moved", 0, 800, 600);
    g.rt().input().touch("ended", 0, 800, 600);
    g.frames(1);
    EXPECT_EQ(chosen, (std::vector<int>{2, 3}));
    // Cancelled on the first.
    const auto top = g.centreOf(menu->rows()[0]);
    g.rt().input().touch("began", 0, top.x, top.y);
    g.frames(1);
    g.rt().input().cancelTouches();
    g.frames(1);
    EXPECT_EQ(chosen, (std::vector<int>{2, 3, 1}));
    EXPECT_FLOAT_EQ(menu->rows()[0]->alpha(), 0.2f);

    menu->close();
    EXPECT_FALSE(menu->isOpen());
    g.press(menu->rows()[0]);  // folding: no answer at once
    EXPECT_EQ(chosen.size(), 3u);
    g.frames(8);
    chosen.clear();
    auto other = make(600);
    menu->open();
    g.frames(2);
    other->open();
    g.frames(10);
    EXPECT_TRUE(menu->isOpen());
    EXPECT_LT(menu->visual()->yScale(), 1.f);
    EXPECT_FALSE(menu->rowsListening());
    EXPECT_TRUE(other->rowsListening());
    menu->destroy();
    EXPECT_EQ(menu->visual(), nullptr);
    other->destroy();
}

// Maximising centres the photo at 1.01 and shows the header; minimising saves the strokes as a
// new notes layer and returns to the scale and place it had.
TEST(PolaroidNotes, MaximiseDrawMinimise) {
    PolaroidGame g;
    g.game->setFlag("photoDeck-brushScale", 6);  // a broad brush, easy to find in the picture
    auto p = g.build();
    const float x = *p->getPosition(), y = p->getVisual()->y();
    g.maximise(*p);
    EXPECT_TRUE(p->isMaximised());
    EXPECT_FALSE(p->isScaling());
    EXPECT_FLOAT_EQ(*p->getScale(), 1.01f);
    EXPECT_NEAR(*p->getPosition(), g.W() / 2 + 0.001f * g.W() / 2, 1e-3);
    EXPECT_NEAR(p->getVisual()->y(), g.H() / 2 + 0.23f * g.H() / 2, 1e-3);
    EXPECT_TRUE(p->button("close")->isVisible());
    EXPECT_TRUE(p->button("brush")->isVisible());
    EXPECT_EQ(g.calls, std::vector<std::string>{"maximise"});

    // Begun outside the photo (on the white band under it): nothing until the touch is inside,
    // and the first segment inside starts at the last point outside.
    g.stroke({g.onPhoto(*p, 0.5f, 1.04f), g.onPhoto(*p, 0.5f, 1.02f), g.onPhoto(*p, 0.5f, 0.9f),
              g.onPhoto(*p, 0.6f, 0.8f)});
    EXPECT_EQ(p->unsavedStrokes(), 4u);  // two dots and two lines
    EXPECT_TRUE(g.notesFiles().empty());

    g.press(p->button("close"));
    // Strokes while it shrinks back would be lost with the saved layer already written.
    g.stroke({g.onPhoto(*p, 0.2f, 0.2f), g.onPhoto(*p, 0.3f, 0.3f)});
    EXPECT_EQ(p->unsavedStrokes(), 4u);
    g.frames(20);
    EXPECT_FALSE(p->isMaximised());
    EXPECT_NEAR(*p->getScale(), 0.6f, 1e-5);
    EXPECT_NEAR(*p->getPosition(), x, 1e-3);
    EXPECT_NEAR(p->getVisual()->y(), y, 1e-3);
    EXPECT_EQ(g.calls.back(), "minimise 1");
    const auto files = g.notesFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].substr(0, 11), g.photo.substr(0, 11));
    EXPECT_EQ(*p->params().notePaths, files);

    // The layer covers the photo alone, and shows the stroke where it was drawn: the saved picture
    // is stretched over the photo when shown again.
    SDL_Surface* s = IMG_Load((g.docs("photos/1/notes") / files[0]).c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_NEAR(static_cast<double>(s->w) / s->h, static_cast<double>(g.W()) / g.H(), 0.01);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    auto alphaAt = [&](float u, float v) {
        const int px = static_cast<int>(u * (rgba->w - 1)), py = static_cast<int>(v * (rgba->h - 1));
        return static_cast<const uint8_t*>(rgba->pixels)[py * rgba->pitch + px * 4 + 3];
    };
    EXPECT_GT(alphaAt(0.5f, 0.9f), 200);
    EXPECT_EQ(alphaAt(0.2f, 0.2f), 0);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);

    // A second build shows the layer.
    p->destroy();
    auto again = g.build();
    EXPECT_NE(again->notesImage(), nullptr);
    EXPECT_EQ(again->getNotesFilename(), files[0]);
    EXPECT_TRUE(again->button("clear")->isVisible());
}

// Two fingers at once draw two strokes, never a line from one finger to the other.
TEST(PolaroidNotes, TwoFingersTwoStrokes) {
    PolaroidGame g;
    auto p = g.build();
    g.maximise(*p);
    auto& input = g.rt().input();
    const auto a0 = g.onPhoto(*p, 0.2f, 0.3f), b0 = g.onPhoto(*p, 0.8f, 0.3f);
    input.touch("began", 1, a0.x, a0.y);
    input.touch("began", 2, b0.x, b0.y);
    g.frames(1);
    for (int i = 1; i <= 3; ++i) {
        input.touch("moved", 1, a0.x, a0.y + 10.f * i);
        input.touch("moved", 2, b0.x, b0.y + 10.f * i);
        g.frames(1);
    }
    input.touch("ended", 1, a0.x, a0.y + 30);
    input.touch("ended", 2, b0.x, b0.y + 30);
    g.frames(1);
    EXPECT_EQ(p->unsavedStrokes(), 8u + 6u);  // a dot a point, a line a move
    for (const auto& child : p->canvas()->children()) {
        if (child->kind() == platform::ObjectKind::Line) {
            EXPECT_LT(child->contentBounds().width(), 20) << "a line across";
        }
    }
}

// Minimising without a stroke writes nothing; clearing undoes the unsaved strokes first, then the
// saved layers newest first.
TEST(PolaroidNotes, ClearingStepByStep) {
    PolaroidGame g;
    const std::string t = g.photo.substr(0, 10);
    // Two earlier layers of this photo and one of another.
    for (const char* n : {"-1000.png", "-2000.png"})
        writePicture(g.docs("photos/1/notes/" + t + n), 255, 0, 0);
    writePicture(g.docs("photos/1/notes/1-3000.png"), 0, 0, 255);
    auto p = g.build();
    EXPECT_EQ(p->getNotesFilename(), t + "-2000.png");
    g.maximise(*p);
    g.stroke({g.onPhoto(*p, 0.3f, 0.3f), g.onPhoto(*p, 0.4f, 0.4f)});
    EXPECT_GT(p->unsavedStrokes(), 0u);
    g.press(p->button("headerClear"));
    EXPECT_EQ(p->unsavedStrokes(), 0u);
    EXPECT_EQ(g.notesFiles().size(), 3u);
    EXPECT_EQ(g.calls.back(), "notesClear");
    g.press(p->button("headerClear"));
    EXPECT_TRUE(p->isMaximised());  // two quick presses of a button are no double tap
    EXPECT_EQ(g.notesFiles(), (std::vector<std::string>{"1-3000.png", t + "-1000.png"}));
    EXPECT_EQ(p->getNotesFilename(), t + "-1000.png");
    ASSERT_NE(p->notesImage(), nullptr);  // the older layer shows in its place
    EXPECT_FLOAT_EQ(p->notesImage()->xScale(), 0.9f);
    g.press(p->button("close"));
    g.frames(20);
    EXPECT_EQ(g.notesFiles().size(), 2u);  // nothing drawn, nothing written

    // Not maximised: the footer's clear removes the newest layer; then the photo has none, and a
    // further clear removes nothing.
    g.press(p->button("clear"));
    EXPECT_EQ(g.notesFiles(), std::vector<std::string>{"1-3000.png"});
    p->deleteNotes(true);
    EXPECT_EQ(g.notesFiles(), std::vector<std::string>{"1-3000.png"});
    EXPECT_EQ(*p->params().notePaths, std::vector<std::string>{"1-3000.png"});

    // A layer that another polaroid of the listing saved meanwhile is not on show here; clearing
    // removes its file and its name together, so that the next clear can reach the older ones.
    writePicture(g.docs("photos/1/notes/" + t + "-4000.png"), 0, 255, 0);
    p->params().notePaths->push_back(t + "-4000.png");
    p->deleteNotes(true);
    EXPECT_EQ(g.notesFiles(), std::vector<std::string>{"1-3000.png"});
    EXPECT_EQ(*p->params().notePaths, std::vector<std::string>{"1-3000.png"});
}

// Two saves in one second write one name: the second picture holds the first's strokes, and the
// list names the file once, so that a single clear takes it away.
TEST(PolaroidNotes, TwoSavesInOneSecond) {
    PolaroidGame g;
    auto p = g.build();
    g.maximise(*p);
    g.stroke({g.onPhoto(*p, 0.2f, 0.2f), g.onPhoto(*p, 0.3f, 0.2f)});
    p->saveNotes();
    g.stroke({g.onPhoto(*p, 0.2f, 0.8f), g.onPhoto(*p, 0.3f, 0.8f)});
    p->saveNotes();
    const auto files = g.notesFiles();
    ASSERT_LE(files.size(), 2u);
    if (files.size() == 1) {
        EXPECT_EQ(p->params().notePaths->size(), 1u);
        p->deleteNotes(false);
        EXPECT_TRUE(g.notesFiles().empty());
        EXPECT_EQ(p->getNotesFilename(), std::nullopt);
    }
}

// A notes layer that is no picture reads as no notes: the polaroid builds, and drawing saves anew.
TEST(PolaroidNotes, CorruptLayerReadsAsEmpty) {
    PolaroidGame g;
    const std::string t = g.photo.substr(0, 10);
    const std::string earlier = std::to_string(std::stoll(t) - 100);
    testsupport::writeText(g.docs("photos/1/notes/" + t + "-" + earlier + ".png"), "not a picture");
    auto p = g.build();
    EXPECT_EQ(p->notesImage(), nullptr);
    g.maximise(*p);
    g.stroke({g.onPhoto(*p, 0.5f, 0.5f), g.onPhoto(*p, 0.6f, 0.5f)});
    g.press(p->button("close"));
    g.frames(20);
    const auto files = g.notesFiles();
    ASSERT_EQ(files.size(), 2u);
    SDL_Surface* s = IMG_Load((g.docs("photos/1/notes") / files.back()).c_str());
    EXPECT_NE(s, nullptr) << files.back();
    SDL_FreeSurface(s);
}

// The brush menus set the brush and remember the choice in the slot's flags.
TEST(PolaroidNotes, BrushMenus) {
    PolaroidGame g;
    g.game->setFlag("photoDeck-brushColour", 9);  // beyond the palette: the first colour
    auto p = g.build();
    EXPECT_EQ(p->brushColour(), (platform::Color{1, 0, 0, 1}));
    EXPECT_DOUBLE_EQ(p->brushScale(), 1);
    g.maximise(*p);
    g.press(p->button("brush"));
    ASSERT_NE(p->brushSizeMenu(), nullptr);
    EXPECT_EQ(p->brushSizeMenu()->rows().size(), 6u);
    g.frames(8);
    g.press(p->brushSizeMenu()->rows()[5]);
    EXPECT_DOUBLE_EQ(p->brushScale(), 5);
    EXPECT_EQ(g.game->getFlag("photoDeck-brushScale"), 6);
    EXPECT_FALSE(p->brushSizeMenu()->isOpen());
    g.press(p->button("palette"));
    g.frames(8);
    g.press(p->paletteMenu()->rows()[2]);
    EXPECT_EQ(g.game->getFlag("photoDeck-brushColour"), 3);
    EXPECT_EQ(p->brushColour(), (platform::Color{0.16f, 0.5f, 0.73f, 1}));
    // The new brush draws: a dot of radius 2.5 x 0.5 x 5.
    g.stroke({g.onPhoto(*p, 0.5f, 0.5f)});
    auto dot =
        std::dynamic_pointer_cast<platform::CircleObject>(p->canvas()->child(p->canvas()->numChildren() - 1));
    ASSERT_NE(dot, nullptr);
    EXPECT_FLOAT_EQ(dot->radius(), 6.25f);
    g.press(p->button("close"));
    g.frames(20);
    EXPECT_EQ(p->brushSizeMenu(), nullptr);
    EXPECT_EQ(p->paletteMenu(), nullptr);
}

// A double tap maximises the primary polaroid and minimises it again; other polaroids ignore it.
TEST(PolaroidNotes, DoubleTap) {
    PolaroidGame g;
    auto p = g.build();
    const auto c = g.onPhoto(*p, 0.5f, 0.5f);
    auto doubleTap = [&] {
        for (int i = 0; i < 2; ++i) {
            g.rt().input().touch("began", 0, c.x, c.y);
            g.frames(1);
            g.rt().input().touch("ended", 0, c.x, c.y);
            g.frames(1);
        }
        g.frames(30);
    };
    p->setAsPrimary(false);
    doubleTap();
    EXPECT_FALSE(p->isMaximised());
    p->setAsPrimary(true);
    doubleTap();
    EXPECT_TRUE(p->isMaximised());
    doubleTap();
    EXPECT_FALSE(p->isMaximised());
}

// A popped-out copy moves with a drag of its body and resizes and rotates by dragging its buttons;
// it never shrinks to nothing, ignores double taps, and its close button takes it away.
TEST(PolaroidPopout, MoveResizeRotate) {
    PolaroidGame g;
    auto p = g.build();
    g.press(p->button("popout"));
    EXPECT_EQ(g.calls.back(), "popout 1");
    p->destroy();

    std::weak_ptr<Polaroid> weak;
    {
        auto copy = Polaroid::create(g.params());
        copy->setDarkness(0);
        copy->setScale(0.5f);
        copy->markAsPoppedOut();
        copy->setPosition(g.W() / 2, g.H() / 2);
        Callbacks::Game_AddFloatingDisplayObject(copy->getVisual());
        weak = copy;
    }
    g.frames(2);
    auto copy = weak.lock();
    ASSERT_NE(copy, nullptr);  // it keeps itself
    for (const char* id : {"focus", "close", "resize", "rotate", "move"})
        EXPECT_TRUE(copy->button(id)->isVisible()) << id;
    for (const char* id : {"delete", "edit", "popout", "export", "clear"})
        EXPECT_FALSE(copy->button(id)->isVisible()) << id;

    // Drag the body 100 to the right and 40 down; the move icon shows meanwhile.
    const auto body = g.onPhoto(*copy, 0.3f, 0.4f);
    g.rt().input().touch("began", 0, body.x, body.y);
    g.frames(10);
    EXPECT_TRUE(copy->isMoving());
    EXPECT_FLOAT_EQ(copy->overlayIcon("move")->alpha(), 0.3f);
    EXPECT_FLOAT_EQ(copy->overlayIcon("resize")->alpha(), 0.f);
    for (float k : {0.5f, 1.f}) {
        g.rt().input().touch("moved", 0, body.x + 100 * k, body.y + 40 * k);
        g.frames(1);
    }
    g.rt().input().touch("ended", 0, body.x + 100, body.y + 40);
    g.frames(10);
    EXPECT_FLOAT_EQ(copy->overlayIcon("move")->alpha(), 0.f);
    EXPECT_NEAR(copy->getVisual()->x(), g.W() / 2 + 100, 1e-3);
    EXPECT_NEAR(copy->getVisual()->y(), g.H() / 2 + 40, 1e-3);
    EXPECT_FALSE(copy->isMoving());

    // Resize: away from the top-left corner grows it, towards it shrinks it, never to nothing.
    auto drag = [&](const platform::ObjectPtr& button, std::vector<platform::Point> to) {
        const auto c = g.centreOf(button);
        g.rt().input().touch("began", 0, c.x, c.y);
        g.frames(1);
        for (auto pt : to) {
            g.rt().input().touch("moved", 0, pt.x, pt.y);
            g.frames(1);
        }
        g.rt().input().touch("ended", 0, to.back().x, to.back().y);
        g.frames(1);
    };
    const auto r = g.centreOf(copy->button("resize"));
    drag(copy->button("resize"), {{r.x + 10, r.y + 10}, {r.x + 600, r.y + 450}});
    const float grown = *copy->getScale();
    EXPECT_GT(grown, 0.5f);
    EXPECT_FALSE(copy->isResizing());
    const auto r2 = g.centreOf(copy->button("resize"));
    const platform::Rect bounds = copy->getVisual()->contentBounds();
    drag(copy->button("resize"), {{r2.x - 5, r2.y - 5}, {bounds.xMin + 1, bounds.yMin + 1}});
    EXPECT_FLOAT_EQ(*copy->getScale(), static_cast<float>(Polaroid::kMinPoppedOutScale));

    // Rotate: a quarter turn of the rotate button around the centre turns the polaroid by as much.
    copy->setScale(0.5f);
    g.frames(1);
    const platform::Point centre{copy->getVisual()->x(), copy->getVisual()->y()};
    const auto rb = g.centreOf(copy->button("rotate"));
    const float radius = std::hypot(rb.x - centre.x, rb.y - centre.y);
    const float a0 = std::atan2(rb.y - centre.y, rb.x - centre.x);
    drag(copy->button("rotate"),
         {{centre.x + radius * std::cos(a0 + 0.01f), centre.y + radius * std::sin(a0 + 0.01f)},
          {centre.x + radius * std::cos(a0 + 1.5708f), centre.y + radius * std::sin(a0 + 1.5708f)}});
    EXPECT_NEAR(copy->getVisual()->rotation(), 90, 1.5);

    // The keyboard's form, for the polaroid under the mouse pointer: Ctrl with the arrow keys.
    const float turned = copy->getVisual()->rotation();
    auto& input = g.rt().input();
    input.mouseMove(5, 5);  // off the polaroid
    input.key("right", "down", true);
    input.key("right", "up", true);
    EXPECT_FLOAT_EQ(copy->getVisual()->rotation(), turned);
    const auto over = g.centreOf(copy->photoImage());
    input.mouseMove(over.x, over.y);
    input.key("right", "down", false);  // without Ctrl
    input.key("right", "up", false);
    EXPECT_FLOAT_EQ(copy->getVisual()->rotation(), turned);
    input.key("right", "down", true);
    input.key("right", "up", true);
    EXPECT_FLOAT_EQ(copy->getVisual()->rotation(), turned + 15);
    input.key("up", "down", true);
    input.key("up", "up", true);
    EXPECT_NEAR(*copy->getScale(), 0.55f, 1e-5);
    const auto middle = copy->getVisual()->localToContent(0, 0);  // stays under a shrinking polaroid
    input.mouseMove(middle.x, middle.y);
    for (int i = 0; i < 60; ++i) input.key("down", "down", true), input.key("down", "up", true);
    EXPECT_FLOAT_EQ(*copy->getScale(), static_cast<float>(Polaroid::kMinPoppedOutScale));
    copy->setScale(0.5f);
    // Taking hold of the rotate button again turns on from where the keys left it.
    const auto rb2 = g.centreOf(copy->button("rotate"));
    drag(copy->button("rotate"), {{rb2.x, rb2.y + 1}, {rb2.x, rb2.y + 1}});
    EXPECT_NEAR(copy->getVisual()->rotation(), turned + 15, 1.5);

    // Double taps do nothing; close removes it, and it lets go of itself.
    const auto c = g.centreOf(copy->photoImage());
    for (int i = 0; i < 2; ++i) {
        g.rt().input().touch("began", 0, c.x, c.y);
        g.rt().input().touch("ended", 0, c.x, c.y);
        g.frames(1);
    }
    EXPECT_FALSE(copy->isMaximised());
    g.press(copy->button("close"));
    EXPECT_TRUE(copy->isDestroyed());
    EXPECT_EQ(copy->getVisual(), nullptr);
    EXPECT_TRUE(Callbacks::Game_GetFloatingDisplayObjects().empty());
    EXPECT_TRUE(copy->isDestroyed());
    copy.reset();
    EXPECT_TRUE(weak.expired());

    // "focus" closes the copy and asks the deck to open on its photo. The deck itself is left out
    // here, so that the request stays to be seen (the deck's own tests open it).
    g.scenes().scripts().remove("adventure/scenes/photoDeck/scene");
    auto params = g.params();
    params.photoIndex = 4;
    auto second = Polaroid::create(params);
    second->markAsPoppedOut();
    second->setScale(0.5f);
    g.frames(2);
    g.press(second->button("focus"));
    EXPECT_TRUE(second->isDestroyed());
    EXPECT_EQ(g.game->getFlag("PhotoAlbum_PhotoToFocusOn"), 4);
}
