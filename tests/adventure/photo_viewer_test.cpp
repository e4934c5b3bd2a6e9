// The filmstrip album in a running headless game: pages and selection, the last viewed photo, the
// enlarged view with its notes, deletion, minimising, the keys, and sharing with its result alerts.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

#include "adventure/hud.h"
#include "adventure/managers/photoAlbum/core.h"
#include "adventure/managers/system/core.h"
#include "adventure/scene.h"
#include "adventure/scenes/photoAlbum/scene.h"
#include "platform/display/text.h"
#include "platform/widgets/dialog_frame.h"
#include "platform/widgets/dialog_queue.h"
#include "platform/widgets/export_folder.h"
#include "scene_game_support.h"

using adventure::Callbacks;
using adventure::PhotoAlbumScene;
using nlohmann::json;
using scenetest::GameScenes;
namespace fs = std::filesystem;
using testsupport::writeText;

namespace {

fs::path builtResources() {
    const char* env = std::getenv("ADVENTURE_RESOURCES");
    return env && *env ? fs::path(env) : fs::path(ADVENTURE_SAMPLE_RESOURCES);
}

// A language key's text, or the key where the test's game has no language file.
std::string tr(const std::string& key) {
    json text = Callbacks::Language_GetString(key);
    return text.is_string() ? text.get<std::string>() : key;
}

std::string name(int t) { return std::to_string(t) + "-" + std::to_string(t) + ".jpg"; }

struct AlbumGame : GameScenes {
    explicit AlbumGame(const json& config = json::object()) : GameScenes(config) {
        // The framework's own album layout, as the game ships it.
        std::ifstream in(builtResources() / "adventure/scenes/photoAlbum/scene.layout");
        writeText(engine.resources / "adventure/scenes/photoAlbum/scene.layout",
                  std::string(std::istreambuf_iterator<char>(in), {}));
        writeText(engine.resources / "adventure/scenes/hud/scene.layout",
                  "[]");  // for a test that wants a HUD
        game->load(1);
        enter("room1");
    }
    fs::path docs(const std::string& relative) { return engine.documents / relative; }
    // `n` photographs 1700000001... as files of the slot (no pictures needed to page through them).
    void fakePhotos(int n) {
        for (int i = 1; i <= n; ++i) writeText(docs("photos/1/full/" + name(1700000000 + i)), "");
        game->getManager<adventure::PhotoAlbum>("photoAlbum")->forgetPhotoCount();
    }
    PhotoAlbumScene* open() {
        Callbacks::PhotoAlbum_Open();
        frames(20);
        return album();
    }
    PhotoAlbumScene* album() {
        auto s = game->getOverlayScene("photoAlbum");
        return s && !s->isDestroyed() ? dynamic_cast<PhotoAlbumScene*>(s->getScript()) : nullptr;
    }
    adventure::System& system() { return *game->getManager<adventure::System>("system"); }
    const platform::widgets::DialogFrame* alert() { return system().dialogs().front(); }
    // Presses button n of the alert shown, through the input.
    void answer(int n) {
        frames(15);  // past the alert's guard against a press that was meant for what lay beneath
        const auto* frame = alert();
        ASSERT_TRUE(frame && frame->isOpen());
        platform::Rect b = frame->buttonBounds(n);
        touch((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    }
    // Every text the alert shows, one after another.
    std::string alertText() {
        std::string out;
        std::function<void(const platform::DisplayObject&)> walk = [&](const platform::DisplayObject& o) {
            if (auto* t = dynamic_cast<const platform::TextObject*>(&o)) out += t->text() + "|";
            if (auto* group = dynamic_cast<const platform::Group*>(&o))
                for (const auto& child : group->children()) walk(*child);
        };
        if (alert() && alert()->panel()) walk(*alert()->panel());
        return out;
    }
    void touch(float x, float y) {
        rt().input().touch("began", 0, x, y);
        frames(1);
        rt().input().touch("ended", 0, x, y);
        frames(3);
    }
    void stroke(float x1, float y1, float x2, float y2) {
        rt().input().touch("began", 0, x1, y1);
        frames(1);
        for (int i = 1; i <= 5; ++i) {
            rt().input().touch("moved", 0, x1 + (x2 - x1) * i / 5, y1 + (y2 - y1) * i / 5);
            frames(1);
        }
        rt().input().touch("ended", 0, x2, y2);
        frames(1);
    }
    void press(const std::string& element) {
        auto e = game->getOverlayScene("photoAlbum")->getElement(element);
        ASSERT_TRUE(e) << element;
        e->press();
        frames(1);
    }
    std::vector<std::string> files(const std::string& folder) {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(docs(folder)))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
};

struct Where {
    int page, slot, index;
};

}  // namespace

TEST(PhotoAlbumPages, PagesHoldTheMostRecentInSlotFive) {
    using namespace adventure::albumPages;
    EXPECT_EQ(pageCount(0), 0);
    EXPECT_EQ(pageCount(9), 2);
    EXPECT_EQ(indexAt(9, 1, 5), 9);
    EXPECT_EQ(indexAt(9, 2, 2), 1);
    EXPECT_LT(indexAt(9, 2, 1), 1);
    EXPECT_EQ(photosOn(9, 2), 4);
    EXPECT_EQ(photosOn(3, 1), 3);
}

// Next (older) and previous (newer) through the pages, with the wrap-arounds the strip makes.
TEST(PhotoAlbumPages, NextAndPreviousWalkThePages) {
    struct Case {
        int photos;
        std::vector<std::string> moves;  // "n" next, "p" previous
        Where end;
    } cases[] = {
        {1, {"n"}, {1, 5, 1}},
        {1, {"p"}, {1, 5, 1}},
        {3, {"n", "n", "n"}, {1, 3, 1}},            // stops at the oldest
        {3, {"p"}, {1, 5, 3}},                      // stays on the newest
        {5, {"n", "n", "n", "n", "n"}, {1, 5, 5}},  // past slot 1 wraps to slot 5 of page 1
        {5, {"p"}, {1, 5, 5}},
        {9, {"p"}, {2, 2, 1}},       // from the newest to the oldest, on page 2
        {9, {"p", "n"}, {1, 5, 9}},  // and from page 2's oldest back to page 1
        {10, {"p"}, {2, 5, 5}},
        {9, {"n", "n", "n", "n", "n"}, {2, 5, 4}},
    };
    for (const auto& c : cases) {
        AlbumGame g;
        g.fakePhotos(c.photos);
        auto* album = g.open();
        ASSERT_TRUE(album);
        for (const auto& m : c.moves) m == "n" ? album->nextPhoto() : album->previousPhoto();
        SCOPED_TRACE(std::to_string(c.photos) + " photos");
        EXPECT_EQ(album->currentPage(), c.end.page);
        EXPECT_EQ(album->currentSlot(), c.end.slot);
        EXPECT_EQ(album->currentPhotoIndex().value_or(0), c.end.index);
    }
}

TEST(PhotoAlbumPages, EmptyAlbumAndPartlyFilledPage) {
    AlbumGame g;
    auto* album = g.open();
    ASSERT_TRUE(album);
    EXPECT_EQ(album->totalPhotos(), 0);
    EXPECT_FALSE(album->shownPhoto());
    album->nextPhoto(), album->previousPhoto(), album->incrementPage(), album->decrementPage();
    EXPECT_FALSE(album->shownPhoto());
    EXPECT_EQ(album->currentPage(), 1);
    Callbacks::PhotoAlbum_Close();
    g.frames(3);

    g.fakePhotos(3);
    album = g.open();
    ASSERT_TRUE(album);
    // Slots 3 to 5 hold the photos; 1 and 2 are see-through and hold none.
    auto scene = g.game->getOverlayScene("photoAlbum");
    for (int slot = 1; slot <= 5; ++slot) {
        auto e = scene->getElement("thumbnail" + std::to_string(slot));
        EXPECT_EQ(e->getVisual()->alpha(), slot >= 3 ? 1.f : 0.f) << slot;
        EXPECT_EQ(album->slotPhoto(slot).has_value(), slot >= 3) << slot;
    }
    EXPECT_EQ(album->shownPhoto(), name(1700000003));
    // A touch released on a slot's part of the strip shows that slot's photo.
    auto b = *scene->getElement("thumbnail3")->getBounds();
    g.touch((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    EXPECT_EQ(album->currentSlot(), 3);
    EXPECT_EQ(album->shownPhoto(), name(1700000001));
}

// Reopening shows the photo last shown, on its page and slot, while the setting is on.
TEST(PhotoAlbumPages, ReopensOnTheLastViewedPhoto) {
    AlbumGame g;
    g.fakePhotos(7);
    auto* album = g.open();
    for (int i = 0; i < 6; ++i) album->nextPhoto();
    EXPECT_EQ(album->shownPhoto(), name(1700000001));
    Callbacks::PhotoAlbum_Close();
    g.frames(3);
    album = g.open();
    EXPECT_EQ(album->currentPage(), 2);
    EXPECT_EQ(album->currentSlot(), 4);
    EXPECT_EQ(album->shownPhoto(), name(1700000001));
    Callbacks::PhotoAlbum_Close();
    g.frames(3);
    Callbacks::PhotoAlbum_DisableLoadLastViewedPhoto();
    album = g.open();
    EXPECT_EQ(album->shownPhoto(), name(1700000007));
}

// Swipes on the photo: sideways beyond the threshold move, exactly the threshold does nothing, and
// a swipe up asks before deleting. The arrows move too, but not while a popup has the input.
TEST(PhotoAlbumInput, SwipesArrowsAndEscape) {
    AlbumGame g(json{{"photoAlbum", {{"swipeDistance", 40}}}});
    g.fakePhotos(3);
    auto* album = g.open();
    auto photo = *g.game->getOverlayScene("photoAlbum")->getElement("photo")->getBounds();
    const float cx = (photo.xMin + photo.xMax) / 2, cy = (photo.yMin + photo.yMax) / 2;
    g.stroke(cx + 20, cy, cx - 20, cy);  // exactly 40
    EXPECT_EQ(album->currentSlot(), 5);
    g.stroke(cx + 30, cy, cx - 30, cy);
    EXPECT_EQ(album->currentSlot(), 4);
    g.stroke(cx - 30, cy, cx + 30, cy);
    EXPECT_EQ(album->currentSlot(), 5);
    g.stroke(cx, cy + 30, cx, cy - 30);
    g.frames(2);
    ASSERT_TRUE(g.alert() && g.alert()->isOpen());
    g.answer(1);  // "no"
    g.frames(2);
    EXPECT_EQ(album->totalPhotos(), 3);

    g.rt().input().key("right", "down");
    g.rt().input().key("right", "up");
    g.frames(1);
    EXPECT_EQ(album->currentSlot(), 4);
    Callbacks::PhotoAlbum_DisableInput();
    g.rt().input().key("left", "down");
    g.rt().input().key("left", "up");
    g.frames(1);
    EXPECT_EQ(album->currentSlot(), 4);
    Callbacks::PhotoAlbum_EnableInput();
    g.rt().input().key("left", "down");
    g.rt().input().key("left", "up");
    g.frames(1);
    EXPECT_EQ(album->currentSlot(), 5);
    // Escape closes the album, not the game's way to the menu.
    g.rt().input().key("escape", "down");
    g.rt().input().key("escape", "up");
    g.frames(5);
    EXPECT_FALSE(Callbacks::PhotoAlbum_IsOpen());
    EXPECT_EQ(g.primaryName(), "game/room1");
}

// A touch that ends on the blurred backdrop closes the album; the room beneath hears nothing.
TEST(PhotoAlbumInput, TheBackdropClosesTheAlbum) {
    AlbumGame g;
    g.fakePhotos(1);
    auto* album = g.open();
    ASSERT_TRUE(album && album->backdrop());
    g.log.clear();
    auto& content = g.rt().content();
    g.touch(content.screenOriginX() + 2, content.screenOriginY() + 2);
    g.frames(5);
    EXPECT_FALSE(Callbacks::PhotoAlbum_IsOpen());
    EXPECT_EQ(std::count(g.log.begin(), g.log.end(), "room1 onElementPress door"), 0);
}

// Enlarging, drawing and closing saves one notes layer, which the view and its thumbnail then show;
// enlarging again and closing without a stroke since the album opened saves nothing.
TEST(PhotoAlbumNotes, DrawingSavesOneLayer) {
    AlbumGame g;
    Callbacks::PhotoAlbum_TakePhoto(true, true);
    g.frames(2);
    auto* album = g.open();
    ASSERT_TRUE(album->shownPhoto());
    const std::string key = album->shownPhoto()->substr(0, 10);
    g.press("enlargePhoto");
    g.frames(20);
    ASSERT_TRUE(album->photoIsEnlarged());
    ASSERT_TRUE(album->canvas());
    auto& content = g.rt().content();
    g.stroke(content.centerX() - 50, content.centerY(), content.centerX() + 50, content.centerY() + 20);
    EXPECT_GT(album->strokes(), 5u);
    g.press("closeEnlargedPhoto");
    g.frames(20);
    EXPECT_FALSE(album->photoIsEnlarged());
    auto notes = g.files("photos/1/notes");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].substr(0, 11), key + "-");
    EXPECT_EQ(album->currentNotesPath(), "photos/1/notes/" + notes[0]);
    // The layer holds red where the stroke went.
    SDL_Surface* raw = IMG_Load(g.docs("photos/1/notes/" + notes[0]).c_str());
    ASSERT_TRUE(raw);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    // Where the stroke began, 50 units left of the centre.
    const double perUnit = s->w / g.rt().content().contentWidth();
    const int px = static_cast<int>(s->w / 2 - 50 * perUnit), py = s->h / 2;
    const auto* p = static_cast<const uint8_t*>(s->pixels) + py * s->pitch + px * 4;
    EXPECT_GT(p[0], 200);
    EXPECT_LT(p[1], 60);
    SDL_FreeSurface(s);
    SDL_FreeSurface(raw);

    Callbacks::PhotoAlbum_Close();
    g.frames(3);
    album = g.open();
    EXPECT_EQ(album->currentNotesPath(), "photos/1/notes/" + notes[0]);
    g.press("enlargePhoto");
    g.frames(20);
    g.press("closeEnlargedPhoto");
    g.frames(20);
    EXPECT_EQ(g.files("photos/1/notes"), notes);
}

// A layer that cannot be written leaves the one the player had.
TEST(PhotoAlbumNotes, AFailedSaveKeepsTheOldLayer) {
    AlbumGame g;
    Callbacks::PhotoAlbum_TakePhoto(true, true);
    Callbacks::PhotoAlbum_TakePhoto(true, true);
    g.frames(2);
    json listing = Callbacks::PhotoAlbum_GetPhotos();
    const std::string shot = listing["full"][1], key = shot.substr(0, 10);
    const std::string old = key + "-1000.png";
    fs::copy_file(g.docs("photos/1/full/" + listing["full"][0].get<std::string>()),
                  g.docs("photos/1/notes/" + old));
    auto* album = g.open();
    ASSERT_EQ(album->currentNotesPath(), "photos/1/notes/" + old);
    g.press("enlargePhoto");
    g.frames(20);
    auto& content = g.rt().content();
    g.stroke(content.centerX(), content.centerY(), content.centerX() + 40, content.centerY());
    // Folders (with something inside) where the new layer would go: the rename cannot replace them.
    const long long now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    for (long long t = now; t < now + 5; ++t)
        writeText(g.docs("photos/1/notes/" + key + "-" + std::to_string(t) + ".png/inside"), "");
    g.press("closeEnlargedPhoto");
    g.frames(20);
    EXPECT_TRUE(fs::is_regular_file(g.docs("photos/1/notes/" + old)));
    for (long long t = now; t < now + 5; ++t)
        fs::remove_all(g.docs("photos/1/notes/" + key + "-" + std::to_string(t) + ".png"));
    album->refresh();
    EXPECT_EQ(album->currentNotesPath(), "photos/1/notes/" + old);
}

// Closing the album while the photo is enlarged (the back key, leaving the game) gives the HUD back.
TEST(PhotoAlbumNotes, ClosingWhileEnlargedShowsTheHud) {
    AlbumGame g;
    g.game->createHud();
    g.enter("room1");
    g.game->getHud()->show();
    g.frames(10);
    ASSERT_TRUE(g.game->getHud() && g.game->getHud()->scene());
    Callbacks::PhotoAlbum_TakePhoto(true, true);
    g.frames(2);
    g.open();
    g.press("enlargePhoto");
    g.frames(20);
    auto hudShown = [&] { return g.game->getHud()->scene()->getVisual()->isVisible(); };
    EXPECT_FALSE(hudShown());
    Callbacks::PhotoAlbum_Close();
    g.frames(30);
    EXPECT_TRUE(hudShown());
}

// Clearing takes only the layer the album shows, after the question; clearing in the enlarged view
// takes it too, and closing afterwards saves no new layer.
TEST(PhotoAlbumNotes, ClearingTakesTheShownLayerOnly) {
    AlbumGame g;
    Callbacks::PhotoAlbum_TakePhoto(true, true);
    g.frames(2);
    const std::string shot = Callbacks::PhotoAlbum_GetPhotos()["full"][0], key = shot.substr(0, 10);
    for (const char* layer : {"-1000.png", "-2000.png"})
        fs::copy_file(g.docs("photos/1/full/" + shot), g.docs("photos/1/notes/" + key + layer));
    auto* album = g.open();
    ASSERT_EQ(album->currentNotesPath(), "photos/1/notes/" + key + "-2000.png");
    g.press("clearPhoto");
    g.answer(2);
    g.frames(3);
    EXPECT_EQ(g.files("photos/1/notes"), std::vector<std::string>{key + "-1000.png"});
    ASSERT_EQ(album->currentNotesPath(), "photos/1/notes/" + key + "-1000.png");

    g.press("enlargePhoto");
    g.frames(20);
    g.press("clearEnlargedPhoto");
    g.answer(2);
    g.frames(3);
    EXPECT_TRUE(g.files("photos/1/notes").empty());
    g.press("closeEnlargedPhoto");
    g.frames(20);
    EXPECT_FALSE(album->photoIsEnlarged());
    EXPECT_TRUE(g.files("photos/1/notes").empty());
    EXPECT_TRUE(fs::exists(g.docs("photos/1/full/" + shot)));
}

// A notes layer that is half a file reads as no notes: the album opens and shows the photo.
TEST(PhotoAlbumNotes, ACorruptLayerReadsAsNone) {
    AlbumGame g;
    Callbacks::PhotoAlbum_TakePhoto(true, true);
    g.frames(2);
    const std::string shot = Callbacks::PhotoAlbum_GetPhotos()["full"][0];
    writeText(g.docs("photos/1/notes/" + shot.substr(0, 10) + "-1800000000.png"), "\x89PNG\r\n garbage");
    auto* album = g.open();
    ASSERT_TRUE(album);
    EXPECT_EQ(album->shownPhoto(), shot);
    EXPECT_FALSE(album->currentNotesPath());
}

// Deleting after the confirmation takes the photo's own full picture, thumbnail and shown notes
// layer; other photos, other layers of the same photo and its flags stay. Selection moves right.
TEST(PhotoAlbumDeletion, OnlyThatPhotosFilesGo) {
    AlbumGame g;
    for (int i = 0; i < 3; ++i) Callbacks::PhotoAlbum_TakePhoto(true, true);
    g.frames(2);
    json listing = Callbacks::PhotoAlbum_GetPhotos();
    const std::string oldest = listing["full"][0], middle = listing["full"][1], newest = listing["full"][2];
    const std::string key = middle.substr(0, 10);
    // Two layers of the middle photo: the album shows the later one.
    writeText(g.docs("photos/1/notes/" + key + "-1000.png"), "");
    Callbacks::PhotoAlbum_TakePhoto(true, true);  // a picture to copy as a readable layer
    g.frames(2);
    const std::string fourth = Callbacks::PhotoAlbum_GetPhotos()["full"][3];
    fs::copy_file(g.docs("photos/1/full/" + fourth), g.docs("photos/1/notes/" + key + "-2000.png"));
    g.game->getManager<adventure::PhotoAlbum>("photoAlbum")->deletePhoto(fourth);
    EXPECT_FALSE(fs::exists(g.docs("photos/1/full/" + fourth)));

    auto* album = g.open();
    album->nextPhoto();
    ASSERT_EQ(album->shownPhoto(), middle);
    ASSERT_EQ(album->currentSlot(), 4);
    EXPECT_EQ(album->currentNotesPath(), "photos/1/notes/" + key + "-2000.png");
    g.press("deletePhoto");
    g.frames(2);
    g.answer(2);
    g.frames(3);
    EXPECT_FALSE(fs::exists(g.docs("photos/1/full/" + middle)));
    EXPECT_FALSE(fs::exists(g.docs("photos/1/thumbnails/" + middle)));
    EXPECT_FALSE(fs::exists(g.docs("photos/1/notes/" + key + "-2000.png")));
    EXPECT_TRUE(fs::exists(g.docs("photos/1/notes/" + key + "-1000.png")));
    for (const auto& kept : {oldest, newest}) {
        EXPECT_TRUE(fs::exists(g.docs("photos/1/full/" + kept))) << kept;
        EXPECT_TRUE(fs::exists(g.docs("photos/1/thumbnails/" + kept))) << kept;
    }
    EXPECT_EQ(g.game->getFlag("photo-" + key), "room1");
    EXPECT_EQ(album->totalPhotos(), 2);
    EXPECT_EQ(album->currentSlot(), 5);
    EXPECT_EQ(album->shownPhoto(), newest);
    EXPECT_EQ(Callbacks::PhotoAlbum_GetPhotoCount(), 2);
    // Names that are no photograph of the slot's folder delete nothing.
    auto* manager = g.game->getManager<adventure::PhotoAlbum>("photoAlbum");
    writeText(g.docs("photos/keep.jpg"), "");
    EXPECT_FALSE(manager->deletePhoto("../keep.jpg"));
    manager->deletePhoto(newest, std::string("../../keep.jpg"));
    EXPECT_TRUE(fs::exists(g.docs("photos/keep.jpg")));
}

// A minimised photo floats over the room after the album closes, within a quarter of the content
// size of the centre; a tap in its first 100 ms leaves it, a later one takes it away.
TEST(PhotoAlbumMinimise, FloatsUntilTapped) {
    AlbumGame g;
    Callbacks::PhotoAlbum_TakePhoto(true, true);
    g.frames(2);
    g.open();
    const size_t before = Callbacks::Game_GetFloatingDisplayObjects().size();
    g.press("minimisePhoto");
    auto floating = Callbacks::Game_GetFloatingDisplayObjects();
    ASSERT_EQ(floating.size(), before + 1);
    auto copy = floating.back();
    auto& content = g.rt().content();
    EXPECT_LE(std::abs(copy->x() - content.centerX()), content.contentWidth() / 4);
    EXPECT_LE(std::abs(copy->y() - content.centerY()), content.contentHeight() / 4);
    g.frames(5);
    EXPECT_FALSE(Callbacks::PhotoAlbum_IsOpen());
    g.frames(30);
    g.touch(copy->x(), copy->y());
    g.frames(2);
    EXPECT_TRUE(copy->removed());
}

// Saving puts the picture with its notes, filter and border (0.9 W by 0.9 H) into the pictures
// folder and answers the real result; a folder that cannot be written answers failure.
TEST(PhotoAlbumSharing, SavingAnswersWhatHappened) {
    AlbumGame g;
    Callbacks::PhotoAlbum_TakePhoto(true, true);
    g.frames(2);
    const std::string path =
        "photos/1/full/" + Callbacks::PhotoAlbum_GetPhotos()["full"][0].get<std::string>();
    std::vector<json> results;
    Callbacks::PhotoAlbum_SavePhotoToDisk(path, nullptr, [&](const json& r) { results.push_back(r); });
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]["success"], true);
    fs::path library = platform::widgets::exportFolder(g.rt()).library();
    std::vector<fs::path> saved;
    for (const auto& e : fs::directory_iterator(library))
        if (e.is_regular_file()) saved.push_back(e.path());
    ASSERT_EQ(saved.size(), 1u);
    SDL_Surface* s = IMG_Load(saved[0].c_str());
    ASSERT_TRUE(s);
    const double scale = g.rt().content().scale();
    EXPECT_NEAR(s->w, 0.9 * g.rt().content().contentWidth() * scale, 2);
    EXPECT_NEAR(s->h, 0.9 * g.rt().content().contentHeight() * scale, 2);
    SDL_FreeSurface(s);

    // A missing photo and an unwritable folder are failures, never successes.
    results.clear();
    Callbacks::PhotoAlbum_SavePhotoToDisk("photos/1/full/none.jpg", nullptr,
                                          [&](const json& r) { results.push_back(r); });
    fs::remove_all(library);
    writeText(library, "a file where the folder should be");
    Callbacks::PhotoAlbum_SavePhotoToDisk(path, nullptr, [&](const json& r) { results.push_back(r); });
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0], (json{{"success", false}, {"message", "Sharing_NoPhotoToShare"}}));
    EXPECT_EQ(results[1]["success"], false);
    // A path outside the slot's photographs shares nothing.
    results.clear();
    Callbacks::PhotoAlbum_SavePhotoToDisk("../" + path, nullptr,
                                          [&](const json& r) { results.push_back(r); });
    EXPECT_EQ(results.at(0)["success"], false);
}

// The album's buttons on a phone: the result alerts name the route's success text; the Twitter
// popup's cancel is a failure with its message; Facebook and mail report nothing.
TEST(PhotoAlbumSharing, ButtonsAnswerWithTheirAlerts) {
    AlbumGame g;
    g.system().setPlatform("ios");
    Callbacks::PhotoAlbum_TakePhoto(true, true);
    g.frames(2);
    auto* album = g.open();
    auto scene = g.game->getOverlayScene("photoAlbum");
    EXPECT_EQ(scene->isElementVisible("twitter"), true);
    EXPECT_EQ(scene->isElementVisible("share"), false);
    EXPECT_EQ(scene->isElementVisible("savePhotoToDisk"), true);
    ASSERT_TRUE(album->shownPhoto());
    g.press("savePhotoToDisk");
    g.frames(2);
    ASSERT_TRUE(g.alert());
    EXPECT_NE(g.alertText().find(tr("Sharing_PhotoShared_Disk")), std::string::npos) << g.alertText();
    g.answer(1);
    g.frames(2);
    g.press("twitter");
    g.frames(2);
    ASSERT_TRUE(g.alert());  // the share popup
    g.system().dialogs().cancel(g.system().dialogs().frontId());
    g.frames(3);
    ASSERT_TRUE(g.alert());
    EXPECT_NE(g.alertText().find(tr("Sharing_PhotoNotShared_Twitter_Cancelled")), std::string::npos)
        << g.alertText();
    g.answer(1);
    g.frames(2);
    EXPECT_FALSE(g.alert() && g.alert()->isOpen());

    // On a desktop the album offers neither the social buttons nor saving.
    Callbacks::PhotoAlbum_Close();
    g.frames(3);
    g.system().setPlatform("linux");
    g.open();
    scene = g.game->getOverlayScene("photoAlbum");
    for (const char* button : {"twitter", "facebook", "email", "share", "savePhotoToDisk"})
        EXPECT_EQ(scene->isElementVisible(button), false) << button;
}
