#include "platform/display/webp_cache.h"

#include <cctype>

namespace platform {

std::optional<std::string> webpTwinName(const std::string& name) {
    std::filesystem::path p(name);
    std::string ext = p.extension().string();
    for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext != ".png" && ext != ".jpg" && ext != ".jpeg") return std::nullopt;
    return name.substr(0, name.size() - ext.size()) + ".webp";
}

std::string WebpCache::keyFor(const std::filesystem::path& file, TextureSampling sampling) {
    return file.string() + (sampling.smoothWhenSmaller ? "|s" : "|n") +
           (sampling.smoothWhenLarger ? "s" : "n");
}

TexturePtr WebpCache::get(const std::string& key, const std::filesystem::path& file, TextureSampling sampling,
                          int* pixelW, int* pixelH) {
    auto answer = [&](const Entry& entry, TexturePtr texture) {
        if (pixelW) *pixelW = entry.width;
        if (pixelH) *pixelH = entry.height;
        return texture;
    };
    if (auto it = entries_.find(key); it != entries_.end()) {
        if (it->second.path == file) {
            if (auto shown = it->second.texture.lock()) return answer(it->second, std::move(shown));
        }
        // Another file under the key, or a texture nothing shows any more: only this entry goes;
        // images made from its texture keep their own hold on it.
        entries_.erase(it);
    }
    DecodedImage image;
    if (!decode_(file, image)) return nullptr;
    ++decodes_;
    auto texture = renderer_.createTexture(image.toPixelBuffer(), sampling);
    if (!texture) return nullptr;
    // Entries of files that nothing shows any more hold no texture; they go rather than pile up.
    std::erase_if(entries_, [](const auto& item) { return item.second.texture.expired(); });
    Entry entry{file, image.width, image.height, image.format, texture};
    return answer(entries_[key] = std::move(entry), std::move(texture));
}

bool WebpCache::fileExists(const Files& files, const std::string& relative, BaseDir base) {
    auto path = files.pathFor(relative, base);
    std::error_code ec;
    return path && std::filesystem::is_regular_file(*path, ec);
}

const WebpCache::Entry* WebpCache::find(const std::string& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

size_t WebpCache::liveTextures() const {
    size_t n = 0;
    for (const auto& [key, entry] : entries_) n += entry.texture.expired() ? 0 : 1;
    return n;
}

}  // namespace platform
