// WebP pictures through the image constructors: suffix choice, alpha, and files that are broken.
#include <gtest/gtest.h>

#include "platform/image/webp/webp_decoder.h"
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

// Gives each test its own folder of opaque pictures. The tests build their Headless in the body,
// after SetUp has written the files, and TearDown deletes the folder. The "pic" pair differs in
// colour on purpose: the colour drawn tells which of the two files was chosen.
class WebpFiles : public ::testing::Test {
  protected:
    std::filesystem::path res = testsupport::freshDir("webp");
    void SetUp() override {
        writeBytes(res / "images/pic.webp", encodeWebp(solid(8, 8, 255, 0, 0, 255), 8, 8));
        // Twice the side of the plain file, so 16 pixels over the factor 2 come to the same 8
        // units.
        writeBytes(res / "images/pic@2x.webp", encodeWebp(solid(16, 16, 0, 255, 0, 255), 16, 16));
        writeBytes(res / "images/sheet.webp", encodeWebp(solid(64, 32, 0, 0, 255, 255), 64, 32));
    }
    void TearDown() override { std::filesystem::remove_all(res); }
};

TEST_F(WebpFiles, ConstructorsReadWebpAndItsResolutionSuffixes) {
    struct Case {
        int w, h;
        Rgb colour;  // plain file red, "@2x" green
    };
    // The same name is asked for at both screen sizes; only the expected colour changes with the
    // scale.
    for (Case c : {Case{480, 320, {255, 0, 0}}, Case{960, 640, {0, 255, 0}}}) {
        SCOPED_TRACE(c.w);
        Headless h(c.w, c.h, res);
        auto img = h.display().newImage(nullptr, "images/pic.webp");
        ASSERT_TRUE(img);
        EXPECT_FLOAT_EQ(img->width(), 8);  // pixels over the suffix's factor either way
        img->setPosition(100, 100);
        expectNear(colourAt(h, 100, 100), c.colour);

        auto rect = h.display().newImageRect(nullptr, "images/pic.webp", 50, 30);
        ASSERT_TRUE(rect);
        EXPECT_FLOAT_EQ(rect->width(), 50);

        // There is no "@2x" sheet, so both screen sizes read this one: 64 / 16 columns by 32 / 16
        // rows make 8 frames.
        auto sheet = h.display().newImageSheet("images/sheet.webp", 16, 16);
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->frameCount, 8);
        // Indexes count from 0 here, so 3 is the fourth frame, the last of the top row.
        auto frame = h.display().newImageFromSheet(nullptr, sheet, 3);
        ASSERT_TRUE(frame);
        frame->setPosition(300, 200);
        expectNear(colourAt(h, 300, 200), {0, 0, 255});

        int pw = 0, ph = 0;
        // A texture loaded by its full path reports the pixels of the file itself, 16 at either
        // screen size, not divided by the suffix's factor.
        EXPECT_TRUE(h.display().loadTexture(res / "images/pic@2x.webp", &pw, &ph));
        EXPECT_EQ(pw, 16);
        EXPECT_EQ(ph, 16);
    }
}

TEST_F(WebpFiles, AlphaIsPremultipliedOnceAndOpaquePicturesDecodeAsRgb) {
    writeBytes(res / "half.webp", encodeWebp(solid(4, 4, 255, 0, 0, 128), 4, 4));
    // The trailing false asks for lossy encoding, so the colours come back only approximately.
    writeBytes(res / "lossy.webp", encodeWebp(solid(16, 16, 40, 160, 220, 255), 16, 16, false));
    Headless h(480, 320, res);
    DecodedImage half, opaque, lossy;
    ASSERT_TRUE(h.display().decodeImageFile(res / "half.webp", half));
    EXPECT_EQ(half.format, PixelFormat::Rgba);
    EXPECT_TRUE(half.premultiplied);
    EXPECT_EQ(half.pixels.size(), 4u * 4 * 4);
    // 255 * 128 / 255 = 128, give or take one for rounding.
    EXPECT_NEAR(half.pixels.data()[0], 128, 1);  // red already carries the alpha
    ASSERT_TRUE(h.display().decodeImageFile(res / "images/pic.webp", opaque));
    EXPECT_EQ(opaque.format, PixelFormat::Rgb);
    EXPECT_EQ(opaque.pixels.size(), 8u * 8 * 3);
    ASSERT_TRUE(h.display().decodeImageFile(res / "lossy.webp", lossy));
    EXPECT_EQ(lossy.format, PixelFormat::Rgb);

    h.display().background = {0, 0, 0, 1};
    h.display().newImageRect(nullptr, "half.webp", 40, 40)->setPosition(100, 100);
    h.display().newImageRect(nullptr, "lossy.webp", 40, 40)->setPosition(300, 100);
    // Over black, half-covered red shows at half strength; multiplied twice it would show a quarter.
    expectNear(colourAt(h, 100, 100), {128, 0, 0});
    // The wider tolerance of 12 leaves room for what lossy coding does to the colour.
    expectNear(colourAt(h, 300, 100), {40, 160, 220}, 12);
}

TEST_F(WebpFiles, BrokenFilesGiveNoImageAndOneDebugLineEach) {
    std::string good = encodeWebp(solid(8, 8, 255, 0, 0, 255), 8, 8);
    writeBytes(res / "truncated.webp", good.substr(0, good.size() / 2));
    std::string garbage = good;
    // The first 20 bytes are the RIFF header (12) and the first chunk's name and size (8). They
    // stay intact, so the file still looks like WebP and only its contents are damaged.
    for (size_t i = 20; i < garbage.size(); ++i) garbage[i] = static_cast<char>(0xA5);
    writeBytes(res / "garbage.webp", garbage);
    writeBytes(res / "text.webp", "not a picture");
    writeBytes(res / "empty.webp", "");
    const char* broken[] = {"truncated.webp", "garbage.webp", "text.webp", "empty.webp"};
    Headless h(480, 320, res);
    ::testing::internal::CaptureStderr();
    // Two rounds of four loaders make eight failures for each file, yet its path may turn up in
    // the output only once.
    for (int round = 0; round < 2; ++round) {
        for (const char* name : broken) {
            EXPECT_FALSE(h.display().newImage(nullptr, name)) << name;
            EXPECT_FALSE(h.display().newImageRect(nullptr, name, 10, 10)) << name;
            EXPECT_FALSE(h.display().newImageSheet(name, 4, 4)) << name;
            EXPECT_FALSE(h.display().loadTexture(res / name)) << name;
        }
    }
    std::string said = ::testing::internal::GetCapturedStderr();
    for (const char* name : broken) {
        std::string file = (res / name).string();
        size_t first = said.find(file);
        // Must stop the test here: npos + 1 wraps to 0, and the search below would start over from
        // the beginning.
        ASSERT_NE(first, std::string::npos) << name << " in:\n" << said;
        EXPECT_EQ(said.find(file, first + 1), std::string::npos) << name << " said twice:\n" << said;
    }
    EXPECT_NE(said.find("truncated"), std::string::npos) << said;
}

TEST(WebpPlaceholder, TheBuildsWebpPictureShows) {
    const char* built = std::getenv("ADVENTURE_RESOURCES");
    // Checked before Headless takes the path, since getenv gives null for an unset variable.
    ASSERT_TRUE(built) << "the test environment names the build's resource folder";
    Headless h(480, 320, built);
    auto img = h.display().newImage(nullptr, "game/content/images/demo/checker.webp");
    ASSERT_TRUE(img);
    EXPECT_FLOAT_EQ(img->width(), 64);
    img->setPosition(100, 100);
    // The picture is centred on its position, so its left edge is at 100 - 32 = 68 and the point
    // read is 20 units in, at 88.
    expectNear(colourAt(h, 100 - 32 + 20, 100 - 32 + 20), {240, 160, 30});  // inside its badge
}

TEST(WebpDecoder, EveryTruncationIsRefusedAndDamageNeverCrashes) {
    std::string good = encodeWebp(solid(8, 8, 10, 20, 30, 200), 8, 8);
    std::string lossy = encodeWebp(solid(8, 8, 10, 20, 30, 255), 8, 8, false);
    WebpDecoder decoder;
    for (const std::string& file : {good, lossy}) {
        auto bytes = reinterpret_cast<const uint8_t*>(file.data());
        DecodedImage out;
        std::string error;
        ASSERT_TRUE(decoder.decode(bytes, file.size(), out, error)) << error;
        // Covers each proper prefix, the empty one included. `out` still holds the pixels of the
        // full decode when the loop begins, so a refusal also has to clear what an earlier success
        // left behind.
        for (size_t n = 0; n < file.size(); ++n) {
            EXPECT_FALSE(decoder.decode(bytes, n, out, error)) << n << " of " << file.size();
            EXPECT_FALSE(error.empty());
            EXPECT_TRUE(out.pixels.empty());
        }
        // A flipped byte may still decode (lossy data has slack), but only ever to a whole picture.
        for (size_t i = 0; i < file.size(); ++i) {
            std::string damaged = file;
            // XOR with a nonzero mask changes the byte whatever its value, and the fresh copy
            // keeps the damage to one byte at a time.
            damaged[i] = static_cast<char>(damaged[i] ^ 0x5A);
            auto data = reinterpret_cast<const uint8_t*>(damaged.data());
            if (decoder.decode(data, damaged.size(), out, error)) {
                // Measured against the size the decoder itself reports, because the damage may
                // have altered the dimensions. An undamaged 8 by 8 picture would be 256 bytes as
                // RGBA or 192 as RGB.
                EXPECT_EQ(out.pixels.size(),
                          static_cast<size_t>(out.width) * out.height * bytesPerPixel(out.format));
            }
        }
    }
    DecodedImage out;
    std::string error;
    EXPECT_FALSE(decoder.decode(nullptr, 0, out, error));
}

TEST(WebpDecoder, AHeaderThatClaimsAHugePictureIsRefusedBeforeDecoding) {
    // A lossless header for 16384 by 16384 (the most WebP can say) followed by nothing.
    std::string file = encodeWebp(solid(8, 8, 0, 0, 0, 255), 8, 8);
    // The patch below relies on the lossless layout, so the chunk name is checked first.
    ASSERT_EQ(file.substr(12, 4), "VP8L");
    uint32_t bits = (16383u) | (16383u << 14);  // width - 1 and height - 1, 14 bits each
    // The size field starts at 21, after the 20 header bytes and the one-byte VP8L signature,
    // lowest byte first: FF FF FF 0F.
    for (int i = 0; i < 4; ++i) file[21 + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    DecodedImage out;
    std::string error;
    EXPECT_FALSE(
        WebpDecoder().decode(reinterpret_cast<const uint8_t*>(file.data()), file.size(), out, error));
    // The reason matters, because damaged data would be refused as well. At four bytes a pixel the
    // claimed size would need 1 GiB.
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
}

}  // namespace
