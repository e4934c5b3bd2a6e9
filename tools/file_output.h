#pragma once
// Writing generated files so that a build that makes them again leaves unchanged ones untouched
// (their times stay, nothing downstream rebuilds) and a reader never sees a half-written one: the
// bytes go to a temporary beside the target, which then replaces it in one rename.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <system_error>

namespace toolsupport {

enum class Outcome { Written, Unchanged, Failed };

// What a tool's writes came to, for its closing line and its exit code; tools that write on several
// threads count into one tally.
struct Tally {
    std::atomic<int> written = 0, unchanged = 0, failed = 0;

    // Answers whether the file now holds what it should.
    bool count(Outcome outcome) {
        switch (outcome) {
            case Outcome::Written:
                ++written;
                return true;
            case Outcome::Unchanged:
                ++unchanged;
                return true;
            case Outcome::Failed:
                ++failed;
                return false;
        }
        return false;
    }
    void add(const Tally& other) {
        written += other.written;
        unchanged += other.unchanged;
        failed += other.failed;
    }
};

inline std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return in ? std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())
              : std::string();
}

// Beside the target, so that the rename stays on one file system.
inline std::filesystem::path temporaryFor(const std::filesystem::path& target) {
    std::filesystem::path temp = target;
    temp += ".tmp" + std::to_string(::getpid());
    return temp;
}

// Says why the target could not be written and removes the temporary.
inline Outcome failure(const std::filesystem::path& target, const std::filesystem::path& temp,
                       const char* tool, std::error_code ec) {
    std::cerr << tool << ": cannot write " << target.string() << ": " << ec.message() << "\n";
    std::filesystem::remove(temp, ec);
    return Outcome::Failed;
}

// Moves a finished temporary over the target, unless the target already holds its bytes. Failures
// are said on the standard error as `tool`'s and leave no temporary behind.
inline Outcome settle(const std::filesystem::path& target, const std::filesystem::path& temp,
                      const char* tool) {
    std::error_code ec;
    if (std::filesystem::exists(target, ec) && readAll(target) == readAll(temp)) {
        std::filesystem::remove(temp, ec);
        return Outcome::Unchanged;
    }
    std::filesystem::rename(temp, target, ec);
    if (ec) return failure(target, temp, tool, ec);
    return Outcome::Written;
}

// Puts `bytes` at the target, making its folders, unless it already holds them.
inline Outcome writeIfChanged(const std::filesystem::path& target, const std::string& bytes,
                              const char* tool) {
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    if (std::filesystem::exists(target, ec) && readAll(target) == bytes) return Outcome::Unchanged;
    std::filesystem::path temp = temporaryFor(target);
    {
        std::ofstream out(temp, std::ios::binary);
        out << bytes;
        if (!out.flush()) ec = std::make_error_code(std::errc::io_error);
    }
    if (!ec) std::filesystem::rename(temp, target, ec);
    if (ec) return failure(target, temp, tool, ec);
    return Outcome::Written;
}

}  // namespace toolsupport
