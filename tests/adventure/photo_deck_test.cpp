// The photo deck in a running headless game: its lists beside the photos, the strip it builds,
// dragging, coasting, the arrow keys and the wrap-around, deleting after the popup, locked
// photos, and exporting.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "adventure/elements/element.h"
#include "adventure/managers/photoAlbum/core.h"
#include "adventure/managers/system/core.h"
#include "adventure/scene.h"
#include "adventure/scenes/photoDeck/scene.h"
#include "platform/widgets/dialog_queue.h"
#include "scene_game_support.h"

using adventure::Callbacks;
using adventure::PhotoAlbum;
using adventure::PhotoDeck;
using adventure::PhotoDeckScene;
using nlohmann::json;
using scenetest::GameScenes;
namespace fs = std::filesystem;
using testsupport::writeText;

namespace {

// A plain square picture, for the polaroid's buttons.
void writePicture(const fs::path& file) {
    fs::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 200, 200, 255));
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
}

json popupLayout(std::initializer_list<const char*> buttons) {
    json records = json::array();
    float x = -60;
    for (const char* name : buttons) {
        records.push_back(
            {{"name", name}, {"visual", {{"type", "shape"}, {"x", x}, {"width", 40}, {"height", 30}}}});
        x += 120;
    }
    return records;
}

struct DeckGame : GameScenes {
    explicit DeckGame(const json& deck = json::object())
        : GameScenes(
              json{{"photoDeck", merged(deck)},
                   {"frontEnd", {{"layouts", {{"deletePhotoPopup", "-"}, {"photoLockedPopup", "-"}}}}}},
              {{"game/content/layouts/photoDeck/scene.layout",
                json::array(
                    {{{"name", "close"},
                      {"visual",
                       {{"type", "shape"}, {"x", 200}, {"y", -140}, {"width", 30}, {"height", 30}}}}})},
               {"adventure/scenes/frontend/deletePhotoPopup/scene.layout", popupLayout({"no", "yes"})},
               {"adventure/scenes/frontend/photoLockedPopup/scene.layout", popupLayout({"ok"})}}) {
        for (const char* b : {"delete", "edit", "popout", "clear", "export", "focus", "resize", "rotate",
                              "move", "locked", "close", "palette", "brushSize"})
            writePicture(engine.resources / "game/content/layouts/photoDeck" /
                         (std::string("button-") + b + "-default.png"));
        game->load(1);
        enter("room1");
    }
    static json merged(json deck) {
        deck["layout"] = "photoDeck";
        return deck;
    }
    void shoot(int n) {
        for (int i = 0; i < n; ++i) Callbacks::PhotoAlbum_TakePhoto(true, true);
    }
    PhotoAlbum& album() { return *game->getManager<PhotoAlbum>("photoAlbum"); }
    std::vector<std::string> full() {
        std::vector<std::string> out;
        const json listing = Callbacks::PhotoAlbum_GetPhotos();
        for (const auto& n : listing["full"]) out.push_back(n.get<std::string>());
        return out;
    }
    fs::path docs(const std::string& relative) { return engine.documents / relative; }
    PhotoDeck& open() {
        Callbacks::PhotoAlbum_Open();
        frames(2);
        auto scene = game->getOverlayScene("photoDeck");
        EXPECT_TRUE(scene);
        return dynamic_cast<PhotoDeckScene*>(scene->getScript())->deck();
    }
    bool deckOpen() { return game->isOverlaySceneLoaded("photoDeck"); }
    std::vector<int> indexes(const PhotoDeck& d) {
        std::vector<int> out;
        for (const auto& p : d.strip()) out.push_back(p->getIndex());
        return out;
    }
    float cx() { return rt().content().centerX(); }
    float cy() { return rt().content().centerY(); }
    // A drag across the touch band over `n` frames, released in the frame after the last move.
    void drag(float dx, int n = 10, std::optional<float> from = std::nullopt) {
        const float x0 = from.value_or(cx());
        rt().input().touch("began", 0, x0, cy());
        frames(1);
        for (int i = 1; i <= n; ++i) {
            rt().input().touch("moved", 0, x0 + dx * i / n, cy());
            frames(1);
        }
        rt().input().touch("ended", 0, x0 + dx, cy());
        frames(1);
    }
    // A tap through the input at the centre of a display object (a polaroid's button).
    void tapObject(const platform::ObjectPtr& object) {
        ASSERT_TRUE(object);
        const auto b = object->contentBounds();
        const float x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
        rt().input().touch("began", 0, x, y);
        frames(1);
        rt().input().touch("ended", 0, x, y);
        frames(1);
    }
    void press(const std::string& overlay, const std::string& element) {
        auto scene = game->getOverlayScene(overlay);
        ASSERT_TRUE(scene) << overlay;
        auto e = scene->getElement(element);
        ASSERT_TRUE(e) << element;
        e->press();
        frames(1);
    }
};

}  // namespace

// A list that is missing, no JSON, or JSON but no object reads as empty and leaves the deck
// opening; writing one keeps the other entries and leaves no temporary behind.
TEST(PhotoDeckLists, UnreadableListsReadAsEmptyAndWritesAreWhole) {
    DeckGame g;
    g.shoot(2);
    const auto names = g.full();
    for (const char* text : {"{broken", "[1, 2]", "", "42", "\"text\""}) {
        writeText(g.docs("photos/1/locked.dat"), text);
        writeText(g.docs("photos/1/polaroidIndexes.dat"), text);
        EXPECT_FALSE(g.album().isPhotoLocked(names[0])) << text;
        EXPECT_EQ(g.album().polaroidIndex(names[0]), std::nullopt) << text;
        auto& deck = g.open();
        EXPECT_EQ(deck.strip().size(), 2u) << text;
        Callbacks::PhotoAlbum_Close();
        g.frames(20);
        ASSERT_FALSE(g.deckOpen()) << text;
    }
    fs::remove(g.docs("photos/1/locked.dat"));
    EXPECT_FALSE(g.album().isPhotoLocked(names[0]));
    ASSERT_TRUE(g.album().setPhotoLocked(names[0], true));
    ASSERT_TRUE(g.album().setPolaroidIndex(names[1], 3));
    ASSERT_TRUE(g.album().setPolaroidIndex(names[0], 2));
    EXPECT_TRUE(g.album().isPhotoLocked(names[0]));
    EXPECT_FALSE(g.album().isPhotoLocked(names[1]));
    EXPECT_EQ(g.album().polaroidIndex(names[1]), 3);
    EXPECT_EQ(g.album().polaroidIndex(names[0]), 2);
    for (const auto& e : fs::directory_iterator(g.docs("photos/1"))) {
        if (e.is_regular_file()) {
            EXPECT_EQ(e.path().extension(), ".dat") << e.path();
        }
    }
    // A frame number that is no whole number from 1 picks a fresh frame.
    writeText(g.docs("photos/1/polaroidIndexes.dat"), json{{names[0], 0}, {names[1], 1.5}}.dump());
    EXPECT_EQ(g.album().polaroidIndex(names[0]), std::nullopt);
    EXPECT_EQ(g.album().polaroidIndex(names[1]), std::nullopt);
}

// The strip: at most photosOnScreen polaroids around the focus, the largest in the middle.
TEST(PhotoDeckStrip, SlotsAroundTheFocus) {
    DeckGame g;
    g.shoot(9);
    const auto names = g.full();
    struct Case {
        json focus;
        int middle;
    } cases[] = {{nullptr, 9}, {3, 3}, {42, 9}, {0, 9}, {names[4], 5}, {"1234-nothing.jpg", 9}};
    for (const auto& c : cases) {
        Callbacks::Game_SetFlag("PhotoAlbum_PhotoToFocusOn", c.focus);
        auto& deck = g.open();
        ASSERT_EQ(deck.strip().size(), 7u) << c.focus;
        EXPECT_EQ(deck.currentPhotoIndex(), c.middle) << c.focus;
        auto idx = g.indexes(deck);
        EXPECT_EQ(idx[3], c.middle) << c.focus;
        // Neighbours wrap around the ring.
        for (size_t i = 1; i < idx.size(); ++i) EXPECT_EQ(idx[i], idx[i - 1] % 9 + 1) << c.focus;
        auto primary = deck.primary();
        ASSERT_TRUE(primary);
        EXPECT_EQ(primary->getIndex(), c.middle);
        EXPECT_FLOAT_EQ(*primary->getPosition(), g.cx());
        EXPECT_NEAR(*primary->getScale(), 0.6, 1e-4);
        EXPECT_EQ(g.game->getFlag("PhotoAlbum_LastViewedPhoto"), names[c.middle - 1]);
        EXPECT_TRUE(g.game->getFlag("PhotoAlbum_PhotoToFocusOn").is_null());
        // Slots left and right of the middle, a quarter of its width apart at each step.
        auto pos = deck.getPhotoPositions();
        for (size_t i = 0; i + 1 < pos.size(); ++i) EXPECT_LT(pos[i], pos[i + 1]);
        Callbacks::PhotoAlbum_Close();
        g.frames(20);
    }
    // The last photo viewed comes back when the setting asks for it.
    Callbacks::Game_SetFlag("PhotoAlbum_LastViewedPhoto", names[1]);
    EXPECT_EQ(g.open().currentPhotoIndex(), 2);
}

TEST(PhotoDeckStrip, FewPhotosNoneAndOne) {
    DeckGame g;
    auto& empty = g.open();
    EXPECT_TRUE(empty.strip().empty());
    ASSERT_TRUE(empty.band());
    g.press("photoDeck", "close");
    g.frames(20);
    EXPECT_FALSE(g.deckOpen());

    g.shoot(1);
    auto& one = g.open();
    ASSERT_EQ(one.strip().size(), 1u);
    const float x = *one.strip()[0]->getPosition();
    g.drag(-150);
    g.frames(5);
    EXPECT_EQ(*one.strip()[0]->getPosition(), x);
    g.rt().input().key("right", "down");
    g.frames(10);
    g.rt().input().key("right", "up");
    EXPECT_EQ(*one.strip()[0]->getPosition(), x);
    Callbacks::PhotoAlbum_Close();
    g.frames(20);

    g.shoot(3);
    Callbacks::Game_SetFlag("PhotoAlbum_LastViewedPhoto", nullptr);
    auto& four = g.open();
    EXPECT_EQ(g.indexes(four), (std::vector<int>{3, 4, 1, 2}));
    EXPECT_EQ(four.primary()->getIndex(), 4);
    EXPECT_FLOAT_EQ(*four.strip()[1]->getPosition(), g.cx());
}

// A drag moves the strip with the finger; the release sets it coasting at no more than
// scrollSpeed, slowing by 0.2 a frame; the ring wraps, never holding more than seven.
TEST(PhotoDeckScroll, DragCoastAndWrap) {
    DeckGame g(json{{"scrollSpeed", 4}});
    g.shoot(9);
    auto& deck = g.open();
    const auto before = deck.getPhotoPositions();
    g.rt().input().touch("began", 0, g.cx(), g.cy());
    g.frames(1);
    g.rt().input().touch("moved", 0, g.cx() + 30, g.cy());
    g.frames(1);
    auto now = deck.getPhotoPositions();
    for (size_t i = 0; i < now.size(); ++i) EXPECT_NEAR(now[i], before[i] + 30, 1e-3) << i;
    g.rt().input().touch("ended", 0, g.cx() + 30, g.cy());
    g.frames(1);
    // A fling of 30 in two frames asks for 18 a frame; the deck holds it to scrollSpeed.
    EXPECT_DOUBLE_EQ(deck.scrollSpeed(), 4);
    EXPECT_EQ(deck.scrollDirection(), 1);
    auto middle = deck.strip()[3];
    float x = *middle->getPosition();
    int frames = 0;
    while (deck.scrollSpeed() > 0 && frames < 100) {
        g.frames(1), ++frames;
        if (auto px = middle->getPosition()) {
            EXPECT_LE(*px - x, 4 + 1e-3) << frames;
            EXPECT_GE(*px - x, 0) << frames;
            x = *px;
        }
    }
    EXPECT_NEAR(frames, 4 / PhotoDeck::kScrollDeceleration, 1);
    EXPECT_EQ(deck.scrollDirection(), 0);

    // A long drag: the strip wraps, photo by photo, and stays seven around the primary.
    const int first = deck.primary()->getIndex();
    g.drag(-300, 6, g.cx() + 150);
    for (int i = 0; i < 25; ++i) {
        g.frames(1);
        auto idx = g.indexes(deck);
        ASSERT_EQ(idx.size(), 7u);
        for (size_t k = 1; k < idx.size(); ++k) ASSERT_EQ(idx[k], idx[k - 1] % 9 + 1) << i;
    }
    EXPECT_NE(deck.primary()->getIndex(), first);
    EXPECT_EQ(g.game->getFlag("PhotoAlbum_LastViewedPhoto"), g.full()[deck.primary()->getIndex() - 1]);
    // The slot positions of the first build stay.
    EXPECT_EQ(deck.slotPositions(), before);
}

TEST(PhotoDeckScroll, ArrowKeysAndTheSpeedSetting) {
    DeckGame g(json{{"scrollSpeed", 2}});
    g.shoot(5);
    auto& deck = g.open();
    g.rt().input().key("right", "down");
    for (int i = 1; i <= 5; ++i) {
        g.frames(1);
        EXPECT_NEAR(deck.scrollSpeed(), 0.1 * i, 1e-9);
    }
    g.rt().input().key("right", "up");
    g.frames(1);
    EXPECT_NEAR(deck.scrollSpeed(), 0.3, 1e-9);
    g.frames(5);
    EXPECT_EQ(deck.scrollSpeed(), 0);
    EXPECT_GT(*deck.strip()[0]->getPosition(), deck.slotPositions()[0]);

    // Held long enough the speed stops at scrollSpeed.
    g.rt().input().key("left", "down");
    g.frames(25);
    EXPECT_DOUBLE_EQ(deck.scrollSpeed(), 2);
    EXPECT_EQ(deck.scrollDirection(), -1);
    g.rt().input().key("left", "up");
    g.frames(12);
    EXPECT_EQ(deck.scrollSpeed(), 0);

    // At half the player's scroll speed a drag covers half its distance.
    Callbacks::PhotoAlbum_SetPhotoScrollSpeed(0.5);
    const auto before = deck.getPhotoPositions();
    g.rt().input().touch("began", 0, g.cx(), g.cy());
    g.frames(1);
    g.rt().input().touch("moved", 0, g.cx() + 20, g.cy());
    g.frames(1);
    auto now = deck.getPhotoPositions();
    EXPECT_NEAR(now[0], before[0] + 10, 1e-3);
    g.rt().input().touch("ended", 0, g.cx() + 20, g.cy());
    g.frames(1);
}

// Deleting asks first; a cancel keeps every file, a confirmation removes the photo's own files
// only (its lists' entries stay) and rebuilds on the same index.
TEST(PhotoDeckDelete, AfterThePopupOnlyThatPhotosFiles) {
    DeckGame g;
    g.shoot(3);
    auto names = g.full();
    const std::string stamp = names[1].substr(0, 10), other = names[2].substr(0, 10);
    writeText(g.docs("photos/1/notes/" + stamp + "-" + stamp + ".png"), "x");
    writeText(g.docs("photos/1/notes/" + stamp + "-9999999999.png"), "x");
    writeText(g.docs("photos/1/notes/" + other + "-" + other + ".png"), "x");
    g.album().setPolaroidIndex(names[1], 1);
    g.album().setPhotoLocked(names[1], false);
    Callbacks::Game_SetFlag("PhotoAlbum_PhotoToFocusOn", 2);
    auto& deck = g.open();
    auto target = deck.primary();
    ASSERT_EQ(target->getIndex(), 2);

    // The primary's own delete button asks.
    ASSERT_TRUE(target->button("delete") && target->button("delete")->isVisible());
    g.tapObject(target->button("delete"));
    g.frames(1);
    EXPECT_TRUE(g.game->isOverlaySceneLoaded("deletePhotoPopup"));
    EXPECT_FALSE(deck.enabled());
    g.press("deletePhotoPopup", "no");
    g.frames(2);
    EXPECT_FALSE(g.game->isOverlaySceneLoaded("deletePhotoPopup"));
    EXPECT_TRUE(deck.enabled());
    EXPECT_EQ(g.full(), names);

    deck.askToDelete(target);
    g.frames(2);
    g.press("deletePhotoPopup", "yes");
    g.frames(30);  // past the slide
    EXPECT_FALSE(g.game->isOverlaySceneLoaded("deletePhotoPopup"));
    EXPECT_EQ(g.full(), (std::vector<std::string>{names[0], names[2]}));
    EXPECT_FALSE(fs::exists(g.docs("photos/1/thumbnails/" + names[1])));
    EXPECT_TRUE(fs::exists(g.docs("photos/1/thumbnails/" + names[0])));
    EXPECT_FALSE(fs::exists(g.docs("photos/1/notes/" + stamp + "-" + stamp + ".png")));
    EXPECT_FALSE(fs::exists(g.docs("photos/1/notes/" + stamp + "-9999999999.png")));
    EXPECT_TRUE(fs::exists(g.docs("photos/1/notes/" + other + "-" + other + ".png")));
    EXPECT_EQ(g.album().polaroidIndex(names[1]), 1);
    EXPECT_TRUE(g.album().photoList(PhotoAlbum::kLockedList).contains(names[1]));
    EXPECT_EQ(Callbacks::PhotoAlbum_GetPhotoCount(), 2);
    ASSERT_EQ(deck.strip().size(), 2u);
    EXPECT_EQ(deck.primary()->getFilename(), names[2]);
    EXPECT_TRUE(deck.enabled());
}

TEST(PhotoDeckDelete, LockedPhotosRefuseAndTheLastOneCloses) {
    DeckGame g;
    g.shoot(1);
    auto names = g.full();
    g.album().setPhotoLocked(names[0], true);
    auto& deck = g.open();
    auto only = deck.primary();
    ASSERT_TRUE(only && only->isLocked());
    deck.askToDelete(only);
    g.frames(2);
    EXPECT_FALSE(g.game->isOverlaySceneLoaded("deletePhotoPopup"));
    EXPECT_FALSE(only->button("delete") && only->button("delete")->isVisible());
    g.tapObject(only->button("locked"));
    g.frames(1);
    EXPECT_TRUE(g.game->isOverlaySceneLoaded("photoLockedPopup"));
    EXPECT_FALSE(deck.enabled());
    g.press("photoLockedPopup", "ok");
    g.frames(2);
    EXPECT_FALSE(g.game->isOverlaySceneLoaded("photoLockedPopup"));
    EXPECT_TRUE(deck.enabled());
    EXPECT_EQ(g.full(), names);

    g.album().setPhotoLocked(names[0], false);
    Callbacks::PhotoAlbum_Close();
    g.frames(20);
    auto& again = g.open();
    again.askToDelete(again.primary());
    g.frames(2);
    g.press("deletePhotoPopup", "yes");
    g.frames(30);
    EXPECT_TRUE(g.full().empty());
    EXPECT_FALSE(g.deckOpen());
}

// A rebuild while the popup is open closes it and gives the deck its input back; a polaroid
// destroyed during its slide deletes nothing.
TEST(PhotoDeckDelete, RebuildsEndThePopupAndInterruptedSlidesDeleteNothing) {
    DeckGame g;
    g.shoot(3);
    auto names = g.full();
    auto& deck = g.open();
    deck.askToDelete(deck.primary());
    g.frames(2);
    deck.createStrip(nullptr);
    g.frames(2);
    EXPECT_FALSE(g.game->isOverlaySceneLoaded("deletePhotoPopup"));
    EXPECT_TRUE(deck.enabled());
    deck.deletePhoto(deck.primary());
    g.frames(3);
    deck.createStrip(nullptr);
    g.frames(30);
    EXPECT_EQ(g.full(), names);
    // Names that are no plain file names delete nothing anywhere.
    for (const char* bad : {"", ".", "..", "../1/full", "a/b.jpg"})
        EXPECT_FALSE(PhotoDeck::deletePhotoFiles(bad)) << bad;
    EXPECT_EQ(g.full(), names);
}

TEST(PhotoDeckExport, IntoThePicturesFolderWithTheAlert) {
    DeckGame g;
    g.shoot(2);
    auto& deck = g.open();
    const auto idx = deck.primary()->getIndex();
    EXPECT_TRUE(deck.exportPhoto(deck.primary()));
    g.frames(2);
    std::vector<fs::path> saved;
    for (const auto& e : fs::recursive_directory_iterator(g.engine.pictures))
        if (e.is_regular_file()) saved.push_back(e.path());
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].extension(), ".png");
    EXPECT_GT(fs::file_size(saved[0]), 100u);
    EXPECT_EQ(deck.primary()->getIndex(), idx);
    EXPECT_EQ(g.full().size(), 2u);
    auto& dialogs = g.game->getManager<adventure::System>("system")->dialogs();
    EXPECT_EQ(dialogs.size(), 1u);
    // The buttons left out of the picture are back.
    EXPECT_TRUE(deck.primary()->button("delete")->isVisible());
    EXPECT_TRUE(deck.primary()->button("export")->isVisible());
    // Where nothing can be saved the answer says so, and the player is told as well.
    fs::remove_all(g.engine.pictures);
    writeText(g.engine.pictures, "not a folder");
    EXPECT_FALSE(deck.exportPhoto(deck.primary()));
    g.frames(2);
    EXPECT_EQ(dialogs.size(), 2u);
}

// A pop-out leaves a copy of the photo over the room at the configured scale, and the deck closes.
TEST(PhotoDeckPopout, ACopyFloatsOverTheRoomAndTheDeckCloses) {
    DeckGame g(json{{"poppedOutScale", 0.4}});
    g.shoot(3);
    auto& deck = g.open();
    const std::string name = deck.primary()->getFilename();
    deck.onPopout(deck.primary()->getIndex(), std::nullopt, std::nullopt, std::nullopt);
    g.frames(20);
    EXPECT_FALSE(g.deckOpen());
    auto floating = Callbacks::Game_GetFloatingDisplayObjects();
    ASSERT_EQ(floating.size(), 1u);
    EXPECT_TRUE(floating[0]->isVisible());
    EXPECT_FLOAT_EQ(floating[0]->xScale(), 0.4f);
    EXPECT_FLOAT_EQ(floating[0]->x(), g.cx());
    EXPECT_EQ(g.full().size(), 3u);

    // While the deck is open again the copy is put away, and it comes back when the deck closes.
    g.open();
    EXPECT_FALSE(floating[0]->isVisible());
    Callbacks::PhotoAlbum_Close();
    g.frames(20);
    EXPECT_TRUE(floating[0]->isVisible());
    EXPECT_EQ(Callbacks::Game_GetFloatingDisplayObjects().size(), 1u);
}
