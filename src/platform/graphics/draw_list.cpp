#include "platform/graphics/renderer.h"

namespace platform {

void DrawList::stamp() {
    for (; stamped_ < vertices.size(); ++stamped_) vertices[stamped_].slot = slot_;
}

void DrawList::use(const TexturePtr& texture, const std::string& effect) {
    stamp();
    if (!batches.empty() && batches.back().effect == effect) {
        auto& tex = batches.back().textures;
        for (size_t i = 0; i < tex.size(); ++i)
            if (tex[i] == texture) return void(slot_ = static_cast<float>(i));
        if (tex.size() < Batch::kSlots) {
            tex.push_back(texture);
            slot_ = static_cast<float>(tex.size() - 1);
            return;
        }
    }
    batches.push_back({{texture}, effect, indices.size(), 0});
    slot_ = 0;
}

void DrawList::addQuad(const Vertex (&v)[4]) {
    auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), v, v + 4);
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    batches.back().indexCount += 6;
}

}  // namespace platform
