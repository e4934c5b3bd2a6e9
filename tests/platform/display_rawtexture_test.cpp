// Textures made from raw pixel bytes under a name, the memory blocks that hold pixels, and a
// decoded WebP picture turned into such a texture.
#include <gtest/gtest.h>

#include "support/headless.h"
#include "support/pixels.h"
#include "support/webp.h"

using namespace platform;
using testsupport::colourAt;
using testsupport::expectNear;
using testsupport::Headless;
using testsupport::Rgb;

namespace {

// Registers pixel bytes with a headless Display under a name, then draws or looks up that name to
// check formats, refusals, lifetimes and which source a name means. The usual path is newTexture,
// then an image made by name and directory, then colourAt at the image's position. The display's
// name table and the returned handle are separate from the images: releasing frees the name, while
// an image already made goes on drawing. Each texture test builds its own engine, so names never
// carry over between tests. The memory block test needs no engine.
std::vector<uint8_t> repeat(std::vector<uint8_t> pixel, int count) {
    std::vector<uint8_t> out;
    for (int i = 0; i < count; ++i) out.insert(out.end(), pixel.begin(), pixel.end());
    return out;
}

TEST(RawTextures, EachFormatDrawsItsPixels) {
    struct Case {
        const char* what;
        PixelFormat format;
        std::vector<uint8_t> pixel;
        bool premultiplied;
        Rgb overBlack;
    };
    // The two rgba rows must end at the same colour. Straight 200 at alpha 128 gives 200 * 128 /
    // 255, about 100, while the premultiplied row already stores 100 and must not be multiplied
    // again.
    const Case cases[] = {
        {"mask: white at its coverage", PixelFormat::Mask, {128}, false, {128, 128, 128}},
        {"rgb: opaque", PixelFormat::Rgb, {10, 200, 30}, false, {10, 200, 30}},
        {"rgba, straight", PixelFormat::Rgba, {200, 100, 0, 128}, false, {100, 50, 0}},
        {"rgba, premultiplied", PixelFormat::Rgba, {100, 50, 0, 128}, true, {100, 50, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Headless h(480, 320);
        // Black adds nothing behind a half-covered pixel, so the colour read back is the texture's
        // own contribution.
        h.display().background = {0, 0, 0, 1};
        // Sixteen copies give exactly the bytes a 4x4 picture takes: 16 for mask, 48 for rgb, 64
        // for rgba.
        auto bytes = repeat(c.pixel, 4 * 4);
        auto tex = h.display().newTexture("raw/pixels", c.format, 4, 4, bytes, c.premultiplied);
        ASSERT_TRUE(tex);
        EXPECT_EQ(tex->filename(), "raw/pixels");
        EXPECT_EQ(tex->baseDir(), BaseDir::Resource);
        EXPECT_EQ(tex->format(), c.format);
        auto img = h.display().newImage(nullptr, tex->filename(), tex->baseDir());
        ASSERT_TRUE(img);
        EXPECT_FLOAT_EQ(img->width(), 4);  // one content unit a pixel
        // Enlarged so the sampled point lies well inside; all pixels are equal, so scaling cannot
        // change the colour.
        img->setSize(40, 40);
        img->setPosition(100, 100);
        expectNear(colourAt(h, 100, 100), c.overBlack);
    }
}

TEST(RawTextures, ByteCountsAndSizesThatDoNotMatchAreRefused) {
    struct Case {
        PixelFormat format;
        int w, h;
        size_t bytes;
    };
    // Rgba at 4x4 takes 64 bytes, so 63 and 65 miss by one on either side. Some rows have a
    // product that agrees with the byte count, 0 * 4 * 3 = 0 and -4 * -4 = 16, so the sides
    // themselves must be checked. In the last row 2^30 * 2^30 * 4 is 2^62, which 32-bit arithmetic
    // would wrap to 0.
    const Case cases[] = {
        {PixelFormat::Rgba, 4, 4, 63},
        {PixelFormat::Rgba, 4, 4, 65},
        {PixelFormat::Rgb, 4, 4, 64},
        {PixelFormat::Mask, 4, 4, 15},
        {PixelFormat::Mask, 4, 4, 0},
        {PixelFormat::Rgb, 0, 4, 0},
        {PixelFormat::Rgb, 4, -1, 12},
        {PixelFormat::Mask, -4, -4, 16},
        {PixelFormat::Rgba, 1 << 30, 1 << 30, 16},  // the product overflows no size check
    };
    Headless h(480, 320);
    // Longer than the largest count in the table, 65, so every span stays inside the pool.
    std::vector<uint8_t> pool(128, 255);
    ::testing::internal::CaptureStderr();
    for (const auto& c : cases) {
        SCOPED_TRACE(formatName(c.format) + " " + std::to_string(c.w) + "x" + std::to_string(c.h) + " " +
                     std::to_string(c.bytes));
        EXPECT_FALSE(h.display().newTexture("raw", c.format, c.w, c.h, std::span(pool.data(), c.bytes)));
        // A refusal must leave no entry behind; a leftover would also make the next case fail for
        // a taken name instead of its size.
        EXPECT_FALSE(h.display().findTexture("raw"));
    }
    // 48 bytes is right for 4x4 rgb, which leaves the empty name as the only reason to refuse.
    std::vector<uint8_t> ok(16 * 3, 7);
    EXPECT_FALSE(h.display().newTexture("", PixelFormat::Rgb, 4, 4, ok));
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("63 bytes for 4x4 rgba, which takes 64"), std::string::npos) << said;
    EXPECT_FALSE(h.display().newImage(nullptr, "raw"));
}

TEST(RawTextures, ReleasingForgetsTheNameWhileImagesKeepDrawing) {
    Headless h(480, 320);
    auto red = repeat({255, 0, 0}, 4), green = repeat({0, 255, 0}, 4);
    auto tex = h.display().newTexture("swatch", PixelFormat::Rgb, 2, 2, red);
    ASSERT_TRUE(tex);
    EXPECT_FALSE(h.display().newTexture("swatch", PixelFormat::Rgb, 2, 2, green));  // the name is taken
    auto shown = h.display().newImageRect(nullptr, "swatch", 40, 40);
    ASSERT_TRUE(shown);
    shown->setPosition(100, 100);
    // Frames of 1x1 over a 2x2 texture give 2 * 2 = 4.
    auto sheet = h.display().newImageSheet("swatch", 1, 1);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->frameCount, 4);

    tex->release();
    EXPECT_TRUE(tex->released());
    EXPECT_FALSE(tex->texture());
    EXPECT_FALSE(h.display().findTexture("swatch"));
    EXPECT_FALSE(h.display().newImage(nullptr, "swatch"));
    // The handle's release already took the name out, so releasing by name finds nothing and
    // reports false.
    EXPECT_FALSE(h.display().releaseTexture("swatch"));
    expectNear(colourAt(h, 100, 100), {255, 0, 0});  // the image still holds its texture

    // The name is free again; the old handle's release does not touch the new texture.
    auto again = h.display().newTexture("swatch", PixelFormat::Rgb, 2, 2, green);
    ASSERT_TRUE(again);
    tex->release();
    EXPECT_TRUE(h.display().findTexture("swatch"));
    auto fresh = h.display().newImageRect(nullptr, "swatch", 40, 40);
    fresh->setPosition(300, 100);
    expectNear(colourAt(h, 300, 100), {0, 255, 0});
    // Two textures made under one name are on screen at once, each image keeping the one it was
    // made from.
    expectNear(colourAt(h, 100, 100), {255, 0, 0});
    // Releasing by name reaches the handle too, which then reports itself released.
    EXPECT_TRUE(h.display().releaseTexture("swatch"));
    EXPECT_TRUE(again->released());
}

TEST(RawTextures, AHandleOutlivingTheEngineIsHarmless) {
    // Declared outside the block so that it outlives the engine, which is destroyed at the closing
    // brace.
    std::shared_ptr<NamedTexture> kept;
    {
        Headless h(120, 80);
        kept = h.display().newTexture("kept", PixelFormat::Mask, 2, 2, std::vector<uint8_t>(4, 9));
        ASSERT_TRUE(kept);
    }
    // The engine took its GPU texture down with it; the handle only remembers what it was.
    EXPECT_TRUE(kept->released());
    kept->release();
    EXPECT_EQ(kept->filename(), "kept");
}

TEST(RawTextures, ANameBelongsToItsDirectoryAndComesBeforeAFileThere) {
    Headless h(480, 320);
    std::filesystem::create_directories(h.resources / "images");
    // The same blue file goes into both directories and the texture is yellow, so the colour drawn
    // tells which source answered the name.
    PixelBuffer blue{2, 2, repeat({0, 0, 255, 255}, 4), false};
    ASSERT_TRUE(Display::savePixels(blue, h.resources / "images/a.png"));
    ASSERT_TRUE(Display::savePixels(blue, h.documents / "images/a.png"));
    auto tex = h.display().newTexture("images/a.png", PixelFormat::Rgb, 2, 2, repeat({255, 255, 0}, 4), false,
                                      BaseDir::Documents);
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->baseDir(), BaseDir::Documents);
    auto fromTexture = h.display().newImageRect(nullptr, "images/a.png", 40, 40, BaseDir::Documents);
    auto fromFile = h.display().newImageRect(nullptr, "images/a.png", 40, 40, BaseDir::Resource);
    ASSERT_TRUE(fromTexture && fromFile);
    fromTexture->setPosition(100, 100);
    fromFile->setPosition(300, 100);
    expectNear(colourAt(h, 100, 100), {255, 255, 0});
    expectNear(colourAt(h, 300, 100), {0, 0, 255});
    // Only a file has this name under Resource, and a file is not a texture to release.
    EXPECT_FALSE(h.display().releaseTexture("images/a.png", BaseDir::Resource));
    EXPECT_TRUE(h.display().releaseTexture("images/a.png", BaseDir::Documents));
    // Released, the name means the file again.
    auto file = h.display().newImageRect(nullptr, "images/a.png", 40, 40, BaseDir::Documents);
    ASSERT_TRUE(file);
    file->setPosition(200, 200);
    expectNear(colourAt(h, 200, 200), {0, 0, 255});
}

TEST(RawTextures, ADecodedWebpBecomesATextureUnderItsPath) {
    // What a WebP texture cache above the engine does: decode into a block, make a texture of it.
    Headless h(480, 320);
    auto file = h.resources / "images/pic.webp";
    testsupport::writeBytes(file, testsupport::encodeWebp(testsupport::solid(6, 6, 0, 0, 255, 255), 6, 6));
    DecodedImage decoded;
    ASSERT_TRUE(h.display().decodeImageFile(file, decoded));
    auto tex = h.display().newTexture("images/pic.webp", decoded);
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 6);
    // The opaque picture decodes to three channels, and the texture takes its size and format from
    // the decoded image.
    EXPECT_EQ(tex->format(), PixelFormat::Rgb);
    auto img = h.display().newImageRect(nullptr, tex->filename(), 40, 40, tex->baseDir());
    ASSERT_TRUE(img);
    img->setPosition(100, 100);
    expectNear(colourAt(h, 100, 100), {0, 0, 255});
}

TEST(MemoryBlock, ResizeKeepsBytesZeroesNewOnesAndRefusesWhatCannotBeHad) {
    const uint8_t seed[] = {1, 2, 3};
    MemoryBlock block(seed, 3);
    ASSERT_EQ(block.size(), 3u);
    ASSERT_TRUE(block.resize(6));
    EXPECT_EQ(std::vector<uint8_t>(block.bytes().begin(), block.bytes().end()),
              (std::vector<uint8_t>{1, 2, 3, 0, 0, 0}));
    ASSERT_TRUE(block.resize(2));
    EXPECT_EQ(block.data()[1], 2);
    // The largest size_t value cannot be allocated; resize must report that by returning false and
    // leave the block as it was.
    EXPECT_FALSE(block.resize(static_cast<size_t>(-1)));
    EXPECT_EQ(block.size(), 2u);  // unchanged by the refusal
    MemoryBlock copy = block;
    copy.data()[0] = 9;
    EXPECT_EQ(block.data()[0], 1);  // a value: copies do not share bytes
    block.clear();
    EXPECT_TRUE(block.empty());
}

}  // namespace
