#pragma once
// The WebP twins that stand in for ".png", ".jpg" and ".jpeg" names when the display substitutes
// them (Display::setWebpSubstitution), and the cache of the textures decoded from them.
//
// An entry shares its texture with every image made from it and holds it only weakly: a texture
// lives exactly as long as something shows it, so dropping an entry (or removing one of several
// images of a file) never takes a picture from an image that is still on screen, and a file that
// nothing shows any more gives its memory back.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/files.h"
#include "platform/graphics/renderer.h"
#include "platform/image/image_decoder.h"

namespace platform {

// The twin of an image name: its ".png", ".jpg" or ".jpeg" extension (in any case) replaced by
// ".webp"; nothing for a name with any other extension or none.
std::optional<std::string> webpTwinName(const std::string& name);

class WebpCache {
  public:
    using Decode = std::function<bool(const std::filesystem::path&, DecodedImage&)>;

    struct Entry {
        std::filesystem::path path;  // the file the texture was decoded from
        int width = 0, height = 0;   // pixels
        PixelFormat format = PixelFormat::Rgba;
        std::weak_ptr<Texture> texture;
    };

    WebpCache(Renderer& renderer, Decode decode) : renderer_(renderer), decode_(std::move(decode)) {}

    // The key of a file decoded under some sampling: the same file sampled otherwise is another texture.
    static std::string keyFor(const std::filesystem::path& file, TextureSampling sampling);

    // The texture of the file under `key`: the one still shown when the entry was decoded from
    // this very file, else the file decoded anew. Null when the file cannot be read or decoded.
    TexturePtr get(const std::string& key, const std::filesystem::path& file, TextureSampling sampling,
                   int* pixelW = nullptr, int* pixelH = nullptr);
    // Whether `relative` names a regular file inside `base`.
    static bool fileExists(const Files& files, const std::string& relative, BaseDir base);
    void clear(const std::string& key) { entries_.erase(key); }
    const Entry* find(const std::string& key) const;
    // Entries whose texture something still shows.
    size_t liveTextures() const;
    // How many files were decoded so far; a shared texture is decoded once.
    size_t decodes() const { return decodes_; }

  private:
    Renderer& renderer_;
    Decode decode_;
    std::map<std::string, Entry> entries_;
    size_t decodes_ = 0;
};

}  // namespace platform
