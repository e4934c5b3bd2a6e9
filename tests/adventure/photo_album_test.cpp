// Taking photographs in a running headless game: the names, the files of the slot's store, the
// room's hooks and camera marks, the events, and the camera settings.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "adventure/elements/element.h"
#include "adventure/managers/photoAlbum/core.h"
#include "adventure/scene.h"
#include "platform/display/display.h"
#include "platform/display/group.h"
#include "scene_game_support.h"

using adventure::Callbacks;
using adventure::PhotoAlbum;
using nlohmann::json;
using scenetest::GameScenes;
namespace fs = std::filesystem;
using testsupport::writeText;

namespace {

// A room whose script logs its camera hooks and answers a status key.
struct CameraRoom : adventure::SceneScript {
    std::vector<std::string>* log;
    std::optional<std::string> status;
    std::function<void()> pre;
    void onPrePhoto(bool saveImage) override {
        log->push_back(std::string("onPrePhoto ") + (saveImage ? "save" : "shot"));
        if (pre) pre();
    }
    void onPostPhoto(bool saveImage) override {
        log->push_back(std::string("onPostPhoto ") + (saveImage ? "save" : "shot"));
    }
    std::optional<std::string> getPhotoStatusText() override {
        log->push_back("getPhotoStatusText");
        return status;
    }
};

struct PhotoGame : GameScenes {
    CameraRoom* room = nullptr;
    platform::ListenerId photoEvents = 0;

    // `camera`: the game data's "camera" section, none when null. Twice the content's size, so that
    // the pictures are taken at a scale other than one.
    explicit PhotoGame(const json& camera = nullptr)
        : GameScenes(json::object(),
                     camera.is_null() ? std::map<std::string, json>{}
                                      : std::map<std::string, json>{{"game/content/data/game.dat",
                                                                     {{"default", {{"camera", camera}}}}}},
                     960, 640) {
        // A grey backdrop over the content area and a red sticker the camera must not see, at 40, 40 of
        // the content (a layout places things from the content's centre).
        const float w = engine.rt->display().content().contentWidth(),
                    h = engine.rt->display().content().contentHeight();
        json layout = json::array({{{"name", "backdrop"},
                                    {"visual",
                                     {{"type", "shape"},
                                      {"x", 0},
                                      {"y", 0},
                                      {"width", w},
                                      {"height", h},
                                      {"fillColour", {0.5, 0.5, 0.5}}}}},
                                   {{"name", "sticker"},
                                    {"ignoredByCamera", true},
                                    {"visual",
                                     {{"type", "shape"},
                                      {"x", 40 - w / 2},
                                      {"y", 40 - h / 2},
                                      {"width", 40},
                                      {"height", 40},
                                      {"fillColour", {1, 0, 0}}}}}});
        writeText(engine.resources / "game/content/layouts/game/room1/scene.layout", layout.dump());
        scenes().scripts().add("game/content/layouts/game/room1/scene", [this] {
            auto s = std::make_unique<CameraRoom>();
            s->log = &log;
            room = s.get();
            return s;
        });
        photoEvents =
            adventure::listenToAdventureEvents(rt().events(), [this](const adventure::AdventureEvent& e) {
                if (e.type != "photo") return;
                log.push_back("photo/" + e.phase +
                              (e.payload.contains("scene") ? " " + e.payload.dump() : ""));
            });
        game->load(1);
        enter("room1");
    }
    ~PhotoGame() { rt().events().removeListener(photoEvents); }
    PhotoAlbum& album() { return *game->getManager<PhotoAlbum>("photoAlbum"); }
    fs::path docs(const std::string& relative) { return engine.documents / relative; }
    std::vector<std::string> full() {
        std::vector<std::string> out;
        const json listing = Callbacks::PhotoAlbum_GetPhotos();
        for (const auto& n : listing["full"]) out.push_back(n.get<std::string>());
        return out;
    }
};

struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    explicit Picture(const fs::path& file) {
        SDL_Surface* loaded = IMG_Load(file.c_str());
        SDL_Surface* s = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (s) {
            w = s->w, h = s->h;
            for (int y = 0; y < h; ++y) {
                auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
                rgba.insert(rgba.end(), row, row + w * 4);
            }
        }
        SDL_FreeSurface(s);
        SDL_FreeSurface(loaded);
    }
    const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
};

}  // namespace

TEST(PhotoNames, TheFirstFreeSecondFromNow) {
    std::set<std::string> taken;
    auto isTaken = [&](const std::string& n) { return taken.count(n) > 0; };
    EXPECT_EQ(PhotoAlbum::freshPhotoName(1700000000, isTaken), "1700000000-1700000000.jpg");
    taken = {"1700000000-1700000000.jpg", "1700000001-1700000001.jpg"};
    EXPECT_EQ(PhotoAlbum::freshPhotoName(1700000000, isTaken), "1700000002-1700000002.jpg");
}

// Shots in quick succession (the same second, as a script taps) each keep their picture, their
// thumbnail and their own scene flags.
TEST(PhotoStore, ShotsInOneSecondKeepEveryPicture) {
    PhotoGame g;
    Callbacks::PhotoAlbum_TakePhoto(true, true);
    Callbacks::PhotoAlbum_TakePhoto(true, true);
    Callbacks::PhotoAlbum_TakePhoto(true, true);
    auto names = g.full();
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(Callbacks::PhotoAlbum_GetPhotoCount(), 3);
    std::set<std::string> keys;
    for (const auto& n : names) {
        keys.insert(n.substr(0, 10));
        EXPECT_TRUE(fs::exists(g.docs("photos/1/thumbnails/" + n))) << n;
        EXPECT_EQ(g.game->getFlag("photo-" + n.substr(0, 10)), "room1") << n;
    }
    EXPECT_EQ(keys.size(), 3u);
    // Nothing half-written is left beside them.
    for (const auto& e : fs::directory_iterator(g.docs("photos/1/full")))
        EXPECT_EQ(e.path().extension(), ".jpg") << e.path();
}

// The photo, its thumbnail and the slot's save image, at the sizes the settings ask for.
TEST(PhotoStore, FilesPerSlotAndTheirSizes) {
    PhotoGame g(json{{"thumbnailQuality", 0.25}});
    auto& content = g.rt().display().content();
    const double s = content.scale(), f = s == 1 ? 0.5 : 1 / s;
    const int w = static_cast<int>(content.contentWidth()), h = static_cast<int>(content.contentHeight());
    struct Case {
        double quality;
    } cases[] = {{1}, {2}};
    for (const auto& c : cases) {
        Callbacks::PhotoAlbum_DeleteAllPhotos();
        Callbacks::PhotoAlbum_SetPhotoQuality(c.quality);
        Callbacks::PhotoAlbum_TakePhoto(true, true);
        auto names = g.full();
        ASSERT_EQ(names.size(), 1u);
        Picture photo(g.docs("photos/1/full/" + names[0]));
        EXPECT_NEAR(photo.w, w * f * c.quality * s, 1) << c.quality;
        EXPECT_NEAR(photo.h, h * f * c.quality * s, 1) << c.quality;
        Picture thumb(g.docs("photos/1/thumbnails/" + names[0]));
        EXPECT_NEAR(thumb.w, w * 0.25 * s, 1);
        EXPECT_NEAR(thumb.h, h * 0.25 * s, 1);
    }
    // The save image goes into the full and the thumbnails folder but is not a photograph.
    ASSERT_TRUE(g.game->save());
    EXPECT_TRUE(fs::exists(g.docs("photos/1/full/saveImage.jpg")));
    EXPECT_TRUE(fs::exists(g.docs("photos/1/thumbnails/saveImage.jpg")));
    EXPECT_GT(Picture(g.docs("photos/1/full/saveImage.jpg")).w, 0);
    EXPECT_EQ(Callbacks::PhotoAlbum_GetPhotoCount(), 1);
    // Another slot has a tree of its own.
    Callbacks::Game_Load(2);
    EXPECT_EQ(Callbacks::PhotoAlbum_GetPhotoCount(), 0);
    EXPECT_TRUE(fs::is_directory(g.docs("photos/2/full")));
}

// A room that holds an emitter is photographed at the scale of the screen, whatever the quality
// setting asks for.
TEST(PhotoStore, ARoomWithAnEmitterIsPhotographedUnscaled) {
    PhotoGame g;
    json layout =
        json::array({{{"name", "backdrop"}, {"visual", {{"type", "shape"}, {"width", 100}, {"height", 100}}}},
                     {{"name", "sparks"}, {"visual", {{"type", "emitter"}}}}});
    writeText(g.engine.resources / "game/content/layouts/game/room2/scene.layout", layout.dump());
    g.enter("room2");
    ASSERT_TRUE(g.game->getCurrentScene()->hasElementsOfType("emitter"));
    auto& content = g.rt().display().content();
    for (double quality : {1.0, 2.0}) {
        Callbacks::PhotoAlbum_DeleteAllPhotos();
        Callbacks::PhotoAlbum_SetPhotoQuality(quality);
        Callbacks::PhotoAlbum_TakePhoto(true, true);
        auto names = g.full();
        ASSERT_EQ(names.size(), 1u);
        Picture photo(g.docs("photos/1/full/" + names[0]));
        EXPECT_NEAR(photo.w, content.contentWidth() * content.scale(), 1) << quality;
        EXPECT_NEAR(photo.h, content.contentHeight() * content.scale(), 1) << quality;
    }
}

// The room's hooks come in order around the capture; the marked element is out of the picture
// only, and one hidden before the shot stays hidden.
TEST(PhotoShot, HooksEventsAndTheCameraMark) {
    PhotoGame g;
    g.room->status = "status-attic";
    auto sticker = g.game->getCurrentScene()->getElement("sticker");
    ASSERT_TRUE(sticker);
    g.room->pre = [&] {
        g.log.push_back(std::string("sticker ") + (*sticker->isVisible() ? "shown" : "hidden"));
    };
    g.log.clear();
    Callbacks::PhotoAlbum_TakePhoto(false, true);
    const std::string shot = R"({"animationHidden":true,"flashHidden":false,"scene":"room1"})";
    EXPECT_EQ(g.log, (std::vector<std::string>{"onPrePhoto shot", "sticker shown", "photo/pre " + shot,
                                               "getPhotoStatusText", "onPostPhoto shot",
                                               "photo/taken " + shot, "photo/taken"}));
    EXPECT_EQ(sticker->isVisible(), true);
    auto names = g.full();
    ASSERT_EQ(names.size(), 1u);
    const std::string key = names[0].substr(0, 10);
    const json translated = Callbacks::Language_GetString("status-attic");
    EXPECT_EQ(g.game->getFlag("photoStatus-" + key),
              translated.is_string() ? translated : json("status-attic"));
    EXPECT_EQ(g.game->getFlag("CameraFirstUsed"), true);
    EXPECT_EQ(g.game->getFlag("FirstPhotoTaken"), true);
    EXPECT_EQ(Callbacks::PhotoAlbum_HasPhotoBeenTakenInScene("room1"), true);
    // Where the sticker lies the picture shows the grey backdrop, not red.
    Picture photo(g.docs("photos/1/full/" + names[0]));
    const float perUnit = static_cast<float>(photo.w) / g.rt().display().content().contentWidth();
    const uint8_t* p = photo.at(static_cast<int>(40 * perUnit), static_cast<int>(40 * perUnit));
    EXPECT_LT(std::abs(p[0] - p[1]), 40) << int(p[0]) << "," << int(p[1]);

    // Hidden before: hidden after. A script without a status text still gets its status flag.
    sticker->hide();
    g.room->status.reset();
    Callbacks::PhotoAlbum_TakePhoto(true, true);
    EXPECT_EQ(sticker->isVisible(), false);
    names = g.full();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(g.game->getFlag("photoStatus-" + names[1].substr(0, 10)), "");

    // The save image: no camera flags, hooks told so, both "taken" events.
    g.room->pre = nullptr;
    g.log.clear();
    Callbacks::PhotoAlbum_TakePhoto(true, true, "saveImage.jpg", std::nullopt, true);
    const std::string save = R"({"animationHidden":true,"flashHidden":true,"scene":"room1"})";
    EXPECT_EQ(g.log, (std::vector<std::string>{"onPrePhoto save", "photo/pre " + save, "onPostPhoto save",
                                               "photo/taken " + save, "photo/taken"}));
}

// A floating picture (a popped-out polaroid) is in the photo only when the camera section asks
// for it, never in the save image, and is back where it was after the shot.
TEST(PhotoShot, FloatingPicturesShowOnlyWhenTheCameraAsks) {
    PhotoGame g;
    auto& display = g.rt().display();
    auto polaroid = display.newRect(nullptr, 120, 120, 40, 40);
    polaroid->setAnchor(0.5f, 0.5f);
    polaroid->setFillColor(platform::Color{1, 0, 0, 1});
    Callbacks::Game_AddFloatingDisplayObject(polaroid);
    auto* stage = polaroid->parent();
    auto redAt = [&](const fs::path& file) {
        Picture photo(file);
        const float perUnit = static_cast<float>(photo.w) / display.content().contentWidth();
        const uint8_t* p = photo.at(static_cast<int>(120 * perUnit), static_cast<int>(120 * perUnit));
        return p[0] > 200 && p[1] < 60;
    };
    const struct {
        json include;
        bool saveImage, red;
    } cases[] = {{nullptr, false, false}, {false, false, false}, {true, false, true}, {true, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.include.dump() + (c.saveImage ? " save image" : " photo"));
        g.game->getConfig().section("game")["camera"]["includePolaroidsInPhotos"] = c.include;
        Callbacks::PhotoAlbum_DeleteAllPhotos();
        if (c.saveImage)
            Callbacks::PhotoAlbum_TakePhoto(true, true, "saveImage.jpg", std::nullopt, true);
        else
            Callbacks::PhotoAlbum_TakePhoto(true, true);
        const auto names = g.full();
        const std::string file = c.saveImage ? "saveImage.jpg" : (names.empty() ? "" : names[0]);
        ASSERT_FALSE(file.empty());
        EXPECT_EQ(redAt(g.docs("photos/1/full/" + file)), c.red);
        EXPECT_EQ(polaroid->parent(), stage);
        EXPECT_TRUE(polaroid->isVisible());
    }
}

// The camera button takes no presses for a second after a shot; the fly-in ends with its event.
TEST(PhotoShot, FlyInAndTheCameraButtonsPause) {
    PhotoGame g;
    Callbacks::PhotoAlbum_TakePhoto(true, false);
    ASSERT_EQ(Callbacks::Game_GetFloatingDisplayObjects().size(), 1u);
    g.frames(30);
    EXPECT_EQ(std::count(g.log.begin(), g.log.end(), "photo/animationComplete"), 0);
    g.frames(60);
    EXPECT_EQ(std::count(g.log.begin(), g.log.end(), "photo/animationComplete"), 1);
    g.frames(2);
    EXPECT_TRUE(Callbacks::Game_GetFloatingDisplayObjects().empty());
    // A fly-in whose room goes before it ends goes with it.
    Callbacks::PhotoAlbum_TakePhoto(true, false);
    g.enter("room2");
    g.frames(90);
    EXPECT_TRUE(Callbacks::Game_GetFloatingDisplayObjects().empty());
}

// The fly-in shows the photo with the camera's look, read from the "camera" section at the shot.
TEST(PhotoShot, TheFlyInTakesTheCamerasLook) {
    PhotoGame g;
    auto flyInPhoto = [&]() -> platform::ObjectPtr {
        auto floating = Callbacks::Game_GetFloatingDisplayObjects();
        auto group = floating.empty() ? nullptr : std::dynamic_pointer_cast<platform::Group>(floating.back());
        return group && group->numChildren() > 1 ? group->child(1) : nullptr;
    };
    Callbacks::PhotoAlbum_TakePhoto(true, false);
    auto plain = flyInPhoto();
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->kind(), platform::ObjectKind::Image);
    EXPECT_FALSE(plain->hasEffect());
    g.frames(90);
    g.game->getConfig().section("game")["camera"]["effect"] = {{"name", "filter.wobble"},
                                                               {"params", {{"amplitude", 2}}}};
    Callbacks::PhotoAlbum_TakePhoto(true, false);
    auto photo = flyInPhoto();
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->effect(), "filter.wobble");
    EXPECT_EQ(photo->effectParams().value("amplitude", 0.0), 2.0);
}

// A shot that cannot be stored records nothing: no scene flag, no photographed scene.
TEST(PhotoShot, AFailedSaveRecordsNothing) {
    PhotoGame g;
    // A folder where the file should go: the rename cannot replace it.
    fs::create_directories(g.docs("photos/1/full/blocked.jpg/inside"));
    Callbacks::PhotoAlbum_TakePhoto(true, true, "blocked.jpg");
    EXPECT_TRUE(g.game->getFlag("photo-blocked.jp").is_null());
    EXPECT_TRUE(Callbacks::PhotoAlbum_HasPhotoBeenTakenInScene("room1").is_null());
    // A name that would leave the slot's folder is refused outright.
    Callbacks::PhotoAlbum_TakePhoto(true, true, "../../escape.jpg");
    EXPECT_FALSE(fs::exists(g.docs("photos/escape.jpg")));
    EXPECT_FALSE(fs::exists(g.docs("photos/1/escape.jpg")));
}

// Every setting reads its default on a fresh slot and stores it; the switches want the number 1.
TEST(PhotoSettings, DefaultsAreStoredAtTheFirstRead) {
    PhotoGame g(json{{"photoQuality", 1.5}});
    EXPECT_TRUE(Callbacks::PhotoAlbum_IsFlashEnabled());
    EXPECT_EQ(g.game->getFlag("photoAlbum-flashEnabled"), 1);
    EXPECT_TRUE(Callbacks::PhotoAlbum_IsPhotoAnimationEnabled());
    EXPECT_TRUE(Callbacks::PhotoAlbum_IsDisplayStatusTextEnabled());
    EXPECT_TRUE(Callbacks::PhotoAlbum_IsLoadLastViewedPhotoEnabled());
    EXPECT_EQ(g.game->getFlag("photoAlbum-loadLastViewedPhotoEnabled"), true);
    EXPECT_DOUBLE_EQ(Callbacks::PhotoAlbum_GetPhotoQuality(), 1.5);
    EXPECT_EQ(g.game->getFlag("photoAlbum-photoQuality"), 1.5);
    EXPECT_DOUBLE_EQ(Callbacks::PhotoAlbum_GetFlashBrightness(), 1);
    EXPECT_DOUBLE_EQ(Callbacks::PhotoAlbum_GetPhotoScrollSpeed(), 1);
    EXPECT_DOUBLE_EQ(g.album().thumbnailQuality(), 1);

    Callbacks::PhotoAlbum_DisableFlash();
    Callbacks::PhotoAlbum_DisablePhotoAnimation();
    Callbacks::PhotoAlbum_DisableLoadLastViewedPhoto();
    EXPECT_EQ(g.game->getFlag("photoAlbum-flashEnabled"), 0);
    EXPECT_FALSE(Callbacks::PhotoAlbum_IsFlashEnabled());
    EXPECT_FALSE(Callbacks::PhotoAlbum_IsPhotoAnimationEnabled());
    EXPECT_FALSE(Callbacks::PhotoAlbum_IsLoadLastViewedPhotoEnabled());
    g.game->setFlag("photoAlbum-displayStatusTextEnabled", true);
    EXPECT_FALSE(Callbacks::PhotoAlbum_IsDisplayStatusTextEnabled());
    // A stored quality no capture could make reads as the configured one.
    g.game->setFlag("photoAlbum-photoQuality", "lots");
    EXPECT_DOUBLE_EQ(Callbacks::PhotoAlbum_GetPhotoQuality(), 1.5);
    // With the flash off a shot still counts for the room.
    Callbacks::PhotoAlbum_TakePhoto(true, true);
    EXPECT_EQ(Callbacks::PhotoAlbum_HasPhotoBeenTakenInScene("room1"), true);
}

// The manager is made before the game fills in its "camera" section, and reads what is there when
// it shoots, not what was there when it was made.
TEST(PhotoSettings, TheCameraSectionIsReadWhenAsked) {
    PhotoGame g;
    EXPECT_DOUBLE_EQ(g.album().thumbnailQuality(), 1);
    g.game->getConfig().section("game")["camera"]["thumbnailQuality"] = 0.5;
    EXPECT_DOUBLE_EQ(g.album().thumbnailQuality(), 0.5);
    g.game->getConfig().section("game")["camera"]["thumbnailQuality"] = -3;
    EXPECT_DOUBLE_EQ(g.album().thumbnailQuality(), 1);
}

// The lists are of the folders' pictures: not the save image, nothing hidden (a desktop's
// ".DS_Store", the temporary a killed write leaves), each folder listed on its own.
TEST(PhotoStore, TheListingLeavesOutWhatIsNoPhoto) {
    PhotoGame g;
    for (const char* file :
         {"full/saveImage.jpg", "full/.DS_Store", "full/.1700000000-1700000000.jpg.part-7-9",
          "thumbnails/1700000000-1700000000.jpg", "notes/1700000000-1700000005.png"})
        writeText(g.docs(std::string("photos/1/") + file), "x");
    g.album().forgetPhotoCount();
    EXPECT_EQ(Callbacks::PhotoAlbum_GetPhotoCount(), 0);
    const json listing = Callbacks::PhotoAlbum_GetPhotos();
    EXPECT_EQ(listing["full"], json::array());
    EXPECT_EQ(listing["thumbnails"], json::array({"1700000000-1700000000.jpg"}));
    EXPECT_EQ(listing["notes"], json::array({"1700000000-1700000005.png"}));
    EXPECT_EQ(listing["fullPath"], "photos/1/full/");
}

// Deleting empties the slot's folders but keeps the lists beside them.
TEST(PhotoStore, DeleteAllKeepsTheSlotsLists) {
    PhotoGame g;
    Callbacks::PhotoAlbum_TakePhoto(true, true);
    writeText(g.docs("photos/1/locked.dat"), "{}");
    Callbacks::PhotoAlbum_DeleteAllPhotos();
    EXPECT_TRUE(fs::exists(g.docs("photos/1/locked.dat")));
    EXPECT_EQ(Callbacks::PhotoAlbum_GetPhotoCount(), 0);
    fs::remove(g.docs("photos/1/locked.dat"));
    Callbacks::PhotoAlbum_TakePhoto(true, true);
    Callbacks::PhotoAlbum_DeleteAllPhotos();
    EXPECT_FALSE(fs::exists(g.docs("photos/1")));
    EXPECT_EQ(Callbacks::PhotoAlbum_GetPhotoCount(), 0);
    EXPECT_TRUE(fs::exists(g.docs("photos/1/full")));
}

// Resetting the slot takes its photographs and its photographed rooms with it.
TEST(PhotoStore, AResetSlotStartsWithoutPhotographs) {
    PhotoGame g;
    Callbacks::PhotoAlbum_TakePhoto(true, true);
    ASSERT_EQ(Callbacks::PhotoAlbum_GetPhotoCount(), 1);
    g.game->reset();
    EXPECT_EQ(Callbacks::PhotoAlbum_GetPhotoCount(), 0);
    EXPECT_TRUE(Callbacks::PhotoAlbum_HasPhotoBeenTakenInScene("room1").is_null());
}

// A prepared picture becomes a photograph of the given time with its notes layer and its entry in
// "locked.dat", but no thumbnail, no scene flag and no event.
TEST(PhotoStore, AnAddedPhotoIsEnteredAsLocked) {
    PhotoGame g;
    platform::PixelBuffer px;
    px.width = px.height = 4, px.premultiplied = false;
    px.rgba.assign(4 * 4 * 4, 200);
    for (const char* name : {"prepared.png", "scribble.png"})
        ASSERT_TRUE(
            platform::Display::savePixels(px, g.engine.resources / "game/content/images/photos" / name));
    writeText(g.docs("photos/1/locked.dat"), "not json");  // unreadable: counts as empty
    g.log.clear();
    Callbacks::PhotoAlbum_AddPhoto("prepared.png", "scribble.png", 1700000000LL, true);
    Callbacks::PhotoAlbum_AddPhoto("prepared.png", std::nullopt, 1700000100LL, false);
    Callbacks::PhotoAlbum_AddPhoto("missing.png", std::nullopt, 1700000200LL, true);
    EXPECT_EQ(g.full(), (std::vector<std::string>{"1700000000-1700000000.jpg", "1700000100-1700000100.jpg"}));
    EXPECT_EQ(Callbacks::PhotoAlbum_GetPhotoCount(), 2);
    EXPECT_GT(Picture(g.docs("photos/1/full/1700000000-1700000000.jpg")).w, 0);
    EXPECT_TRUE(fs::exists(g.docs("photos/1/notes/1700000000-1700000000.png")));
    EXPECT_TRUE(Callbacks::PhotoAlbum_GetPhotos()["thumbnails"].empty());
    std::ifstream list(g.docs("photos/1/locked.dat"));
    EXPECT_EQ(json::parse(list, nullptr, false),
              (json{{"1700000000-1700000000.jpg", true}, {"1700000100-1700000100.jpg", false}}));
    EXPECT_TRUE(g.game->getFlag("photo-1700000000").is_null());
    EXPECT_TRUE(g.log.empty());
}

// Every file of the store is replaced whole, through a new file renamed over the old one: a link
// to the old file still names the old one afterwards. Written over in place, a crash midway would
// leave half a picture or half a list.
TEST(PhotoStore, EveryFileIsReplacedWhole) {
    PhotoGame g;
    platform::PixelBuffer px;
    px.width = px.height = 4, px.premultiplied = false;
    px.rgba.assign(4 * 4 * 4, 90);
    for (const char* name : {"prepared.png", "scribble.png"})
        ASSERT_TRUE(
            platform::Display::savePixels(px, g.engine.resources / "game/content/images/photos" / name));
    const std::function<void()> shoot = [] { Callbacks::PhotoAlbum_TakePhoto(true, true, "fixed.jpg"); };
    const std::function<void()> save = [&] { ASSERT_TRUE(g.game->save()); };
    bool locked = false;
    const std::function<void()> add = [&] {
        locked = !locked;
        Callbacks::PhotoAlbum_AddPhoto("prepared.png", "scribble.png", 1700000000LL, locked);
    };
    const struct {
        const char* file;
        const std::function<void()>& write;
    } cases[] = {
        {"photos/1/full/fixed.jpg", shoot},
        {"photos/1/thumbnails/fixed.jpg", shoot},
        {"photos/1/full/saveImage.jpg", save},
        {"photos/1/thumbnails/saveImage.jpg", save},
        {"photos/1/full/1700000000-1700000000.jpg", add},
        {"photos/1/notes/1700000000-1700000000.png", add},
        {"photos/1/locked.dat", add},
    };
    fs::create_directories(g.docs("links"));
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        c.write();
        ASSERT_TRUE(fs::exists(g.docs(c.file)));
        const fs::path link = g.docs("links/" + std::to_string(n++));
        fs::create_hard_link(g.docs(c.file), link);
        c.write();
        ASSERT_TRUE(fs::exists(g.docs(c.file)));
        EXPECT_FALSE(fs::equivalent(link, g.docs(c.file)));
        EXPECT_GT(fs::file_size(g.docs(c.file)), 0u);
    }
    // Nothing but the store's own files is left in its folders.
    for (const auto& e : fs::recursive_directory_iterator(g.docs("photos/1"))) {
        if (!e.is_regular_file()) continue;
        const std::string ext = e.path().extension().string();
        EXPECT_TRUE(ext == ".jpg" || ext == ".png" || ext == ".dat") << e.path();
    }
}
