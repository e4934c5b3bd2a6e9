#pragma once
// Reading the hand-written descriptions the build turns into art and sounds (tools/art, tools/sounds):
// every .json file under a folder in a fixed order, parse errors told with their line, and the
// checks a path taken from a description must pass before anything is written there.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "file_output.h"

namespace toolsupport {

// A description that cannot be used: the file, where in it (an entry's name), and what is wrong.
struct DescriptionError {
    std::string file, where, what;
    std::string message() const { return file + ": " + (where.empty() ? "" : where + ": ") + what; }
};

// Every .json file under `folder`, sorted by path so that whatever is made from them comes out in the
// same order on every machine. A missing folder holds nothing; a file is taken alone (to try one
// description out).
inline std::vector<std::filesystem::path> descriptionFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    if (std::filesystem::is_regular_file(folder, ec)) return {folder};
    if (!std::filesystem::is_directory(folder, ec)) return files;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
    }
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.generic_string() < b.generic_string(); });
    return files;
}

// The file's JSON, or an error that says where it broke (the parser names the line and column).
inline std::optional<nlohmann::json> readDescription(const std::filesystem::path& file, std::string shownName,
                                                     std::vector<DescriptionError>& errors) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        errors.push_back({std::move(shownName), "", "cannot be read"});
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(readAll(file));
    } catch (const nlohmann::json::parse_error& e) {
        errors.push_back({std::move(shownName), "", std::string("not valid JSON: ") + e.what()});
        return std::nullopt;
    }
}

// A path from a description names a file inside the output folder: relative, without "..", and
// with one of the extensions the tool can write.
inline std::optional<std::string> checkOutputPath(const std::string& path,
                                                  const std::vector<std::string>& extensions) {
    if (path.empty()) return "an empty path";
    std::filesystem::path p(path);
    if (p.is_absolute() || path.front() == '/' || path.find('\\') != std::string::npos)
        return "the path '" + path + "' is not relative to the content folder";
    for (const auto& part : p)
        if (part == ".." || part == ".") return "the path '" + path + "' leaves its folder";
    std::string ext = p.extension().string();
    if (std::find(extensions.begin(), extensions.end(), ext) == extensions.end()) {
        std::string known;
        for (const auto& e : extensions) known += (known.empty() ? "" : ", ") + e;
        return "the path '" + path + "' does not end in " + known;
    }
    return std::nullopt;
}

// FNV-1a: a stable fingerprint of a description or a file, the same on every run and machine.
inline uint64_t fingerprint(const std::string& bytes, uint64_t h = 1469598103934665603ull) {
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

}  // namespace toolsupport
