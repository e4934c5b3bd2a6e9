#include "platform/display/named_texture.h"

namespace platform {

void NamedTexture::release() {
    if (auto registry = registry_.lock()) {
        // Only this texture's own entry: the name may have been registered anew since.
        if (registry->find(filename_, base_).get() == this) {
            registry->release(filename_, base_);
            return;
        }
    }
    texture_.reset();
}

TextureRegistry::~TextureRegistry() {
    // The GPU textures must go while the renderer is still there, whoever holds a handle.
    for (auto& [key, texture] : entries_) texture->texture_.reset();
}

bool TextureRegistry::add(const std::shared_ptr<NamedTexture>& texture) {
    return entries_.emplace(std::make_pair(texture->baseDir(), texture->filename()), texture).second;
}

std::shared_ptr<NamedTexture> TextureRegistry::find(const std::string& name, BaseDir base) const {
    auto it = entries_.find({base, name});
    return it == entries_.end() ? nullptr : it->second;
}

bool TextureRegistry::release(const std::string& name, BaseDir base) {
    auto it = entries_.find({base, name});
    if (it == entries_.end()) return false;
    std::shared_ptr<NamedTexture> texture = std::move(it->second);
    entries_.erase(it);
    texture->texture_.reset();
    return true;
}

}  // namespace platform
