// What a headless runtime runs beside its own thread. The software GL's rasteriser thread could
// still be releasing a finished frame's fence after the frame loop had freed it, which corrupted
// the heap now and then on a loaded machine; headless runs rasterise on the calling thread.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/headless.h"

namespace {

// The names of this process's threads that belong to the software GL's rasteriser.
std::vector<std::string> rasteriserThreadNames() {
    std::vector<std::string> out;
    std::error_code ec;
    for (std::filesystem::directory_iterator it("/proc/self/task", ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string name;
        std::getline(std::ifstream(it->path() / "comm"), name);
        if (name.rfind("llvmpipe", 0) == 0) out.push_back(name);
    }
    return out;
}

TEST(HeadlessRuntime, TheSoftwareGlRasterisesOnTheCallingThread) {
    // A value from the environment, as a developer's shell may carry, must not bring the thread back.
    setenv("LP_NUM_THREADS", "4", 1);
    testsupport::Headless h(320, 200);
    ASSERT_TRUE(h.rt);
    h.display().background = {0, 0, 0, 1};
    auto rect = h.display().newRect(nullptr, 100, 100, 60, 40);
    rect->setFillColor({1, 0, 0, 1});
    // Frames drawn and presented, and one read back, so that every path that flushes has run.
    for (int i = 0; i < 5; ++i) {
        rect->setX(100.f + static_cast<float>(i));
        h.rt->step();
    }
    EXPECT_FALSE(h.display().capturePixels(nullptr).rgba.empty());
    EXPECT_EQ(rasteriserThreadNames(), std::vector<std::string>{});
    unsetenv("LP_NUM_THREADS");
}

}  // namespace
