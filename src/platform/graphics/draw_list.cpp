/*
 * Gathers quads into vertex and index arrays, cut into batches that share a blend mode and a set
 * of textures. Callers select a texture with use() or useExclusive() before adding quads, because
 * a quad extends the last batch. Vertices get their texture slot late, from stamp(), so it must
 * also run after the last quad, before the vertices are read.
 */
#include "platform/graphics/renderer.h"

namespace platform {

void DrawList::stamp() {
    for (; stamped_ < vertices.size(); ++stamped_) vertices[stamped_].slot = slot_;
}

void DrawList::clear() {
    vertices.clear(), indices.clear(), batches.clear(), stamped_ = 0, slot_ = 0;
    for (auto& p : passes)
        if (p.list) {
            // Cleared before it is stored, so newSubList() hands out an empty list.
            p.list->clear();
            spare_.push_back(std::move(p.list));
        }
    passes.clear();  // hands the targets back to their pool
}

std::shared_ptr<DrawList> DrawList::newSubList() {
    if (spare_.empty()) return std::make_shared<DrawList>();
    auto l = std::move(spare_.back());
    spare_.pop_back();
    return l;
}

void DrawList::useExclusive(const TexturePtr& texture, Program program, BlendMode blend,
                            const TexturePtr& second, const std::array<float, 6>& uniforms) {
    stamp();
    Batch b{{texture}, true, {}, indices.size(), 0, blend, program, uniforms};
    if (second) b.textures.push_back(second);
    batches.push_back(std::move(b));
    slot_ = 0;
}

void DrawList::use(const TexturePtr& texture, const std::string& effect, BlendMode blend) {
    // Must come before slot_ changes, or quads already added would take the new texture's slot.
    stamp();
    bool sameEffect = !batches.empty() && batches.back().effect == effect && batches.back().blend == blend &&
                      batches.back().program == Program::Standard;
    if (!texture) {
        slot_ = -1;
        if (!sameEffect || batches.back().exclusive)
            batches.push_back({{}, false, effect, indices.size(), 0, blend});
        return;
    }
    bool large = texture->pixelWidth() * texture->pixelHeight() >= Batch::kLargePixels;
    if (sameEffect) {
        Batch& b = batches.back();
        for (size_t i = 0; i < b.textures.size(); ++i)
            if (b.textures[i] == texture) return void(slot_ = static_cast<float>(i));
        // A large texture takes a batch to itself, so it cannot join one holding untextured quads;
        // a small one can, since those carry slot -1.
        bool untexturedSoFar = b.textures.empty() && b.indexCount > 0;
        if ((b.textures.empty() && !(large && untexturedSoFar)) ||
            (!large && !b.exclusive && b.textures.size() < Batch::kSlots)) {
            b.textures.push_back(texture);
            b.exclusive = large;
            slot_ = static_cast<float>(b.textures.size() - 1);
            return;
        }
    }
    batches.push_back({{texture}, large, effect, indices.size(), 0, blend});
    slot_ = 0;
}

void DrawList::addQuad(const Vertex (&v)[4]) {
    auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), v, v + 4);
    // Triangles 0-1-2 and 0-2-3 share a diagonal, so the corners must be given in order round the
    // quad.
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    batches.back().indexCount += 6;
}

}  // namespace platform
