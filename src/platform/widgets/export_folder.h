#pragma once
// Where the engine puts what the player takes out of the game on a desktop: pictures "saved to the
// photo library" go to <pictures>/<app>/, shares and mails to <pictures>/<app>/Shared/. The
// pictures folder is the runtime's `pictures` option, else the user's pictures folder.
//
// Files are placed under names the engine makes ("<seconds>-share.txt"; "-2", "-3" ... appended when
// taken), through a temporary file moved into place without replacing anything, so a reader never
// sees half a file and no earlier picture is ever overwritten.
#include <filesystem>
#include <optional>
#include <string>

namespace platform {
class Runtime;
}

namespace platform::widgets {

struct ExportFolder {
    std::filesystem::path pictures;
    std::string app;
    std::filesystem::path library() const { return pictures / app; }
    std::filesystem::path shared() const { return pictures / app / "Shared"; }
};

ExportFolder exportFolder(const Runtime& runtime);

// The user's pictures folder: XDG_PICTURES_DIR of $XDG_CONFIG_HOME/user-dirs.dirs (~/.config when
// unset), else $HOME/Pictures.
std::filesystem::path userPicturesFolder();
// The XDG_PICTURES_DIR entry of a user-dirs.dirs text with $HOME expanded; nullopt when the entry
// is missing, is not absolute, or names the home folder itself (which the format means as "unset").
std::optional<std::filesystem::path> picturesFromUserDirs(const std::string& text,
                                                          const std::filesystem::path& home);

// Whole seconds since the epoch on the wall clock: the stem of every exported file's name.
long long exportSeconds();

// Moves `temporary` into `folder` as `stem` + `extension`, or the first free "stem-N" + extension;
// never replaces a file. Answers the path it now has; nullopt (temporary removed) on failure.
std::optional<std::filesystem::path> placeFresh(const std::filesystem::path& temporary,
                                                const std::filesystem::path& folder, const std::string& stem,
                                                const std::string& extension);
// Writes `content` to a new file placed as placeFresh does, creating the folder when missing.
std::optional<std::filesystem::path> writeFresh(const std::filesystem::path& folder, const std::string& stem,
                                                const std::string& extension, const std::string& content);
// A temporary name inside `folder` that nothing else uses.
std::filesystem::path temporaryIn(const std::filesystem::path& folder, const std::string& extension);

// An image the player hands out: the bytes of a readable regular file whose content is a PNG,
// JPEG, WebP, GIF or BMP picture, with the extension and type its content calls for.
struct ImageFile {
    std::string bytes;
    std::string extension;  // ".png", ".jpg" ...
    std::string mimeType;   // "image/png" ...
};
// nullopt (with a debug line) for anything else: missing, a folder, a device, too large, no image.
std::optional<ImageFile> readImageFile(const std::filesystem::path& file);
// The same checks on the file's first bytes only, for a preview before anything is sent.
bool looksLikeImageFile(const std::filesystem::path& file);

}  // namespace platform::widgets
