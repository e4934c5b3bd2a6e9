// The art tool run as the build runs it, on the descriptions in tests/fixtures/art: the sizes of
// the three resolutions, the colours where the shapes are, the icon sheet's frame places, and a
// broken description failing with its file and entry named.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/display/display.h"
#include "support/headless.h"
#include "support/tool_run.h"

namespace {

namespace fs = std::filesystem;

struct ArtPixel {
    int r, g, b, a;
};

// A picture the tool wrote, read back as RGBA.
class ArtImage {
  public:
    explicit ArtImage(const fs::path& file) {
        if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~ArtImage() { SDL_FreeSurface(surface_); }
    ArtImage(const ArtImage&) = delete;
    ArtImage& operator=(const ArtImage&) = delete;

    bool loaded() const { return surface_ != nullptr; }
    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }
    ArtPixel at(int x, int y) const {
        const auto* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

  private:
    SDL_Surface* surface_ = nullptr;
};

void expectArtPixel(const ArtImage& image, int x, int y, ArtPixel want, int tolerance,
                    const std::string& what) {
    ASSERT_TRUE(image.loaded()) << what;
    ArtPixel got = image.at(x, y);
    EXPECT_NEAR(got.r, want.r, tolerance) << what << " at " << x << "," << y;
    EXPECT_NEAR(got.g, want.g, tolerance) << what << " at " << x << "," << y;
    EXPECT_NEAR(got.b, want.b, tolerance) << what << " at " << x << "," << y;
    EXPECT_NEAR(got.a, want.a, tolerance) << what << " at " << x << "," << y;
}

class MakeArt : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        tool_ = testsupport::toolPath("ADVENTURE_MAKEART");
        out_ = new testsupport::TempFolder();
        if (tool_.empty() || testsupport::fixturesDir().empty()) return;
        first_ = testsupport::runTool(
            tool_,
            {(testsupport::fixturesDir() / "art").string(), (out_->path() / "content").string(), "--cache",
             (out_->path() / "art.cache").string()},
            out_->path() / "log.txt");
    }
    static void TearDownTestSuite() {
        delete out_;
        out_ = nullptr;
    }
    void SetUp() override {
        // Not a skip: a suite that quietly checks nothing would pass with the tool broken.
        if (tool_.empty() || testsupport::fixturesDir().empty())
            GTEST_FAIL() << "ADVENTURE_MAKEART and ADVENTURE_SOURCE_DIR must name the tool and the sources";
        ASSERT_EQ(first_.exitCode, 0) << first_.output;
    }

    static fs::path content(const std::string& relative) { return out_->path() / "content" / relative; }

    static inline fs::path tool_;
    static inline testsupport::TempFolder* out_ = nullptr;
    static inline testsupport::ToolResult first_;
};

TEST_F(MakeArt, EachPictureComesAtThreeResolutionsOfItsSize) {
    const struct {
        const char* file;
        int width, height;
    } cases[] = {
        {"images/test/room.png", 40, 30},
        {"images/test/room@2x.png", 80, 60},
        {"images/test/room@4x.png", 160, 120},
        {"images/test/badge.png", 20, 10},
        {"images/test/badge@4x.png", 80, 40},
        {"images/test/photo.jpg", 16, 16},
        {"images/test/photo@2x.jpg", 32, 32},
        {"images/test/nested/deep/tiny.png", 3, 2},
        {"images/inventory/icons.png", 1024, 128},
        {"images/inventory/icons@2x.png", 2048, 256},
        {"images/inventory/icons@4x.png", 4096, 512},
    };
    for (const auto& c : cases) {
        ArtImage image(content(c.file));
        ASSERT_TRUE(image.loaded()) << c.file;
        EXPECT_EQ(image.width(), c.width) << c.file;
        EXPECT_EQ(image.height(), c.height) << c.file;
    }
    // A JPEG by its extension, a PNG otherwise.
    std::ifstream jpeg(content("images/test/photo.jpg"), std::ios::binary),
        png(content("images/test/room.png"));
    std::string jpegStart(3, '\0'), pngStart(4, '\0');
    jpeg.read(jpegStart.data(), 3), png.read(pngStart.data(), 4);
    EXPECT_EQ(jpegStart, "\xff\xd8\xff");
    EXPECT_EQ(pngStart, "\x89PNG");
}

TEST_F(MakeArt, ShapesLandWhereTheirOneTimesCoordinatesSayAtEveryScale) {
    for (int scale : {1, 2, 4}) {
        const std::string suffix = scale == 1 ? "" : "@" + std::to_string(scale) + "x";
        ArtImage room(content("images/test/room" + suffix + ".png"));
        ArtImage badge(content("images/test/badge" + suffix + ".png"));
        ArtImage photo(content("images/test/photo" + suffix + ".jpg"));
        const std::string at = " at " + std::to_string(scale) + "x";
        const int s = scale;
        expectArtPixel(room, 5 * s, 5 * s, {255, 0, 0, 255}, 0, "the red rect's fill" + at);
        expectArtPixel(room, 38 * s, 16 * s, {0x10, 0x20, 0x30, 255}, 0, "the background" + at);
        // The gradient runs from its colour on the rect's top row to the other on its bottom row.
        expectArtPixel(room, 15 * s, 0, {0, 0, 0, 255}, 0, "the gradient's top" + at);
        expectArtPixel(room, 15 * s, 20 * s - 1, {255, 255, 255, 255}, 0, "the gradient's bottom" + at);
        expectArtPixel(room, 15 * s, 10 * s, {128, 128, 128, 255}, 8, "the gradient's middle" + at);
        // The rounded rect: its fill inside the outline, the outline at the edge, the background
        // beyond the rounded corner.
        expectArtPixel(room, 30 * s, 8 * s, {0, 255, 0, 255}, 0, "the rounded rect's fill" + at);
        expectArtPixel(room, 24 * s, 8 * s, {0, 0, 255, 255}, 0, "the rounded rect's outline" + at);
        expectArtPixel(room, 24 * s, 2 * s, {0x10, 0x20, 0x30, 255}, 0, "outside the rounded corner" + at);
        expectArtPixel(room, 30 * s, 22 * s, {255, 255, 0, 255}, 0, "the ellipse's fill" + at);
        // Transparent where nothing is drawn, the fill opaque where it is.
        expectArtPixel(badge, 1, 1, {0, 0, 0, 0}, 0, "the transparent background" + at);
        expectArtPixel(badge, 10 * s, 5 * s, {0x33, 0x66, 0xcc, 255}, 0, "the badge's fill" + at);
        expectArtPixel(photo, 8 * s, 8 * s, {128, 128, 128, 255}, 4, "the JPEG's background" + at);
        // The text is drawn white in the middle of its black sign and nowhere near the edges.
        ArtImage sign(content("images/test/sign" + suffix + ".png"));
        ASSERT_TRUE(sign.loaded());
        int brightest = 0, edge = 0;
        for (int y = 0; y < sign.height(); ++y)
            for (int x = 0; x < sign.width(); ++x) {
                bool inner = x > 10 * s && x < 30 * s && y > 2 * s && y < 18 * s;
                (inner ? brightest : edge) = std::max(inner ? brightest : edge, sign.at(x, y).r);
            }
        EXPECT_GT(brightest, 200) << "the text" << at;
        EXPECT_EQ(edge, 0) << "around the text" << at;
    }
}

TEST_F(MakeArt, IconsSitInSixteenColumnsOfSixtyFourPixelFrames) {
    for (int scale : {1, 2}) {
        ArtImage sheet(content(scale == 1 ? "images/inventory/icons.png" : "images/inventory/icons@2x.png"));
        const int f = 64 * scale;
        const std::string at = " at " + std::to_string(scale) + "x";
        expectArtPixel(sheet, f / 2, f / 2, {255, 0, 0, 255}, 0, "frame 1 in column 1, row 1" + at);
        // Frame 18: the second column of the second row, on its green background, with a half
        // transparent blue disc in the middle that is cut off at the frame's edge.
        expectArtPixel(sheet, f + 2, f + 2, {0, 255, 0, 255}, 0, "frame 18's corner" + at);
        expectArtPixel(sheet, f + f / 2, f + f / 2, {0, 127, 128, 255}, 2, "frame 18's middle" + at);
        expectArtPixel(sheet, 2 * f + 1, f + f / 2, {0, 0, 0, 0}, 0, "frame 19, undescribed" + at);
        expectArtPixel(sheet, f + f / 2, f / 2, {0, 0, 0, 0}, 0, "frame 2, undescribed" + at);
        expectArtPixel(sheet, f / 2, f + f / 2, {0, 0, 0, 0}, 0, "frame 17, undescribed" + at);
    }
}

// An entry for the icons, {"width": 64, "height": 64} with the count of frames the sheet holds or
// without one, takes the sheet as the engine reads it: sixteen columns, frame N where N is drawn.
TEST_F(MakeArt, TheEngineFindsEachIconWhereItWasDrawn) {
    // At 960 by 640 for content of 480 by 320 the engine takes the @2x sheet, whose frames count
    // in the plain sheet's pixels all the same.
    for (int width : {480, 960})
        for (const auto& entry : {nlohmann::json{{"width", 64}, {"height", 64}, {"numFrames", 32}},
                                  nlohmann::json{{"width", 64}, {"height", 64}}}) {
            testsupport::Headless h(width, width * 2 / 3, out_->path());
            ASSERT_TRUE(h.rt);
            auto sheet = h.display().newImageSheet("content/images/inventory/icons.png", entry,
                                                   platform::BaseDir::Resource);
            ASSERT_TRUE(sheet) << width << " " << entry.dump();
            EXPECT_EQ(sheet->columns, 16) << width;
            EXPECT_EQ(sheet->frameCount, 32) << width;
            EXPECT_FLOAT_EQ(sheet->frameWidth, 64) << width;
            EXPECT_EQ(sheet->pixelFrameWidth, width == 480 ? 64 : 128) << "the file taken at " << width;
            float u0, v0, u1, v1;
            sheet->frameRegion(18 - 1, u0, v0, u1, v1);
            EXPECT_FLOAT_EQ(u0, 1.f / 16) << width;
            EXPECT_FLOAT_EQ(u1, 2.f / 16) << width;
            EXPECT_FLOAT_EQ(v0, 0.5f) << width;
            EXPECT_FLOAT_EQ(v1, 1.f) << width;
        }
}

TEST_F(MakeArt, ASecondRunLeavesEveryFileAlone) {
    struct stat before {};
    ASSERT_EQ(stat(content("images/test/room@4x.png").c_str(), &before), 0);
    for (bool cached : {true, false}) {
        std::vector<std::string> args = {(testsupport::fixturesDir() / "art").string(),
                                         (out_->path() / "content").string()};
        if (cached) args.insert(args.end(), {"--cache", (out_->path() / "art.cache").string()});
        auto again = testsupport::runTool(tool_, args, out_->path() / "again.txt");
        EXPECT_EQ(again.exitCode, 0) << again.output;
        EXPECT_NE(again.output.find(" 0 files written"), std::string::npos) << again.output;
    }
    struct stat after {};
    ASSERT_EQ(stat(content("images/test/room@4x.png").c_str(), &after), 0);
    EXPECT_EQ(before.st_mtim.tv_sec, after.st_mtim.tv_sec);
    EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);

    // A file replaced behind the cache's back (the placeholders' tool writes the sample's icon
    // sheet at the same path) is drawn again, not trusted.
    testsupport::TempFolder scratch;
    fs::copy_file(content("images/test/badge.png"), scratch.path() / "badge.png");
    fs::copy_file(content("images/test/room.png"), content("images/test/badge.png"),
                  fs::copy_options::overwrite_existing);
    auto redraw = testsupport::runTool(
        tool_,
        {(testsupport::fixturesDir() / "art").string(), (out_->path() / "content").string(), "--cache",
         (out_->path() / "art.cache").string()},
        out_->path() / "redraw.txt");
    EXPECT_NE(redraw.output.find(" 1 files written"), std::string::npos) << redraw.output;
    ArtImage badge(content("images/test/badge.png"));
    EXPECT_EQ(badge.width(), 20);

    // The icon sheet overwritten (as the placeholders' tool does at every build) comes back from
    // the copy the cache keeps, the same bytes.
    const std::string sheet = testsupport::TempFolder::read(content("images/inventory/icons@4x.png"));
    fs::copy_file(content("images/test/room.png"), content("images/inventory/icons@4x.png"),
                  fs::copy_options::overwrite_existing);
    auto restored = testsupport::runTool(
        tool_,
        {(testsupport::fixturesDir() / "art").string(), (out_->path() / "content").string(), "--cache",
         (out_->path() / "art.cache").string()},
        out_->path() / "restored.txt");
    EXPECT_NE(restored.output.find(" 1 files written"), std::string::npos) << restored.output;
    EXPECT_EQ(testsupport::TempFolder::read(content("images/inventory/icons@4x.png")), sheet);
}

// One file alone, as a person trying a description out runs it. It describes no icons: the sheet
// is left alone, unless the game declares it, when it is made all the same, empty, so that the
// game's entry for it holds.
TEST_F(MakeArt, ADescriptionFileNamedAloneIsDrawnAlone) {
    for (bool declared : {false, true}) {
        testsupport::TempFolder dir;
        if (declared)
            dir.write(
                "out/data/imagesheets.dat",
                R"({"default": {"inventoryIcons": {"path": "inventory/icons.png", "width": 64, "height": 64,)"
                R"( "numFrames": 256}}})");
        auto r = testsupport::runTool(
            tool_, {(testsupport::fixturesDir() / "art/room.json").string(), (dir.path() / "out").string()},
            dir.path() / "log.txt");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_TRUE(fs::exists(dir.path() / "out/images/test/room@4x.png"));
        EXPECT_FALSE(fs::exists(dir.path() / "out/images/test/nested/deep/tiny.png"));
        ArtImage sheet(dir.path() / "out/images/inventory/icons.png");
        EXPECT_EQ(sheet.loaded(), declared);
        if (!declared) continue;
        EXPECT_EQ(sheet.width(), 1024);
        EXPECT_EQ(sheet.height(), 1024);
        expectArtPixel(sheet, 32, 32, {0, 0, 0, 0}, 0, "frame 1 of an empty sheet");
    }
}

TEST_F(MakeArt, TheIconSheetIsAtLeastAsTallAsTheGameDeclaresIt) {
    // The game refuses a sheet that holds fewer frames than its data/imagesheets.dat declares, so
    // the sheet takes the rows that count needs, or more when an icon lies further down.
    const struct { int declared, highestFrame, rows; } cases[] = {{40, 4, 3}, {20, 40, 3}, {0, 4, 1}};
    for (const auto& c : cases) {
        testsupport::TempFolder dir;
        dir.write("art/icons.json",
                  "{\"icons\": [{\"frame\": " + std::to_string(c.highestFrame) +
                      ", \"shapes\": [{\"rect\": [0, 0, 64, 64], \"fill\": \"#ff0000\"}]}]}");
        if (c.declared)
            dir.write("out/data/imagesheets.dat",
                      "{\"default\": {\"inventoryIcons\": {\"path\": \"inventory/icons.png\", \"width\": 64, "
                      "\"height\": 64, \"numFrames\": " +
                          std::to_string(c.declared) + "}}}");
        auto r = testsupport::runTool(tool_, {(dir.path() / "art").string(), (dir.path() / "out").string()},
                                      dir.path() / "log.txt");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        ArtImage sheet(dir.path() / "out/images/inventory/icons.png");
        ArtImage large(dir.path() / "out/images/inventory/icons@4x.png");
        EXPECT_EQ(sheet.width(), 1024) << c.declared;
        EXPECT_EQ(sheet.height(), 64 * c.rows) << c.declared;
        EXPECT_EQ(large.height(), 256 * c.rows) << c.declared;
        const int f = c.highestFrame - 1;
        expectArtPixel(sheet, f % 16 * 64 + 32, f / 16 * 64 + 32, {255, 0, 0, 255}, 0, "the icon");
    }
}

TEST_F(MakeArt, ABrokenDescriptionFailsNamingItsFileAndEntryAndDrawsNothing) {
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"{\"images\": [{\"path\": \"images/a.png\", \"size\": [4, 4],,}]}", "not valid JSON"},
        {"{\"images\": [{\"path\": \"images/a.png\", \"size\": [4, 4], \"shapes\": [{\"rect\": [0, 0, 1, 1], "
         "\"fill\": \"#ff0000\"}, {\"circle\": [1, 1, 1], \"fill\": \"#ff0000\"}]}]}",
         "image 1 (images/a.png), shape 2: unknown shape"},
        {"{\"images\": [{\"path\": \"images/a.png\", \"size\": [4, 4], \"shapes\": [{\"rect\": [0, 0, 1, 1], "
         "\"fill\": \"red\"}]}]}",
         "image 1 (images/a.png), shape 1 (rect): \"fill\" is not a colour"},
        {"{\"images\": [{\"path\": \"../a.png\", \"size\": [4, 4]}]}", "image 1 (../a.png): the path"},
        {"{\"images\": [{\"path\": \"images/a.gif\", \"size\": [4, 4]}]}", "does not end in .png, .jpg"},
        {"{\"images\": [{\"path\": \"images/a.png\"}]}", "image 1 (images/a.png): needs \"size\""},
        {"{\"icons\": [{\"frame\": 1, \"shapes\": [{\"line\": [0, 0, 4, 4]}]}]}",
         "icon 1 (frame 1), shape 1 (line): needs a \"colour\""},
        {"{\"icons\": [{\"frame\": 1}, {\"frame\": 1}]}", "icon 2 (frame 1): frame 1 is drawn by"},
        {"{\"images\": [{\"path\": \"images/good/picture.png\", \"size\": [4, 4]}]}", "draws too"},
    };
    for (const auto& c : cases) {
        testsupport::TempFolder dir;
        // A good description beside the broken one: nothing at all is drawn while one is broken.
        dir.write("art/a_good.json",
                  "{\"images\": [{\"path\": \"images/good/picture.png\", \"size\": [4, 4]}]}");
        fs::path broken = dir.write("art/more/broken.json", c.text);
        auto r = testsupport::runTool(tool_, {(dir.path() / "art").string(), (dir.path() / "out").string()},
                                      dir.path() / "log.txt");
        EXPECT_EQ(r.exitCode, 1) << c.text;
        EXPECT_NE(r.output.find(broken.generic_string() + ": "), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        EXPECT_FALSE(fs::exists(dir.path() / "out/images/good/picture.png")) << c.text;
    }
}

}  // namespace
