// The sound tool run as the build runs it, on the descriptions in tests/fixtures/sounds: lengths,
// loudness, the notes where they are due, music that loops without a seam, and a broken
// description failing with its file and entry named.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/tool_run.h"

namespace {

namespace fs = std::filesystem;

// The samples of a 16-bit mono WAV file the tool wrote (empty when it is not one).
std::vector<int16_t> wavSamples(const fs::path& file, int* rate = nullptr) {
    std::ifstream in(file, std::ios::binary);
    std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 44 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return {};
    auto u16 = [&](size_t at) {
        return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
    };
    if (u16(20) != 1 || u16(22) != 1 || u16(34) != 16) return {};  // PCM, mono, 16-bit
    if (rate) *rate = u16(24) | u16(26) << 16;
    std::vector<int16_t> out((b.size() - 44) / 2);
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<int16_t>(u16(44 + 2 * i));
    return out;
}

// Upward zero crossings per second over [from, to) seconds: the pitch of a plain wave.
double crossingRate(const std::vector<int16_t>& s, int rate, double from, double to) {
    size_t a = static_cast<size_t>(from * rate), b = std::min(s.size(), static_cast<size_t>(to * rate));
    int crossings = 0;
    for (size_t i = a + 1; i < b; ++i) crossings += s[i - 1] < 0 && s[i] >= 0;
    return crossings / (to - from);
}

int peakOf(const std::vector<int16_t>& s) {
    int peak = 0;
    for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak;
}

class MakeSounds : public ::testing::Test {
  protected:
    void SetUp() override {
        tool_ = testsupport::toolPath("ADVENTURE_MAKESOUNDS");
        if (tool_.empty() || testsupport::fixturesDir().empty())
            GTEST_FAIL()
                << "ADVENTURE_MAKESOUNDS and ADVENTURE_SOURCE_DIR must name the tool and the sources";
        ASSERT_FALSE(dir_.path().empty());
        auto r = testsupport::runTool(
            tool_, {(dir_.path() / "content").string(), (testsupport::fixturesDir() / "sounds").string()},
            dir_.path() / "log.txt");
        ASSERT_EQ(r.exitCode, 0) << r.output;
    }
    std::vector<int16_t> sound(const std::string& relative) {
        return wavSamples(dir_.path() / "content" / relative, &rate_);
    }

    fs::path tool_;
    testsupport::TempFolder dir_;
    int rate_ = 0;
};

TEST_F(MakeSounds, EachDescribedSoundHasItsLengthAndLoudness) {
    const struct {
        const char* file;
        double ms, volume;
    } cases[] = {
        {"sounds/turns.wav", 400, 0.5}, {"sounds/glide.wav", 1000, 0.3}, {"sounds/pluck.wav", 500, 0.3},
        {"sounds/hiss.wav", 200, 0.3},  {"sounds/beep.wav", 50, 0.3},    {"streams/loop.wav", 3000, 0.25},
    };
    for (const auto& c : cases) {
        auto s = sound(c.file);
        ASSERT_FALSE(s.empty()) << c.file;
        EXPECT_EQ(s.size(), static_cast<size_t>(std::llround(c.ms * rate_ / 1000))) << c.file;
        EXPECT_NEAR(peakOf(s), c.volume * 32000, 40) << c.file;
    }
    // A described sound takes the place of the placeholder of its name (150 ms).
    EXPECT_EQ(sound("sounds/beep.wav").size(), static_cast<size_t>(std::llround(50.0 * rate_ / 1000)));
    // The placeholders are still made beside the described ones.
    EXPECT_FALSE(sound("sounds/click.wav").empty());
}

TEST_F(MakeSounds, NotesPlayInTurnOrGlideAndDecayDiesAway) {
    auto turns = sound("sounds/turns.wav");
    EXPECT_NEAR(crossingRate(turns, rate_, 0.02, 0.18), 300, 15);
    EXPECT_NEAR(crossingRate(turns, rate_, 0.22, 0.38), 600, 15);
    auto glide = sound("sounds/glide.wav");
    EXPECT_NEAR(crossingRate(glide, rate_, 0.0, 0.1), 230, 40);
    EXPECT_NEAR(crossingRate(glide, rate_, 0.45, 0.55), 500, 40);
    EXPECT_NEAR(crossingRate(glide, rate_, 0.9, 1.0), 770, 40);
    // Every sound starts and ends softly: no click at either end.
    for (const char* file : {"sounds/turns.wav", "sounds/glide.wav", "sounds/pluck.wav", "sounds/hiss.wav"}) {
        auto s = sound(file);
        ASSERT_FALSE(s.empty());
        EXPECT_LT(std::abs(s.front()), 600) << file;
        EXPECT_LT(std::abs(s.back()), 600) << file;
    }
    auto pluck = sound("sounds/pluck.wav");
    const size_t tenth = pluck.size() / 10;
    std::vector<int16_t> early(pluck.begin(), pluck.begin() + tenth),
        late(pluck.end() - 2 * tenth, pluck.end() - tenth);
    EXPECT_LT(peakOf(late), peakOf(early) / 4);
}

TEST_F(MakeSounds, MusicLoopsWithoutASeam) {
    auto loop = sound("streams/loop.wav");
    ASSERT_GT(loop.size(), 100u);
    // The step from the last sample back to the first is no larger than the steps inside the loop,
    // and the slope carries on across it.
    int largest = 0;
    for (size_t i = 1; i < loop.size(); ++i) largest = std::max(largest, std::abs(loop[i] - loop[i - 1]));
    int seam = loop.front() - loop.back(), before = loop.back() - loop[loop.size() - 2],
        after = loop[1] - loop.front();
    EXPECT_LE(std::abs(seam), largest);
    EXPECT_LT(std::abs(seam - before), largest / 4 + 4);
    EXPECT_LT(std::abs(seam - after), largest / 4 + 4);
}

TEST_F(MakeSounds, ABrokenDescriptionFailsNamingItsFileAndEntryAndWritesNothing) {
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"{\"sounds\": [{\"file\": \"a.wav\", \"ms\": 100, \"notes\": [440],}]}", "not valid JSON"},
        {"{\"sounds\": [{\"file\": \"a.wav\", \"ms\": 100, \"wave\": \"triangle\", \"notes\": [440]}]}",
         "sound 1 (a.wav): unknown wave \"triangle\""},
        {"{\"sounds\": [{\"file\": \"a.wav\", \"ms\": 100}]}", "sound 1 (a.wav): needs \"notes\""},
        {"{\"sounds\": [{\"file\": \"../a.wav\", \"ms\": 100, \"notes\": [440]}]}",
         "sound 1 (../a.wav): the path '../a.wav' leaves its folder"},
        {"{\"music\": [{\"file\": \"m.wav\", \"seconds\": 4, \"chords\": []}]}",
         "music 1 (m.wav): needs \"chords\""},
        {"{\"music\": [{\"file\": \"m.wav\", \"seconds\": 4, \"wave\": \"noise\", \"chords\": [[220]]}]}",
         "music 1 (m.wav): unknown wave"},
        {"{\"sounds\": [{\"file\": \"a.wav\", \"ms\": 100, \"notes\": [440]}, {\"file\": \"a.wav\", \"ms\": "
         "50, "
         "\"notes\": [220]}]}",
         "sound 2 (a.wav): makes sounds/a.wav, which"},
    };
    for (const auto& c : cases) {
        testsupport::TempFolder dir;
        fs::path broken = dir.write("sounds/broken.json", c.text);
        auto r = testsupport::runTool(
            tool_, {(dir.path() / "out").string(), (dir.path() / "sounds").string()}, dir.path() / "log.txt");
        EXPECT_EQ(r.exitCode, 1) << c.text;
        EXPECT_NE(r.output.find(broken.generic_string() + ": " + c.says), std::string::npos) << r.output;
        EXPECT_FALSE(fs::exists(dir.path() / "out")) << c.text;
    }
}

}  // namespace
