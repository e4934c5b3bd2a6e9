/*
 * Finds the folder pictures are exported to, reads and recognises image files, and writes new
 * files without replacing existing ones. A write goes to a temporary file in the target folder
 * first and is flushed; only then does it get its final name, so a half-written file never appears
 * under that name. Failures are logged and answered with an empty optional.
 */
#include "platform/widgets/export_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/app/runtime.h"
#include "platform/core/files.h"

namespace platform::widgets {

namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t kMaxImageBytes = 64u << 20;  // far beyond any picture the game makes

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The app's name as one plain folder name, whatever the option holds.
std::string folderName(const std::string& app) {
    // Dropping the separators keeps the name to one level: "a/b" becomes "ab", while "../" shrinks
    // to ".." and falls back to the default.
    std::string out;
    for (char c : app)
        if (c != '/' && c != '\\' && c != '\0') out += c;
    return out.empty() || out == "." || out == ".." ? "adventure" : out;
}

struct Kind {
    const char* extension;
    const char* mime;
};

std::optional<Kind> sniff(const std::string& head) {
    auto starts = [&](const char* magic, size_t n, size_t at = 0) {
        // The length is tested first, since compare would throw on a start beyond the end.
        return head.size() >= at + n && head.compare(at, n, magic, n) == 0;
    };
    if (starts("\x89PNG\r\n\x1a\n", 8)) return Kind{".png", "image/png"};
    if (starts("\xff\xd8\xff", 3)) return Kind{".jpg", "image/jpeg"};
    // Bytes 4 to 7 hold the RIFF size, which varies, so they are skipped.
    if (starts("RIFF", 4) && starts("WEBP", 4, 8)) return Kind{".webp", "image/webp"};
    if (starts("GIF87a", 6) || starts("GIF89a", 6)) return Kind{".gif", "image/gif"};
    // Two letters alone would match ordinary text too, so a whole 14-byte file header is asked
    // for.
    if (starts("BM", 2) && head.size() >= 14) return Kind{".bmp", "image/bmp"};
    return std::nullopt;
}

// Checks everything but the content; answers the size.
std::optional<std::uintmax_t> plainFile(const fs::path& file) {
    std::error_code ec;
    if (file.empty() || !fs::is_regular_file(file, ec)) {
        debugLog("export: '" + file.string() + "' is no regular file");
        return std::nullopt;
    }
    auto size = fs::file_size(file, ec);
    if (ec || size > kMaxImageBytes) {
        debugLog("export: '" + file.string() + "' is too large or unreadable");
        return std::nullopt;
    }
    return size;
}

}  // namespace

ExportFolder exportFolder(const Runtime& runtime) {
    const auto& o = runtime.options();
    return {o.pictures ? *o.pictures : userPicturesFolder(), folderName(o.app)};
}

// Reads the text of a user-dirs file. The last usable line wins; lines that are unquoted, relative
// or for other folders are passed over.
std::optional<fs::path> picturesFromUserDirs(const std::string& text, const fs::path& home) {
    std::istringstream in(text);
    std::string line;
    std::optional<fs::path> found;
    while (std::getline(in, line)) {
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, 17, "XDG_PICTURES_DIR=") != 0) continue;
        std::string value = line.substr(start + 17);
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
            value.pop_back();
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
        value = value.substr(1, value.size() - 2);
        std::string path;
        // With home "/home/me", "$HOME/Pics" gives "/home/me/Pics"; "$HOMEX/Pics" is refused
        // because the name goes on after $HOME.
        if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/'))
            path = home.string() + value.substr(5);
        else if (!value.empty() && value[0] == '/')
            path = value;
        else
            continue;
        // The format's escapes: a backslash keeps the next character.
        std::string unescaped;
        for (size_t i = 0; i < path.size(); ++i)
            unescaped += path[i] == '\\' && i + 1 < path.size() ? path[++i] : path[i];
        fs::path p = fs::path(unescaped).lexically_normal();
        // The home folder itself means that no pictures folder is set, so an earlier find is
        // dropped too. Both forms are compared because normalising keeps a trailing slash.
        if (p == home.lexically_normal() || p == (home / "").lexically_normal()) {
            found.reset();
            continue;
        }
        found = p;
    }
    return found;
}

fs::path userPicturesFolder() {
    fs::path home = env("HOME");
    if (home.empty()) home = fs::temp_directory_path();
    fs::path config = env("XDG_CONFIG_HOME");
    // A relative path here is ignored, as the XDG base directory rules ask.
    if (config.empty() || !config.is_absolute()) config = home / ".config";
    std::ifstream in(config / "user-dirs.dirs");
    if (in) {
        std::stringstream text;
        text << in.rdbuf();
        if (auto p = picturesFromUserDirs(text.str(), home)) return *p;
    }
    return home / "Pictures";
}

long long exportSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// The name lies in the target folder itself so that link and rename stay within one file system.
// The process id and a random number keep concurrent exports apart; each thread has its own
// generator, so no lock is needed.
fs::path temporaryIn(const fs::path& folder, const std::string& extension) {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    return folder /
           (".export-" + std::to_string(::getpid()) + "-" + std::to_string(random()) + extension + ".tmp");
}

// Takes over the temporary file: it is gone afterwards whether placing worked or not.
std::optional<fs::path> placeFresh(const fs::path& temporary, const fs::path& folder, const std::string& stem,
                                   const std::string& extension) {
    for (int n = 1; n <= 1000; ++n) {
        // The names run "photo.png", "photo-2.png" and so on up to "photo-1000.png".
        fs::path target = folder / (n == 1 ? stem + extension : stem + "-" + std::to_string(n) + extension);
        // A hard link fails rather than replace what is there, and the target appears whole.
        if (::link(temporary.c_str(), target.c_str()) == 0) {
            ::unlink(temporary.c_str());
            return target;
        }
        if (errno == EEXIST) continue;
        // A file system without links: create the name exclusively, then move the file over it.
        int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            // Any error but a taken name would most likely repeat for the next one, so the search
            // ends.
            break;
        }
        ::close(fd);
        // The rename replaces only the empty file just created under this name; if it fails, that
        // placeholder is removed again.
        if (std::rename(temporary.c_str(), target.c_str()) == 0) return target;
        ::unlink(target.c_str());
        break;
    }
    debugLog("export: cannot place a file in '" + folder.string() + "'");
    ::unlink(temporary.c_str());
    return std::nullopt;
}

std::optional<fs::path> writeFresh(const fs::path& folder, const std::string& stem,
                                   const std::string& extension, const std::string& content) {
    std::error_code ec;
    // The error is not looked at; whether the folder exists afterwards decides.
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) {
        debugLog("export: cannot make the folder '" + folder.string() + "'");
        return std::nullopt;
    }
    fs::path tmp = temporaryIn(folder, extension);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    bool ok = fd >= 0;
    // write may take fewer bytes than asked, so the loop goes on from where it stopped.
    for (size_t done = 0; ok && done < content.size();) {
        ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n <= 0)
            ok = false;
        else
            done += static_cast<size_t>(n);
    }
    // Each call stands before `&& ok`, so the descriptor is closed even after a failed write, and
    // an earlier failure is not forgotten.
    if (fd >= 0) ok = ::fsync(fd) == 0 && ok, ok = ::close(fd) == 0 && ok;
    if (!ok) {
        debugLog("export: cannot write in '" + folder.string() + "'");
        ::unlink(tmp.c_str());
        return std::nullopt;
    }
    return placeFresh(tmp, folder, stem, extension);
}

std::optional<ImageFile> readImageFile(const fs::path& file) {
    auto size = plainFile(file);
    if (!size) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::string bytes(static_cast<size_t>(*size), '\0');
    // A file that shrank since its size was taken, or cannot be opened, fails here.
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        debugLog("export: cannot read '" + file.string() + "'");
        return std::nullopt;
    }
    auto kind = sniff(bytes);
    if (!kind) {
        debugLog("export: '" + file.string() + "' is not a picture");
        return std::nullopt;
    }
    // Extension and type follow the content, whatever the file is called.
    return ImageFile{std::move(bytes), kind->extension, kind->mime};
}

bool looksLikeImageFile(const fs::path& file) {
    if (!plainFile(file)) return false;
    std::ifstream in(file, std::ios::binary);
    std::string head(16, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // Cut to what was read, so that the padding zeros of a short file do not count towards the
    // lengths sniff() tests. Sixteen bytes cover its longest test, 14.
    head.resize(static_cast<size_t>(in.gcount()));
    return sniff(head).has_value();
}

}  // namespace platform::widgets
