/*
 * Resolves relative paths under four base directories and reads, writes, lists and deletes files
 * there; it also holds the debug output and the JSON parsing. Relative paths go through pathFor,
 * which refuses those that would leave their root, and file errors come back as return values.
 * Calls that write, rename or delete refuse the Resource base. A save runs from writeJson to
 * writeAtomic, which fills a hidden temporary file and renames it over the target.
 * removeStaleTemporaries later recognises leftovers by name, so tempSuffix and temporaryWriter
 * must change together.
 */
#include "platform/core/files.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace platform {

void debugLog(const std::string& line) {
    const char* quiet = std::getenv("ADVENTURE_QUIET");
    if (quiet && std::string(quiet) == "1") return;
    std::string out = line;
    out += '\n';
    // The newline is already in the buffer and the line goes out in one call, so lines from
    // several threads do not mix.
    std::fwrite(out.data(), 1, out.size(), stderr);
    std::fflush(stderr);
}

nlohmann::json parseJson(const std::string& text, const std::string& name) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // The library's message says where ("at line 3, column 7") and what it found; its leading
        // tag ("[json.exception.parse_error.101] ") tells a reader nothing.
        std::string detail = e.what();
        if (auto tag = detail.find("] ");
            detail.rfind("[json.exception.", 0) == 0 && tag != std::string::npos)
            detail.erase(0, tag + 2);
        // It quotes what it last read, which can be a whole line of the file.
        if (detail.size() > 240) detail = detail.substr(0, 240) + "...";
        debugLog("json: " + name + " is not valid JSON: " + detail);
    }
    // Discarded is not the same as null: the text "null" is valid JSON and parses to null, so
    // callers must test is_discarded().
    return nlohmann::json(nlohmann::json::value_t::discarded);
}

namespace {

// Whether p lies inside (or is) root, comparing whole components. Both must be normalised.
bool within(const fs::path& root, const fs::path& p) {
    auto r = root.begin(), re = root.end();
    auto q = p.begin(), qe = p.end();
    for (; r != re; ++r) {
        if (r->empty()) continue;  // a trailing separator
        while (q != qe && q->empty()) ++q;
        // Comparing whole components keeps "/data/apple" out of the root "/data/app", which a
        // plain string prefix test would let in.
        if (q == qe || *q != *r) return false;
        ++q;
    }
    return true;
}

// An empty HOME counts as unset; the user database comes next, and the temporary folder is the
// last resort.
fs::path homeDir() {
    if (const char* h = std::getenv("HOME"); h && *h) return h;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return fs::temp_directory_path();
}

fs::path xdgDir(const char* var, const char* fallback) {
    // Relative values are invalid under the XDG base-directory rules and are to be ignored.
    if (const char* v = std::getenv(var); v && *v && fs::path(v).is_absolute()) return v;
    return homeDir() / fallback;
}

// The process id separates running processes, the counter separates calls within one, and the
// clock bits help when a later process gets the same id. std::hex stays in force once set, so it
// must come after the two decimal numbers.
std::string tempSuffix() {
    static std::atomic<uint64_t> counter{0};
    auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    std::ostringstream s;
    s << ".tmp-" << getpid() << '-' << counter.fetch_add(1) << '-' << std::hex
      << (static_cast<uint64_t>(ticks) & 0xffffff);
    return s.str();
}

bool allOf(std::string_view s, bool (*test)(char)) {
    // all_of is true of an empty range, so emptiness has to be refused separately.
    return !s.empty() && std::all_of(s.begin(), s.end(), test);
}

// The process id in a name that writeAtomic gave its temporary file: "." + target name +
// ".tmp-<pid>-<counter>-<hex>". Anything else, a player's own dotted file included, is no match.
std::optional<long> temporaryWriter(const std::string& name) {
    // The last match is the suffix that was added, even if the target's own name contains ".tmp-".
    // For example ".save.json.tmp-412-0-a1b2c3" gives 412.
    auto at = name.rfind(".tmp-");
    if (name.size() < 2 || name[0] != '.' || at == std::string::npos || at < 2) return std::nullopt;
    std::string_view rest = std::string_view(name).substr(at + 5);
    auto dash1 = rest.find('-');
    auto dash2 = dash1 == std::string_view::npos ? dash1 : rest.find('-', dash1 + 1);
    if (dash2 == std::string_view::npos) return std::nullopt;
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    auto hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); };
    std::string_view pid = rest.substr(0, dash1), counter = rest.substr(dash1 + 1, dash2 - dash1 - 1);
    std::string_view stamp = rest.substr(dash2 + 1);
    // Nine digits at most keep the number within a 32-bit long, so stol cannot throw.
    if (!allOf(pid, digit) || !allOf(counter, digit) || !allOf(stamp, hex) || pid.size() > 9)
        return std::nullopt;
    return std::stol(std::string(pid));
}

// A writer that still runs may be mid-write; the files of a process that is gone are left overs.
// This process's own id counts as gone: its writes finish (or clean up) before writeAtomic returns,
// and a killed run before it may have had the same id.
bool writerIsGone(long pid) {
    // To kill(), zero and negative numbers mean process groups, not a single process.
    if (pid <= 0) return false;
    if (pid == static_cast<long>(getpid())) return true;
    // Signal 0 only checks for existence. Failing with EPERM means the process runs under another
    // user, so ESRCH alone counts as gone.
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// write() may take only part of the data or be interrupted by a signal, so it is repeated until
// nothing is left. Empty content succeeds without a write.
bool writeAll(int fd, const std::string& content) {
    const char* p = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// A rename is recorded in the folder, which syncing the file itself does not cover. Failure is
// ignored, because the new file is already in place by then.
void syncDir(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

Files::Files(FileRoots roots) : roots_(std::move(roots)) {
    // The resource root is left out because it is only read. A folder that cannot be created is
    // logged, and construction goes on.
    for (const fs::path* p : {&roots_.documents, &roots_.temporary, &roots_.caches}) {
        if (p->empty()) continue;
        std::error_code ec;
        fs::create_directories(*p, ec);
        if (ec) debugLog("files: cannot create " + p->string() + ": " + ec.message());
    }
}

FileRoots Files::defaultRoots(const fs::path& resources, const std::string& app) {
    FileRoots r;
    r.resources = resources;
    r.documents = xdgDir("XDG_DATA_HOME", ".local/share") / app;
    r.caches = xdgDir("XDG_CACHE_HOME", ".cache") / app;
    std::error_code ec;
    fs::path tmp = fs::temp_directory_path(ec);
    if (ec) tmp = "/tmp";
    // The user id keeps users who share one temporary folder from sharing the app's files.
    r.temporary = tmp / (app + "-" + std::to_string(getuid()));
    return r;
}

const fs::path& Files::root(BaseDir base) const {
    switch (base) {
        case BaseDir::Resource:
            return roots_.resources;
        case BaseDir::Documents:
            return roots_.documents;
        case BaseDir::Temporary:
            return roots_.temporary;
        case BaseDir::Caches:
            return roots_.caches;
    }
    return roots_.resources;
}

std::optional<fs::path> Files::pathFor(const std::string& relative, BaseDir base) const {
    const fs::path& rootPath = root(base);
    if (rootPath.empty()) return std::nullopt;
    // System calls stop at the first NUL, so the path opened would differ from the path checked.
    if (relative.find('\0') != std::string::npos) return std::nullopt;
    fs::path rel(relative);
    if (rel.is_absolute() || rel.has_root_path()) return std::nullopt;

    // Lexically: ".." may never climb above the root, not even on the way ("a/../../root/x").
    int depth = 0;
    // "a/../b" counts 1, 0, 1 and passes; "a/../../x" counts 1, 0, -1 and is refused at the second
    // "..".
    for (const auto& part : rel) {
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (--depth < 0) return std::nullopt;
        } else {
            ++depth;
        }
    }
    fs::path normal = rel.lexically_normal();
    // "." and "a/.." both end up as the root path itself, unchanged, so that callers can recognise
    // it by comparing with root(base).
    if (normal == ".") normal.clear();
    fs::path joined = normal.empty() ? rootPath : rootPath / normal;

    // Through links: every existing part is resolved, and the result must stay inside the root.
    std::error_code ec;
    // The root may itself lie behind a link, so both sides are resolved before they are compared.
    // weakly_canonical accepts missing parts at the end, which lets files yet to be created pass.
    fs::path canonRoot = fs::weakly_canonical(fs::absolute(rootPath, ec), ec);
    if (ec) return std::nullopt;
    fs::path canon = fs::weakly_canonical(fs::absolute(joined, ec), ec);
    if (ec || !within(canonRoot, canon)) return std::nullopt;

    // A dangling link is not resolved by weakly_canonical; where it would lead must be inside too.
    fs::path prefix = rootPath;
    for (const auto& part : normal) {
        if (part.empty()) continue;
        prefix /= part;
        auto st = fs::symlink_status(prefix, ec);
        // Nothing exists past the first missing part, so no further link can follow.
        if (ec || st.type() == fs::file_type::not_found) break;
        if (st.type() != fs::file_type::symlink) continue;
        fs::path target = fs::read_symlink(prefix, ec);
        if (ec) return std::nullopt;
        // A relative link target counts from the folder that holds the link.
        if (target.is_relative()) target = prefix.parent_path() / target;
        fs::path canonTarget = fs::weakly_canonical(fs::absolute(target, ec), ec);
        if (ec || !within(canonRoot, canonTarget)) return std::nullopt;
    }
    // Links are left in the answer, so remove and rename act on a link itself and not on what it
    // points to.
    return joined;
}

bool Files::exists(const std::string& relative, BaseDir base) const {
    auto p = pathFor(relative, base);
    if (!p) return false;
    std::error_code ec;
    return fs::exists(*p, ec);
}

std::optional<std::string> Files::readText(const std::string& relative, BaseDir base) const {
    auto p = pathFor(relative, base);
    if (!p) return std::nullopt;
    std::error_code ec;
    // Linux lets a folder be opened as a stream, and opening a pipe could block, so only regular
    // files are read.
    if (!fs::is_regular_file(*p, ec)) return std::nullopt;
    std::ifstream in(*p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    // The input stream is tested, not s: copying an empty file sets the fail bit of s, yet such a
    // file must read as an empty string.
    if (in.bad()) return std::nullopt;
    return s.str();
}

bool Files::writeAtomic(const std::string& relative, const std::string& content, BaseDir base) const {
    if (base == BaseDir::Resource) return false;  // the game's data is read-only
    auto p = pathFor(relative, base);
    // A trailing slash leaves no file name, and the root itself cannot be a target.
    if (!p || p->filename().empty() || *p == root(base)) return false;
    std::error_code ec;
    fs::path dir = p->parent_path();
    fs::create_directories(dir, ec);
    if (ec) {
        debugLog("files: cannot create " + dir.string() + ": " + ec.message());
        return false;
    }
    // Folders made just now might be links planted meanwhile; resolve again before writing.
    if (!pathFor(relative, base)) return false;

    fs::path tmp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        // The temporary file sits beside its target because rename() cannot cross file systems.
        tmp = dir / ("." + p->filename().string() + tempSuffix());
        // O_EXCL fails if the name is taken, even by a link, so an existing file is never
        // overwritten. A taken name gets a fresh suffix, up to 16 tries; other errors end the
        // loop.
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        debugLog("files: cannot write " + p->string());
        return false;
    }
    // The data must reach the disk before the rename, or a power loss could leave the new name on
    // an incomplete file.
    bool ok = writeAll(fd, content) && ::fsync(fd) == 0;
    // close() stands first so that it runs even after a failed write; its own error also fails the
    // save.
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(tmp.c_str(), p->c_str()) == 0;
    if (!ok) {
        debugLog("files: cannot write " + p->string());
        ::unlink(tmp.c_str());
        return false;
    }
    syncDir(dir);
    return true;
}

size_t Files::removeStaleTemporaries(const std::string& relative, BaseDir base) const {
    if (base == BaseDir::Resource) return 0;
    auto dir = relative.empty() ? std::optional<fs::path>(root(base)) : pathFor(relative, base);
    if (!dir) return 0;
    size_t removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(*dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code sec;
        // The status of the entry itself is read, so a link is skipped even if it points to a
        // regular file.
        if (it->symlink_status(sec).type() != fs::file_type::regular || sec) continue;
        auto pid = temporaryWriter(it->path().filename().string());
        if (!pid || !writerIsGone(*pid)) continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    if (removed > 0)
        debugLog("files: removed " + std::to_string(removed) + " unfinished temporary file" +
                 (removed == 1 ? "" : "s") + " of an interrupted save in " + dir->string());
    return removed;
}

bool Files::remove(const std::string& relative, BaseDir base) const {
    if (base == BaseDir::Resource) return false;
    auto p = pathFor(relative, base);
    if (!p || *p == root(base)) return false;
    std::error_code ec;
    auto n = fs::remove_all(*p, ec);
    // A folder goes with everything in it. A missing path removes nothing and answers false.
    return !ec && n > 0;
}

bool Files::rename(const std::string& from, const std::string& to, BaseDir base) const {
    if (base == BaseDir::Resource) return false;
    auto a = pathFor(from, base);
    auto b = pathFor(to, base);
    if (!a || !b || *a == root(base) || *b == root(base)) return false;
    std::error_code ec;
    // Looks at the link itself, so a dangling link can still be renamed.
    if (!fs::exists(fs::symlink_status(*a, ec))) return false;
    fs::create_directories(b->parent_path(), ec);
    // A failure to create the folder is dropped here because the rename then fails and reports it.
    // An existing file at the target is replaced.
    ec.clear();
    fs::rename(*a, *b, ec);
    return !ec;
}

bool Files::makeDirs(const std::string& relative, BaseDir base) const {
    if (base == BaseDir::Resource) return false;
    auto p = pathFor(relative, base);
    if (!p) return false;
    std::error_code ec;
    fs::create_directories(*p, ec);
    // A folder that was already there counts as success.
    return !ec && fs::is_directory(*p, ec);
}

std::vector<std::string> Files::list(const std::string& relative, BaseDir base) const {
    std::vector<std::string> names;
    auto p = pathFor(relative, base);
    if (!p) return names;
    std::error_code ec;
    // An error ends the loop, and the names gathered so far are still returned; a refused or
    // unreadable folder gives an empty list.
    for (fs::directory_iterator it(*p, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

nlohmann::json Files::readJson(const std::string& relative, BaseDir base) const {
    auto text = readText(relative, base);
    if (!text) {
        debugLog("files: " + relative + " is missing or unreadable; reading it as empty");
        return nlohmann::json::object();
    }
    nlohmann::json value = parseJson(*text, relative);
    if (value.is_discarded()) return nlohmann::json::object();  // the parse said why
    // Valid JSON of another kind, such as an array or null, is returned as it is, so callers
    // cannot assume an object.
    return value;
}

bool Files::writeJson(const std::string& relative, const nlohmann::json& value, BaseDir base) const {
    std::string text;
    try {
        // dump() throws on strings that are not valid UTF-8. The text is complete before
        // writeAtomic starts, so such a failure leaves the old file untouched.
        text = value.dump(2);
    } catch (const nlohmann::json::exception& e) {
        debugLog("files: cannot write " + relative + " as JSON: " + e.what());
        return false;
    }
    text += '\n';
    return writeAtomic(relative, text, base);
}

}  // namespace platform
