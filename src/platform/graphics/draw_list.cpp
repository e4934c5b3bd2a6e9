#include "platform/graphics/renderer.h"

namespace platform {

void DrawList::use(const TexturePtr& texture, const std::string& effect) {
    if (!batches.empty() && batches.back().texture == texture && batches.back().effect == effect) return;
    batches.push_back({texture, effect, indices.size(), 0});
}

void DrawList::addQuad(const Vertex (&v)[4]) {
    auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), v, v + 4);
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    batches.back().indexCount += 6;
}

}  // namespace platform
