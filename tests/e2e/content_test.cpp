// The sample game's content as the running program loads it: every filter, sheet and cache entry
// is taken without a complaint, and the attic's window light shows through the game's own filter.
#include <SDL_image.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "e2e/program.h"

namespace {

using namespace e2e;
using nlohmann::json;

// Screenshots read at a pixel a content unit.
class Content : public ProgramTest {
  protected:
    Content() : ProgramTest(kFullSizeWindow) {}
};

// The sum of the colour channels of each pixel of a row, from x0 up to x1.
std::vector<int> rowSums(const fs::path& png, int y, int x0, int x1) {
    std::vector<int> out;
    SDL_Surface* loaded = IMG_Load(png.c_str());
    SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (rgba && y >= 0 && y < rgba->h && x0 >= 0 && x1 <= rgba->w)
        for (int x = x0; x < x1; ++x) {
            auto* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
            out.push_back(p[0] + p[1] + p[2]);
        }
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    return out;
}

TEST_F(Content, TheSampleLoadsCleanlyAndTheAtticLightIsSoftenedByTheGamesFilter) {
    fs::path script = write("attic.txt", kToPlay + R"(wait 1300
goto attic
wait 600
expectScene attic
expectVisible light
dump state.json
screenshot attic.png
)");
    Result r = run({"--script", script.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const char* complaint : {"assets:", "effect:", "image sheet", "display: default"})
        EXPECT_EQ(r.err.find(complaint), std::string::npos) << r.err;

    json state = json::parse(readFile(dir_ / "state.json"));
    json bounds;
    for (auto& e : state["elements"])
        if (e["name"] == "light") bounds = e["bounds"];
    ASSERT_EQ(bounds.size(), 4u);
    // At 480 by 320 a content unit is a pixel. A plain rectangle's left edge would be one step
    // from the picture to the light; blurred, the change spreads over several pixels. The row is
    // above the dust and clear of the window's cross bar.
    int left = bounds[0].get<int>(), top = bounds[1].get<int>(), bottom = bounds[3].get<int>();
    std::vector<int> row = rowSums(dir_ / "attic.png", top + (bottom - top) / 4, left - 7, left + 8);
    ASSERT_EQ(row.size(), 15u);
    int largestStep = 0;
    for (size_t i = 1; i < row.size(); ++i)
        largestStep = std::max(largestStep, std::abs(row[i] - row[i - 1]));
    int change = std::abs(row.back() - row.front());
    EXPECT_GT(change, 10) << "the light should tint the window";
    EXPECT_LT(largestStep * 2, change) << "a hard edge: the filter did not run";
}

}  // namespace
