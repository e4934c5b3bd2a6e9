#pragma once
// Temporary folders for benchmarks that need files of their own.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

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

}  // namespace benchsupport
