#pragma once
// Textures made from raw pixel bytes and known to the image constructors by a name in a base
// directory, as a file of that name there would be, until they are released. Releasing makes the
// name unknown again; images already made from the texture share it and keep drawing.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/files.h"
#include "platform/graphics/texture.h"
#include "platform/image/pixel_format.h"

namespace platform {

class TextureRegistry;

class NamedTexture {
  public:
    NamedTexture(std::string filename, BaseDir base, PixelFormat format, TexturePtr texture,
                 std::weak_ptr<TextureRegistry> registry)
        : filename_(std::move(filename)),
          base_(base),
          format_(format),
          width_(texture->pixelWidth()),
          height_(texture->pixelHeight()),
          texture_(std::move(texture)),
          registry_(std::move(registry)) {}

    // What to hand an image constructor in place of a file name and directory.
    const std::string& filename() const { return filename_; }
    BaseDir baseDir() const { return base_; }
    PixelFormat format() const { return format_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The texture while registered; null once released.
    const TexturePtr& texture() const { return texture_; }
    bool released() const { return !texture_; }
    // Makes the name unknown. Harmless when repeated or after the display has gone.
    void release();

  private:
    friend class TextureRegistry;
    std::string filename_;
    BaseDir base_;
    PixelFormat format_;
    int width_, height_;
    TexturePtr texture_;
    std::weak_ptr<TextureRegistry> registry_;
};

class TextureRegistry {
  public:
    ~TextureRegistry();  // releases every texture still registered
    // False when the name is already registered in that directory.
    bool add(const std::shared_ptr<NamedTexture>& texture);
    std::shared_ptr<NamedTexture> find(const std::string& name, BaseDir base) const;
    bool release(const std::string& name, BaseDir base);
    size_t size() const { return entries_.size(); }

  private:
    std::map<std::pair<BaseDir, std::string>, std::shared_ptr<NamedTexture>> entries_;
};

}  // namespace platform
