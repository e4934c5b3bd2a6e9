// The WebP twins that stand in for ".png", ".jpg" and ".jpeg" names: which names are substituted,
// at which resolution and in which folder, and the texture cache they share.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/headless.h"
#include "support/pixels.h"
#include "support/webp.h"

using namespace platform;
using testsupport::colourAt;
using testsupport::encodeWebp;
using testsupport::expectNear;
using testsupport::Headless;
using testsupport::Rgb;
using testsupport::solid;
using testsupport::writeBytes;

namespace {

constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0},
    kGrey{128, 128, 128};

// A picture of one colour, `side` pixels square, in the format its extension names.
void picture(const std::filesystem::path& file, int side, Rgb c) {
    std::filesystem::create_directories(file.parent_path());
    auto u8 = [](int v) { return static_cast<uint8_t>(v); };
    if (file.extension() == ".webp") {
        writeBytes(file, encodeWebp(solid(side, side, u8(c.r), u8(c.g), u8(c.b), 255), side, side));
        return;
    }
    PixelBuffer pb{side, side, solid(side, side, u8(c.r), u8(c.g), u8(c.b), 255), false};
    // Anything that is not ".jpg"/".jpeg" is written as PNG, a name without extension too.
    ASSERT_TRUE(Display::savePixels(pb, file, 100));
}

TEST(WebpTwinName, OnlyThePictureExtensionsAreReplaced) {
    struct Case {
        const char* name;
        std::optional<std::string> twin;
    };
    const Case cases[] = {
        {"room.png", "room.webp"},
        {"images/sample/room.jpg", "images/sample/room.webp"},
        {"photo.jpeg", "photo.webp"},
        {"LOUD.PNG", "LOUD.webp"},
        {"room@2x.png", "room@2x.webp"},
        {"room.webp", std::nullopt},
        {"room.gif", std::nullopt},
        {"room", std::nullopt},
        {"folder.png/room", std::nullopt},
        {"room.png.bak", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(webpTwinName(c.name), c.twin) << c.name;
}

// Which file an image of a name is drawn from, for the files present, the scale and the switch.
TEST(WebpTwins, TheTwinStandsInWhereTheNamedFileWouldBeLoaded) {
    struct File {
        const char* name;
        int side;
        Rgb colour;
    };
    struct Case {
        const char* what;
        std::vector<File> files;
        int screenWidth;  // 480: plain pictures; 960: "@2x"
        bool substitute;
        const char* name;
        std::optional<Rgb> shown;  // nothing: no image
    };
    const Case cases[] = {
        {"a plain twin", {{"pic.png", 8, kRed}, {"pic.webp", 8, kGreen}}, 480, true, "pic.png", kGreen},
        {"switched off", {{"pic.png", 8, kRed}, {"pic.webp", 8, kGreen}}, 480, false, "pic.png", kRed},
        {"only the twin is shipped", {{"pic.webp", 8, kGreen}}, 480, true, "pic.png", kGreen},
        {"jpg", {{"photo.jpg", 8, kGrey}, {"photo.webp", 8, kGreen}}, 480, true, "photo.jpg", kGreen},
        {"jpeg", {{"photo.jpeg", 8, kGrey}, {"photo.webp", 8, kGreen}}, 480, true, "photo.jpeg", kGreen},
        {"the twin at the load's suffix",
         {{"pic.png", 8, kRed}, {"pic.webp", 8, kGreen}, {"pic@2x.webp", 16, kBlue}},
         960,
         true,
         "pic.png",
         kBlue},
        {"a sharper named file is kept",
         {{"pic.webp", 8, kGreen}, {"pic@2x.png", 16, kYellow}},
         960,
         true,
         "pic.png",
         kYellow},
        {"no suffix above the scale",
         {{"pic.png", 8, kRed}, {"pic@2x.webp", 16, kBlue}},
         480,
         true,
         "pic.png",
         kRed},
        {"a name without a picture extension",
         {{"bare", 8, kRed}, {"bare.webp", 8, kGreen}},
         480,
         true,
         "bare",
         kRed},
        {"a WebP name is itself", {{"pic.webp", 8, kGreen}}, 480, true, "pic.webp", kGreen},
        {"nothing at all", {}, 480, true, "pic.png", std::nullopt},
        {"a twin that does not decode",
         {{"pic.png", 8, kRed}},
         480,
         true,
         "pic.png",
         kRed},  // the fixture writes a broken pic.webp for this case
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto res = testsupport::freshDir("twin");
        for (const auto& f : c.files) picture(res / f.name, f.side, f.colour);
        if (std::string(c.what) == "a twin that does not decode")
            writeBytes(res / "pic.webp", "RIFF....WEBPjunk");
        {
            Headless h(c.screenWidth, c.screenWidth * 2 / 3, res);
            h.display().setWebpSubstitution(c.substitute);
            EXPECT_EQ(h.display().resolveImage(c.name, BaseDir::Resource).has_value(), c.shown.has_value());
            auto img = h.display().newImage(nullptr, c.name);
            ASSERT_EQ(bool(img), c.shown.has_value());
            if (img) {
                EXPECT_FLOAT_EQ(img->width(), 8);  // pixels over the suffix's factor
                EXPECT_EQ(img->path, c.name);
                img->setPosition(100, 100);
                expectNear(colourAt(h, 100, 100), *c.shown);
            }
        }
        std::filesystem::remove_all(res);
    }
}

TEST(WebpTwins, TheTwinIsLookedForInTheFolderTheImageComesFrom) {
    auto res = testsupport::freshDir("twinres");
    picture(res / "pic.webp", 8, kGreen);
    picture(res / "own.png", 8, kRed);
    {
        Headless h(480, 320, res);
        h.display().setWebpSubstitution(true);
        picture(h.documents / "pic.png", 8, kYellow);
        picture(h.documents / "own.png", 8, kGrey);
        picture(h.documents / "own.webp", 8, kBlue);
        // The resource folder's twin is no twin of a documents file of the same name.
        auto photo = h.display().newImage(nullptr, "pic.png", BaseDir::Documents);
        ASSERT_TRUE(photo);
        photo->setPosition(100, 100);
        expectNear(colourAt(h, 100, 100), kYellow);
        auto own = h.display().newImage(nullptr, "own.png", BaseDir::Documents);
        ASSERT_TRUE(own);
        own->setPosition(200, 100);
        expectNear(colourAt(h, 200, 100), kBlue);
        auto resource = h.display().newImage(nullptr, "own.png");
        ASSERT_TRUE(resource);
        resource->setPosition(300, 100);
        expectNear(colourAt(h, 300, 100), kRed);
    }
    std::filesystem::remove_all(res);
}

TEST(WebpTwins, SheetsEmittersAndMasksTakeTheTwinWithTheirOwnOptions) {
    auto res = testsupport::freshDir("twinsheet");
    picture(res / "sheet.png", 32, kRed);
    picture(res / "sheet@2x.webp", 64, kBlue);
    picture(res / "fx/dot.png", 8, kRed);
    picture(res / "fx/dot.webp", 8, kGreen);
    picture(res / "mask.png", 8, kRed);
    picture(res / "mask@2x.webp", 24, kRed);
    picture(res / "brokenmask@2x.png", 16, kRed);
    writeBytes(res / "brokenmask@2x.webp", "RIFF....WEBPjunk");
    {
        Headless h(960, 640, res);
        h.display().setWebpSubstitution(true);
        // Options without a folder, and frames in the plain sheet's pixels.
        auto sheet = h.display().newImageSheet("sheet.png", nlohmann::json{{"width", 16}, {"height", 16}});
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->frameCount, 4);
        EXPECT_EQ(sheet->pixelFrameWidth, 32);
        auto frame = h.display().newImageFromSheet(nullptr, sheet, 3);
        ASSERT_TRUE(frame);
        EXPECT_FLOAT_EQ(frame->width(), 16);
        frame->setPosition(100, 100);
        expectNear(colourAt(h, 100, 100), kBlue);

        auto uniform = h.display().newImageSheet("sheet.png", 8, 8);
        ASSERT_TRUE(uniform);
        EXPECT_EQ(uniform->frameCount, 16);
        EXPECT_EQ(uniform->texture, sheet->texture);  // one decode of the twin for both sheets

        // Masks too, and a broken twin leaves the named file at the same resolution.
        auto mask = h.display().newMask("mask.png");
        ASSERT_TRUE(mask);
        EXPECT_FLOAT_EQ(mask->width(), 12);
        auto fallback = h.display().newMask("brokenmask.png");
        ASSERT_TRUE(fallback);
        EXPECT_FLOAT_EQ(fallback->width(), 8);

        nlohmann::json params = {{"textureFileName", "dot.png"}, {"maxParticles", 1}, {"duration", -1}};
        auto emitter = h.display().newEmitter(nullptr, params, "fx");
        ASSERT_TRUE(emitter);
        const auto* entry = h.display().webpCache().find(
            WebpCache::keyFor(res / "fx/dot.webp", h.display().defaults.sampling));
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->width, 8);
        EXPECT_EQ(entry->format, PixelFormat::Rgb);  // opaque twins decode without alpha
        EXPECT_FALSE(entry->texture.expired());
    }
    std::filesystem::remove_all(res);
}

TEST(WebpTwins, ImagesOfOneFileShareATextureThatStaysWhileAnyShowsIt) {
    auto res = testsupport::freshDir("twinshare");
    picture(res / "room.png", 8, kRed);
    picture(res / "room.webp", 8, kGreen);
    {
        Headless h(480, 320, res);
        h.display().setWebpSubstitution(true);
        WebpCache& cache = h.display().webpCache();
        const std::string key = WebpCache::keyFor(res / "room.webp", h.display().defaults.sampling);

        auto a = h.display().newImageRect(nullptr, "room.png", 40, 40);
        auto b = h.display().newImageRect(nullptr, "room.png", 40, 40);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->texture(), b->texture());
        EXPECT_EQ(cache.decodes(), 1u);
        a->setPosition(100, 100);
        b->setPosition(300, 100);

        // Removing one image, or dropping the cache's entry, leaves the other one its picture.
        a->removeSelf();
        a.reset();
        cache.clear(key);
        expectNear(colourAt(h, 300, 100), kGreen);
        expectNear(colourAt(h, 100, 100), {0, 0, 0});

        // After the entry went, the next image decodes the file again; while it is there, a new
        // image shares what is shown.
        auto c = h.display().newImageRect(nullptr, "room.png", 40, 40);
        ASSERT_TRUE(c);
        EXPECT_EQ(cache.decodes(), 2u);
        auto d = h.display().newImage(nullptr, "room.png");
        ASSERT_TRUE(d);
        EXPECT_EQ(d->texture(), c->texture());
        EXPECT_EQ(cache.decodes(), 2u);
        c->setPosition(200, 200);
        expectNear(colourAt(h, 200, 200), kGreen);
        expectNear(colourAt(h, 300, 100), kGreen);

        // Once nothing shows the file, its texture is given back; a later image decodes anew.
        std::weak_ptr<Texture> shown = c->texture();
        for (auto* img : {&b, &c, &d}) (*img)->removeSelf(), img->reset();
        EXPECT_TRUE(shown.expired());
        EXPECT_EQ(cache.liveTextures(), 0u);
        EXPECT_TRUE(h.display().newImage(nullptr, "room.png"));
        EXPECT_EQ(cache.decodes(), 3u);
    }
    std::filesystem::remove_all(res);
}

}  // namespace
