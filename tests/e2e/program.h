#pragma once
// Runs the real executable headless, in a folder of its own with its own documents folder, and
// hands back what a person running it would see: the exit code and the message on stderr.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "e2e/launch.h"

namespace e2e {

namespace fs = std::filesystem;

struct Result {
    int exitCode = -1;
    std::string err;
};

inline std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The window a run draws: half the content's size by default, the same 480 by 320 content units
// to tap and dump with a quarter of the pixels for the software rasteriser, which takes nearly all
// of a run's time; screenshots then have kShotScale pixels a content unit. Tests that read a
// screenshot's pixels at content coordinates, or its size, take the full size, a pixel a unit.
inline constexpr const char* kHalfSizeWindow = "240x160";
inline constexpr const char* kFullSizeWindow = "480x320";

// The framework's end-to-end tests play the sample game (ADVENTURE_BIN on ADVENTURE_RESOURCES);
// GameProgramTest below runs the game itself.
class ProgramTest : public ::testing::Test {
  protected:
    static constexpr double kShotScale = 0.5;

    explicit ProgramTest(const char* windowSize = kHalfSizeWindow, const char* binVar = "ADVENTURE_BIN",
                         const char* resourcesVar = "ADVENTURE_RESOURCES")
        : binVar_(binVar), resourcesVar_(resourcesVar), windowSize_(windowSize) {}

    void SetUp() override {
        const char* bin = std::getenv(binVar_);
        const char* res = std::getenv(resourcesVar_);
        // Not a skip: a suite that quietly runs nothing would pass with the program broken.
        if (!bin || !res)
            GTEST_FAIL() << binVar_ << " and " << resourcesVar_ << " must name the program under test";
        bin_ = bin, resources_ = res;
        ASSERT_TRUE(fs::exists(bin_)) << bin_;
        std::string pattern = (fs::temp_directory_path() / "player_test_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir_.empty() && !crashed_) fs::remove_all(dir_, ec);
    }

    // The next run starts as a first launch again.
    void forgetDocuments() {
        std::error_code ec;
        fs::remove_all(dir_ / "docs", ec);
    }

    fs::path write(const std::string& name, const std::string& text) {
        fs::path file = dir_ / name;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    // Runs the program in the test's folder with its own documents folder, headless.
    Result run(std::vector<std::string> extra) {
        std::vector<std::string> args = {bin_.string(), "--headless",
                                         "--resources", resources_.string(),
                                         "--documents", (dir_ / "docs").string(),
                                         "--size",      windowSize_};
        args.insert(args.end(), extra.begin(), extra.end());
        fs::path errFile = dir_ / "stderr.txt";
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);

        pid_t pid = fork();
        if (pid == 0) {
            // A crash leaves its core in the test's folder, where the kernel writes cores to the
            // working directory, as far as the hard limit allows.
            rlimit core{};
            if (getrlimit(RLIMIT_CORE, &core) == 0) {
                core.rlim_cur = core.rlim_max;
                setrlimit(RLIMIT_CORE, &core);
            }
            if (chdir(dir_.c_str()) != 0) _exit(126);
            int fd = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0 || dup2(fd, 2) < 0) _exit(126);
            execv(argv[0], argv.data());
            _exit(127);
        }
        Result r;
        if (pid < 0) return r;
        int status = 0;
        // Long enough for the game's longest scripts under the sanitizers on a loaded machine; a
        // program that hangs is still stopped.
        auto deadline = std::chrono::steady_clock::now() + runDeadline_;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                ADD_FAILURE() << "the program did not end";
                return r;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        r.err = readFile(errFile);
        if (WIFSIGNALED(status)) {
            // A crash is kept for whoever looks into it: the folder, its stderr and any core.
            crashed_ = true;
            ADD_FAILURE() << "the program died of signal " << WTERMSIG(status)
                          << "; its folder is kept: " << dir_.string();
        }
        return r;
    }

    // Width and height from a PNG's header, or {0, 0} when the file is no PNG.
    static std::pair<int, int> pngSize(const fs::path& file) {
        std::string b = readFile(file);
        if (b.size() < 24 || b.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || b.compare(12, 4, "IHDR") != 0)
            return {0, 0};
        auto be32 = [&](size_t at) {
            return (static_cast<unsigned char>(b[at]) << 24) | (static_cast<unsigned char>(b[at + 1]) << 16) |
                   (static_cast<unsigned char>(b[at + 2]) << 8) | static_cast<unsigned char>(b[at + 3]);
        };
        return {static_cast<int>(be32(16)), static_cast<int>(be32(20))};
    }

    fs::path bin_, resources_, dir_;
    bool crashed_ = false;
    // How long a run may take on the wall clock before it counts as hung; a test that plays far
    // longer than the rest raises it.
    std::chrono::seconds runDeadline_{300};

  private:
    const char* binVar_;
    const char* resourcesVar_;
    const char* windowSize_;
};

// The game's own program on the game's own resources.
class GameProgramTest : public ProgramTest {
  protected:
    GameProgramTest() : ProgramTest(kHalfSizeWindow, "ADVENTURE_GAME_BIN", "ADVENTURE_GAME_RESOURCES") {}

    // Runs a script; the program's stderr goes into the failure message.
    Result play(const std::string& name, const std::string& script, std::vector<std::string> extra = {}) {
        fs::path file = write(name, script);
        extra.insert(extra.begin(), {"--script", file.string()});
        return run(extra);
    }

    // The lines that start a new game, wait for play, and go to the room, with what other rooms
    // would have given (`setFlag`, `giveItem`) in between.
    static std::string at(const std::string& alias, const std::string& before = "") {
        return kToPlay + "wait 1300\n" + before + "goto " + alias + "\nwait 600\n";
    }

    // Plays a script that must run to its end.
    void expectPlays(const std::string& name, const std::string& script) {
        Result r = play(name + ".txt", script);
        EXPECT_EQ(r.exitCode, 0) << name << ": " << r.err;
    }

    // Takes a held item out of slot 1's saved inventory, as leaving it in a lock would, while the
    // slot still records it as picked up. False when the save holds no such item.
    bool takeItemOutOfTheSave(const std::string& item) {
        const fs::path file = dir_ / "docs" / "boxes" / "slot-1.box";
        nlohmann::json slot = nlohmann::json::parse(readFile(file), nullptr, false);
        if (!slot.is_object()) return false;
        bool removed = false;
        for (auto& [key, value] : slot.items())
            if (key.find("inventory-items") != std::string::npos && value.is_object() && value.erase(item))
                removed = true;
        if (removed) std::ofstream(file) << slot.dump();
        return removed;
    }

    // A file the script dumped; a missing or broken one reads as a discarded value.
    nlohmann::json dumped(const std::string& file) {
        return nlohmann::json::parse(readFile(dir_ / file), nullptr, false);
    }

    // The element of that name in a dump (null when the scene has none).
    static nlohmann::json element(const nlohmann::json& state, const std::string& name) {
        if (state.is_object() && state.contains("elements"))
            for (const auto& e : state["elements"])
                if (e.value("name", "") == name) return e;
        return nullptr;
    }
    // What a cutscene's caption line shows in a dump.
    static std::string subtitles(const nlohmann::json& state) {
        const nlohmann::json caption = element(state, "subtitles");
        return caption.is_object() ? caption.value("text", "?") : "?";
    }
};

}  // namespace e2e
