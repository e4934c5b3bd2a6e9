#pragma once
// File access rooted at the engine's directories. A relative path is resolved inside its base
// directory and refused (nullopt) when it would escape it, through ".." or a link.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class BaseDir { Resource, Documents, Temporary, Caches };

struct FileRoots {
    std::filesystem::path resources, documents, temporary, caches;
};

class Files {
  public:
    explicit Files(FileRoots roots);  // creates the writable roots when missing
    // Default roots: resources as given, documents under $XDG_DATA_HOME (or ~/.local/share)/<app>,
    // caches under $XDG_CACHE_HOME/<app>, temporary under the system's temporary folder.
    static FileRoots defaultRoots(const std::filesystem::path& resources, const std::string& app);

    const std::filesystem::path& root(BaseDir base) const;
    std::optional<std::filesystem::path> pathFor(const std::string& relative, BaseDir base) const;

    bool exists(const std::string& relative, BaseDir base) const;
    std::optional<std::string> readText(const std::string& relative, BaseDir base) const;
    // Writes through a temporary file in the same folder and renames it over the target, so a crash
    // leaves the old file or the new one, never half of one. Creates missing folders.
    bool writeAtomic(const std::string& relative, const std::string& content, BaseDir base) const;
    // Removes what writeAtomic leaves in a folder ("" for the root) when its process is killed
    // mid-write: only its own temporary files, by their name, of writers no longer running.
    size_t removeStaleTemporaries(const std::string& relative, BaseDir base) const;
    bool remove(const std::string& relative, BaseDir base) const;
    bool rename(const std::string& from, const std::string& to, BaseDir base) const;
    bool makeDirs(const std::string& relative, BaseDir base) const;
    std::vector<std::string> list(const std::string& relative, BaseDir base) const;  // sorted names

    // Reads a JSON file; missing or malformed reads as an empty object (with a debug line).
    nlohmann::json readJson(const std::string& relative, BaseDir base) const;
    bool writeJson(const std::string& relative, const nlohmann::json& value, BaseDir base) const;

  private:
    FileRoots roots_;
};

// Debug output: one line to stderr, silenced with ADVENTURE_QUIET=1.
void debugLog(const std::string& line);

// Parses JSON text read from `name`. Text that is not valid JSON answers a discarded value, and the
// debug output names the file and the parse error with its line and column, once.
nlohmann::json parseJson(const std::string& text, const std::string& name);

}  // namespace platform
