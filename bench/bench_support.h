#pragma once
// Temporary folders for benchmarks that need files of their own, and a headless game on them.
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "adventure/game.h"
#include "platform/app/runtime.h"

namespace benchsupport {

inline std::filesystem::path freshDir(const std::string& tag) {
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() / ("adv-bench-" + tag + "-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    return dir;
}

inline void writeText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A headless engine and game over a resource folder of the benchmark's own, which it fills before
// calling start(), and a documents folder of its own; both folders go with it.
struct BenchGame {
    std::filesystem::path res = freshDir("res"), docs = freshDir("docs");
    std::unique_ptr<platform::Runtime> rt;
    std::unique_ptr<adventure::Game> game;

    // False when there is no engine to run on.
    bool start(int width = 480, int height = 320) {
        platform::RuntimeOptions o;
        o.headless = true;
        o.width = width, o.height = height;
        o.resources = res;
        o.documents = docs;
        rt = platform::Runtime::create(o);
        return rt != nullptr;
    }
    void makeGame() { game = std::make_unique<adventure::Game>(*rt); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt->step();
    }
    BenchGame() = default;
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;
    ~BenchGame() {
        game.reset();
        rt.reset();
        std::error_code ec;
        std::filesystem::remove_all(res, ec);
        std::filesystem::remove_all(docs, ec);
    }
};

}  // namespace benchsupport
