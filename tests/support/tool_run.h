#pragma once
// Runs one of the build's tools (makeart, makesounds) as the build does, and hands back its exit
// code and everything it printed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testsupport {

struct ToolResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// The tool's path from the test environment (`variable`, set by the build), or an empty path.
inline std::filesystem::path toolPath(const char* variable) {
    const char* path = std::getenv(variable);
    return path ? std::filesystem::path(path) : std::filesystem::path();
}

// The folder of the source tree's test fixtures.
inline std::filesystem::path fixturesDir() {
    const char* source = std::getenv("ADVENTURE_SOURCE_DIR");
    return source ? std::filesystem::path(source) / "tests/fixtures" : std::filesystem::path();
}

// Runs `tool` with `args` directly (no shell), its output collected in `log`.
inline ToolResult runTool(const std::filesystem::path& tool, const std::vector<std::string>& args,
                          const std::filesystem::path& log) {
    std::vector<std::string> all = {tool.string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    ToolResult r;
    pid_t pid = fork();
    if (pid == 0) {
        int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || dup2(fd, 1) < 0 || dup2(fd, 2) < 0) _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (pid < 0) return r;
    int status = 0;
    waitpid(pid, &status, 0);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream in(log, std::ios::binary);
    r.output = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return r;
}

// A fresh folder of its own under the system's temporary folder, removed when it goes.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tool_test_XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

    std::filesystem::path write(const std::string& relative, const std::string& text) const {
        std::filesystem::path file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    static std::string read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

  private:
    std::filesystem::path path_;
};

}  // namespace testsupport
