#pragma once
// A headless runtime on its own temporary folders, for tests that need the real engine.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/app/runtime.h"
#include "platform/audio/audio.h"

namespace testsupport {

inline std::filesystem::path freshDir(const std::string& tag) {
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() /
               ("adv-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    return dir;
}

inline void writeText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// The names of the sounds playing or paused, in channel order. Effects take the lowest free channel
// of their group in turn, so while none has ended this is the order they were started in.
inline std::vector<std::string> playingSounds(const platform::Audio& audio) {
    std::vector<std::string> out;
    for (const auto& channel : audio.activeChannels()) out.push_back(channel.name);
    return out;
}

struct Headless {
    std::filesystem::path resources, documents, pictures;
    std::unique_ptr<platform::Runtime> rt;

    explicit Headless(int w = 960, int h = 640, std::filesystem::path res = {}) {
        resources = res.empty() ? freshDir("res") : res;
        documents = freshDir("docs");
        // What a test "saves to the photo library" stays out of the user's own pictures.
        pictures = documents / "pictures";
        platform::RuntimeOptions o;
        o.headless = true;
        o.width = w, o.height = h;
        o.resources = resources;
        o.documents = documents;
        o.pictures = pictures;
        std::string err;
        rt = platform::Runtime::create(o, &err);
        if (!rt) ADD_FAILURE() << "runtime: " << err;
    }
    ~Headless() {
        rt.reset();
        std::error_code ec;
        std::filesystem::remove_all(documents, ec);
    }
    platform::Display& display() { return rt->display(); }
};

}  // namespace testsupport
