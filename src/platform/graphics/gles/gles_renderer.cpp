/*
 * Draws draw lists with OpenGL ES 3, using a few shader programs, one shared pair of vertex and
 * index buffers, and a white texture for empty slots. A list's offscreen passes run first, as
 * sub-lists or filter quads, because its batches sample their targets; then its vertices are
 * uploaded and its batches drawn in order. Colours are premultiplied from texture upload to
 * blending, and readPixels() converts back. Callers count rows from the top and GL from the
 * bottom, so viewports and readbacks are flipped. The GL context must be current throughout, also
 * when textures and targets are destroyed.
 */
#include "platform/graphics/gles/gles_renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <functional>
#include <string>

#include "platform/core/files.h"

namespace platform {
namespace {

// Owns the GL texture name and deletes it with the last reference, so that reference must go while
// the context still exists.
class GlesTexture : public Texture {
  public:
    GlesTexture(unsigned id, int w, int h, bool smooth = true) : id(id), w(w), h(h), linear(smooth) {}
    ~GlesTexture() override { glDeleteTextures(1, &id); }
    int pixelWidth() const override { return w; }
    int pixelHeight() const override { return h; }
    bool smooth() const override { return linear; }
    unsigned id;
    int w, h;
    bool linear;
};

// The texture is shared with whoever called texture(), so it can outlive the framebuffer that drew
// into it.
class GlesTarget : public RenderTarget {
  public:
    GlesTarget(unsigned fbo, std::shared_ptr<GlesTexture> tex) : fbo(fbo), tex(std::move(tex)) {}
    ~GlesTarget() override { glDeleteFramebuffers(1, &fbo); }
    TexturePtr texture() const override { return tex; }
    int pixelWidth() const override { return tex->w; }
    int pixelHeight() const override { return tex->h; }
    unsigned fbo;
    std::shared_ptr<GlesTexture> tex;
};

// The content's top edge maps to y = 1 in clip space: with uView (0, 0, 320, 480), the point (160,
// 0) gives n = (0.5, 0) and lands at (0, 1). A slot of -1 turns vTextured to 0, while vSlot is
// held at 0 so that it still names a real sampler. Adding 0.5 before the cast rounds to the
// nearest slot.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aSlot;
uniform vec4 uView;  // content x, y, width, height mapped onto the viewport
out vec2 vUV;
out vec4 vColor;
out float vTextured;
flat out int vSlot;
void main() {
    vec2 n = (aPos - uView.xy) / uView.zw;
    gl_Position = vec4(n.x * 2.0 - 1.0, 1.0 - n.y * 2.0, 0.0, 1.0);
    vUV = aUV;
    vColor = aColor;
    vTextured = aSlot < -0.5 ? 0.0 : 1.0;
    vSlot = int(max(aSlot, 0.0) + 0.5);
})";

// One texture and nothing else: no choice to make per pixel.
const char* kFragmentSingle = R"(#version 300 es
precision mediump float;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUV) * vColor; })";

// The number of samplers has to agree with Batch::kSlots, which drives both the unit upload and
// the binding loop in drawList(). Where vTextured is 0, mix() yields white and the quad shows its
// plain vertex colour.
const char* kFragmentSlots = R"(#version 300 es
precision mediump float;
in vec2 vUV;
in vec4 vColor;
in float vTextured;
flat in int vSlot;
uniform sampler2D uTex[8];
out vec4 fragColor;
vec4 sampleSlot() {
    // Sampler arrays take only constant indices here; a slot is the same for a whole triangle.
    if (vSlot < 4) {
        if (vSlot < 2) return vSlot == 0 ? texture(uTex[0], vUV) : texture(uTex[1], vUV);
        return vSlot == 2 ? texture(uTex[2], vUV) : texture(uTex[3], vUV);
    }
    if (vSlot < 6) return vSlot == 4 ? texture(uTex[4], vUV) : texture(uTex[5], vUV);
    return vSlot == 6 ? texture(uTex[6], vUV) : texture(uTex[7], vUV);
}
void main() { fragColor = mix(vec4(1.0), sampleSlot(), vTextured) * vColor; })";

// A masked batch: its texture times the mask's coverage, nothing outside the mask's rectangle.
const char* kVertexMasked = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec4 uView;
uniform vec3 uMaskU;
uniform vec3 uMaskV;
out vec2 vUV;
out vec2 vMaskUV;
out vec4 vColor;
void main() {
    vec2 n = (aPos - uView.xy) / uView.zw;
    gl_Position = vec4(n.x * 2.0 - 1.0, 1.0 - n.y * 2.0, 0.0, 1.0);
    vUV = aUV;
    vMaskUV = vec2(dot(uMaskU, vec3(aPos, 1.0)), dot(uMaskV, vec3(aPos, 1.0)));
    vColor = aColor;
})";

// The mask's alpha is the coverage, and it scales all four channels because the colours are
// premultiplied. The test for the 0..1 range is needed since edge clamping would otherwise stretch
// the mask's border texels outwards.
const char* kFragmentMasked = R"(#version 300 es
precision mediump float;
in vec2 vUV;
in vec2 vMaskUV;
in vec4 vColor;
uniform sampler2D uTex;
uniform sampler2D uMask;
out vec4 fragColor;
void main() {
    bool inside = all(greaterThanEqual(vMaskUV, vec2(0.0))) && all(lessThanEqual(vMaskUV, vec2(1.0)));
    float cover = inside ? texture(uMask, vMaskUV).a : 0.0;
    fragColor = texture(uTex, vUV) * vColor * cover;
})";

// Filters draw one quad over the whole target; texture and target rows run the same way.
const char* kVertexFilter = R"(#version 300 es
layout(location = 0) in vec2 aPos;
out vec2 vUV;
void main() {
    gl_Position = vec4(aPos * 2.0 - 1.0, 0.0, 1.0);
    vUV = aPos;
})";

// Any change of size between source and target is left to the source texture's own filter.
const char* kFragmentCopy = R"(#version 300 es
precision mediump float;
in vec2 vUV;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUV); })";

// Each pair of taps sits between two texels at the offset that bilinear filtering weighs them by,
// so one fetch stands for two taps of the kernel. One program per number of pairs: a loop of a
// fixed length is unrolled, and the software rasteriser runs a dynamic one many times slower.
std::string blurSource(int pairs) {
    // GLSL has no arrays of length 0, so without pairs the arrays keep one unused entry while
    // PAIRS is 0 and the loop does nothing.
    std::string n = std::to_string(std::max(pairs, 1));
    return R"(#version 300 es
precision highp float;
#define PAIRS )" +
           std::to_string(pairs) + R"(
in vec2 vUV;
uniform sampler2D uTex;
uniform vec2 uStep;
uniform float uCentre;
uniform float uOffsets[)" +
           n + R"(];
uniform float uWeights[)" +
           n + R"(];
out vec4 fragColor;
void main() {
    vec4 sum = texture(uTex, vUV) * uCentre;
    for (int i = 0; i < PAIRS; ++i) {
        vec2 o = uStep * uOffsets[i];
        sum += (texture(uTex, vUV + o) + texture(uTex, vUV - o)) * uWeights[i];
    }
    fragColor = sum;
})";
}

// Shifts a sample sideways by a sine of its row and vertically by a sine of its column. The
// amplitude is in texture coordinates: 0.01 in x moves a sample by at most 1% of the width.
const char* kFragmentWobble = R"(#version 300 es
precision highp float;
in vec2 vUV;
uniform sampler2D uTex;
uniform vec2 uAmplitude;
uniform vec2 uFrequency;
uniform vec2 uPhase;
out vec4 fragColor;
void main() {
    vec2 arg = uPhase + vUV * uFrequency;
    vec2 uv = vUV + uAmplitude * vec2(sin(arg.y), sin(arg.x));
    fragColor = texture(uTex, uv);
})";

}  // namespace

// A swap of the headless (pbuffer) surface does nothing, so without a flush a software driver keeps
// queueing every frame's commands, and the memory they hold, until the context goes: tens of
// kilobytes a drawn frame. On a window the flush after the swap costs nothing.
void GlesRenderer::present() {
    present_();
    glFlush();
}

GlesRenderer::GlesRenderer(std::function<void()> present, int screenWidth, int screenHeight)
    : present_(std::move(present)), screenW_(screenWidth), screenH_(screenHeight) {
    single_.id = compile(kVertex, kFragmentSingle);
    slots_.id = compile(kVertex, kFragmentSlots);
    masked_.id = compile(kVertexMasked, kFragmentMasked);
    copy_.id = compile(kVertexFilter, kFragmentCopy);
    blurProgram(0);  // proves the blur compiles here; the other lengths follow on first use
    wobble_.id = compile(kVertexFilter, kFragmentWobble);
    // Past this point the programs are taken as usable. Leaving here means no buffers and no white
    // texture, so a renderer that is not ok() must not draw.
    if (!ok()) return;
    for (Program* p : {&single_, &slots_, &masked_, &copy_, &wobble_}) {
        p->view = glGetUniformLocation(p->id, "uView");
        // The slots program's samplers form an array, addressed through its first element. A name
        // that a program does not have, such as uView in the filters, gives -1, which GL's uniform
        // calls ignore.
        p->tex = glGetUniformLocation(p->id, p == &slots_ ? "uTex[0]" : "uTex");
    }
    masked_.mask = glGetUniformLocation(masked_.id, "uMask");
    masked_.maskU = glGetUniformLocation(masked_.id, "uMaskU");
    masked_.maskV = glGetUniformLocation(masked_.id, "uMaskV");
    wobble_.amplitude = glGetUniformLocation(wobble_.id, "uAmplitude");
    wobble_.frequency = glGetUniformLocation(wobble_.id, "uFrequency");
    wobble_.phase = glGetUniformLocation(wobble_.id, "uPhase");
    for (Program* p : {&masked_, &copy_, &wobble_}) {  // samplers never change units
        glUseProgram(p->id);
        glUniform1i(p->tex, 0);
        // Unit 1 matches the masked branch of drawList(), which binds the batch's second texture
        // there.
        if (p->mask >= 0) glUniform1i(p->mask, 1);
    }
    glUseProgram(0);
    // Two triangles over the unit square. The filter vertex shader stretches them over the whole
    // target and reuses the same numbers as texture coordinates.
    const float unit[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
    glGenVertexArrays(1, &quadVao_);
    glGenBuffers(1, &quadVbo_);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof unit, unit, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Bound while vao_ is bound, because the vertex array object remembers the index buffer along
    // with the attribute pointers. The attribute numbers below must match the layout locations in
    // the shaders.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // Four bytes starting at r, normalised: 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, slot)));
    glBindVertexArray(0);
    // White multiplied by the vertex colour changes nothing, which makes this texture a neutral
    // filler wherever a batch has none.
    PixelBuffer w{1, 1, {255, 255, 255, 255}, true};
    white_ = createTexture(w, false);
}

GlesRenderer::~GlesRenderer() {
    // Released by hand so that its GL name is deleted together with the others rather than after
    // this body.
    white_.reset();
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (quadVbo_) glDeleteBuffers(1, &quadVbo_);
    if (quadVao_) glDeleteVertexArrays(1, &quadVao_);
    for (Program* p : {&single_, &slots_, &masked_, &copy_, &wobble_})
        if (p->id) glDeleteProgram(p->id);
    // Blur programs are built on demand, so lengths that were not used have nothing to delete.
    for (auto& p : blurs_)
        if (p.id) glDeleteProgram(p.id);
}

// Returns 0 when a shader does not compile or the program does not link, after a debug line; GL
// does not use 0 as a program name, so callers can test for it.
unsigned GlesRenderer::compile(const char* vs, const char* fs) {
    auto shader = [](GLenum type, const char* src) -> unsigned {
        unsigned s = glCreateShader(type);
        glShaderSource(s, 1, &src, nullptr);
        glCompileShader(s);
        int ok = 0;
        glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char log[1024];
            glGetShaderInfoLog(s, sizeof log, nullptr, log);
            debugLog(std::string("renderer: shader does not compile: ") + log);
            glDeleteShader(s);
            return 0;
        }
        return s;
    };
    unsigned v = shader(GL_VERTEX_SHADER, vs), f = shader(GL_FRAGMENT_SHADER, fs);
    if (!v || !f) return 0;
    unsigned p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Still attached, the shaders are only marked here; GL frees them when the program is deleted.
    glDeleteShader(v);
    glDeleteShader(f);
    int ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        debugLog("renderer: shader program does not link");
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// Makes a texture from RGBA bytes, rows top first, so v = 0 is the image's top. Gives null for an
// empty size.
TexturePtr GlesRenderer::createTexture(const PixelBuffer& pixels, TextureSampling sampling) {
    if (pixels.width <= 0 || pixels.height <= 0) return nullptr;
    std::vector<uint8_t> data = pixels.rgba;
    if (!pixels.premultiplied) {
        for (size_t i = 0; i + 3 < data.size(); i += 4) {
            unsigned a = data[i + 3];
            // Adding 127 rounds to nearest: 201 at alpha 128 is 25728, or 25855 with the 127, and
            // gives 101 where plain division gives 100.
            for (int k = 0; k < 3; ++k) data[i + k] = static_cast<uint8_t>((data[i + k] * a + 127) / 255);
        }
    }
    unsigned id = 0;
    glGenTextures(1, &id);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL reads width * height * 4 bytes from here, so the buffer must hold at least that many.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.width, pixels.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 data.data());
    // No mipmaps are made. GL's default minifying filter expects them and would leave the texture
    // incomplete, so one of these two must be set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    sampling.smoothWhenSmaller ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, sampling.smoothWhenLarger ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // smooth() reports true only when both directions filter linearly.
    return std::make_shared<GlesTexture>(id, pixels.width, pixels.height,
                                         sampling.smoothWhenSmaller && sampling.smoothWhenLarger);
}

std::shared_ptr<RenderTarget> GlesRenderer::createTarget(int w, int h) {
    if (w <= 0 || h <= 0) return nullptr;
    unsigned id = 0;
    glGenTextures(1, &id);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The blur places its taps between texels and counts on linear filtering to weigh the two
    // neighbours.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    auto tex = std::make_shared<GlesTexture>(id, w, h);
    unsigned fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex->id, 0);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Goes back to the screen's framebuffer, whether or not the target is complete.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        // The texture needs no call of its own: tex is its sole owner and deletes it on return.
        glDeleteFramebuffers(1, &fbo);
        debugLog("renderer: offscreen target incomplete");
        return nullptr;
    }
    return std::make_shared<GlesTarget>(fbo, tex);
}

void GlesRenderer::bindTarget(RenderTarget* target) {
    // Null means the screen. The cast is unchecked, so a target must come from this renderer's
    // createTarget().
    glBindFramebuffer(GL_FRAMEBUFFER, target ? static_cast<GlesTarget*>(target)->fbo : 0);
}

void GlesRenderer::draw(const DrawList& list, RenderTarget* target, const Rect& view, const int viewport[4],
                        Color clear, bool clearFirst) {
    // Reset here and not in drawList(), which calls itself for sub-lists, so the count covers the
    // passes too.
    drawCalls_ = 0;
    drawList(list, target, view, viewport, clear, clearFirst);
}

const GlesRenderer::Program& GlesRenderer::blurProgram(int pairs) {
    // The number of pairs is the index, so it must be in range already; runFilter() clamps it.
    Program& b = blurs_[pairs];
    if (b.id) return b;
    b.id = compile(kVertexFilter, blurSource(pairs).c_str());
    if (!b.id) return b;
    b.tex = glGetUniformLocation(b.id, "uTex");
    b.step = glGetUniformLocation(b.id, "uStep");
    b.centre = glGetUniformLocation(b.id, "uCentre");
    // The location of the first element lets one glUniform1fv call fill the array from there.
    b.offsets = glGetUniformLocation(b.id, "uOffsets[0]");
    b.weights = glGetUniformLocation(b.id, "uWeights[0]");
    glUseProgram(b.id);
    glUniform1i(b.tex, 0);
    return b;
}

// Draws one quad that replaces the whole content of the pass's target with the filtered source. It
// leaves blending off and its target bound; drawList() sets both again before its own batches.
void GlesRenderer::runFilter(const Pass& pass) {
    auto* t = static_cast<GlesTarget*>(pass.target.get());
    glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
    glViewport(0, 0, t->tex->w, t->tex->h);
    glDisable(GL_BLEND);  // the quad covers the target: what it computes is what the target holds
    const auto& p = pass.params;
    switch (pass.filter) {
        case Filter::Copy:
            glUseProgram(copy_.id);
            break;
        case Filter::Blur: {
            // The parameters hold the step in 0 and 1, the pair count in 2 and the centre weight
            // in 3, then all offsets followed by all weights: with two pairs, offsets are in 4 and
            // 5 and weights in 6 and 7.
            int pairs = std::clamp(static_cast<int>(p[2]), 0, Pass::kMaxPairs);
            const Program& b = blurProgram(pairs);
            if (!b.id) return;
            glUseProgram(b.id);
            glUniform2f(b.step, p[0], p[1]);
            glUniform1f(b.centre, p[3]);
            if (pairs) {
                glUniform1fv(b.offsets, pairs, &p[4]);
                glUniform1fv(b.weights, pairs, &p[4 + pairs]);
            }
            break;
        }
        case Filter::Wobble:
            glUseProgram(wobble_.id);
            glUniform2f(wobble_.amplitude, p[0], p[1]);
            glUniform2f(wobble_.frequency, p[2], p[3]);
            glUniform2f(wobble_.phase, p[4], p[5]);
            break;
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, static_cast<GlesTexture*>(pass.source.get())->id);
    glBindVertexArray(quadVao_);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
    ++drawCalls_;
}

// Maps the content rectangle `view` onto `viewport`, which is x, y, width and height in pixels
// from the top left of the target or screen.
void GlesRenderer::drawList(const DrawList& list, RenderTarget* target, const Rect& view,
                            const int viewport[4], Color clear, bool clearFirst) {
    // Passes first: their targets are what this list's batches sample.
    for (const Pass& pass : list.passes) {
        // Order matters within the passes as well: a filter may read what an earlier pass drew.
        if (!pass.target) continue;
        if (pass.list) {
            int vp[4] = {0, 0, pass.target->pixelWidth(), pass.target->pixelHeight()};
            // The sub-list fills its whole target from a transparent start. It overwrites the
            // shared vertex and index buffers, which is harmless because this list uploads its own
            // data only after the passes.
            drawList(*pass.list, pass.target.get(), pass.view, vp, {0, 0, 0, 0}, true);
        } else if (pass.source) {
            runFilter(pass);
        }
    }
    bindTarget(target);
    int fbH = target ? target->pixelHeight() : screenH_;
    if (clearFirst) {
        bool whole = viewport[0] == 0 && viewport[1] == 0 &&
                     viewport[2] == (target ? target->pixelWidth() : screenW_) && viewport[3] == fbH;
        if (!whole) {  // letterbox bars stay black; the content area gets the background colour
            glDisable(GL_SCISSOR_TEST);
            // glClear ignores the viewport but obeys the scissor, hence the two clears: first
            // everything, then just the content area. Around the content of an offscreen target
            // the margin is transparent instead of opaque black.
            glClearColor(0, 0, 0, target ? 0 : 1);
            glClear(GL_COLOR_BUFFER_BIT);
            glEnable(GL_SCISSOR_TEST);
            glScissor(viewport[0], fbH - viewport[1] - viewport[3], viewport[2], viewport[3]);
        }
        // Premultiplied like everything else: white at alpha 0.5 is stored as 0.5 in all four
        // channels.
        glClearColor(clear.r * clear.a, clear.g * clear.a, clear.b * clear.a, clear.a);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
    // GL's viewport origin is the bottom left.
    glViewport(viewport[0], fbH - viewport[1] - viewport[3], viewport[2], viewport[3]);
    if (!list.indices.empty()) {
        const int units[Batch::kSlots] = {0, 1, 2, 3, 4, 5, 6, 7};
        for (Program* p : {&single_, &slots_}) {
            glUseProgram(p->id);
            // Uniforms belong to a program, so both need the view before the batches switch
            // between them.
            glUniform4f(p->view, view.xMin, view.yMin, view.width(), view.height());
            glUniform1iv(p->tex, p == &single_ ? 1 : static_cast<int>(Batch::kSlots), units);
        }
        // The loop above leaves slots_ in use, and `current` must say so for the later check to
        // skip needless switches.
        unsigned current = slots_.id;
        glEnable(GL_BLEND);
        BlendMode blend = BlendMode::Normal;
        // The blend function is GL state that outlives a call, so it is set to agree with `blend`
        // before the first comparison.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindVertexArray(vao_);
        // The buffers grow to the largest frame seen and are then only overwritten, so a steady
        // scene does not reallocate every frame.
        size_t vbytes = list.vertices.size() * sizeof(Vertex),
               ibytes = list.indices.size() * sizeof(uint32_t);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        if (vbytes > vboCapacity_) {
            // Reserves half as much again: 1000 bytes needed makes room for 1500, so a slightly
            // larger next frame fits.
            vboCapacity_ = vbytes * 3 / 2;
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity_), nullptr, GL_DYNAMIC_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), list.vertices.data());
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        if (ibytes > iboCapacity_) {
            iboCapacity_ = ibytes * 3 / 2;
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(iboCapacity_), nullptr,
                         GL_DYNAMIC_DRAW);
        }
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), list.indices.data());
        for (auto& b : list.batches) {
            // A texture may be selected without any quad following it.
            if (!b.indexCount) continue;
            if (b.blend != blend) {
                blend = b.blend;
                switch (blend) {  // colours are premultiplied
                    case BlendMode::Normal:
                        // Source plus what its alpha lets through of the destination.
                        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                        break;
                    case BlendMode::Add:
                        glBlendFunc(GL_ONE, GL_ONE);
                        break;
                    case BlendMode::Multiply:
                        // Gives src * dst + dst * (1 - alpha), so the destination stays as it was
                        // where the source is transparent.
                        glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA);
                        break;
                    case BlendMode::Screen:
                        // Gives src + dst * (1 - src): 0.5 over 0.5 becomes 0.75.
                        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
                        break;
                }
            }
            // Qualified because inside this class Program means the struct of GL ids, not the enum
            // of the draw list.
            if (b.program == platform::Program::Masked) {
                // Recording the switch makes the next ordinary batch select its own program again.
                glUseProgram(current = masked_.id);
                glUniform4f(masked_.view, view.xMin, view.yMin, view.width(), view.height());
                const auto& u = b.uniforms;
                glUniform3f(masked_.maskU, u[0], u[1], u[2]);
                glUniform3f(masked_.maskV, u[3], u[4], u[5]);
                for (size_t i = 0; i < 2; ++i) {
                    // With white_ as the mask its alpha is 1, so the batch is only cut at the
                    // mask's rectangle.
                    const TexturePtr& t = i < b.textures.size() && b.textures[i] ? b.textures[i] : white_;
                    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(i));
                    glBindTexture(GL_TEXTURE_2D, static_cast<GlesTexture*>(t.get())->id);
                }
                // The last argument is a byte offset into the bound index buffer: a batch starting
                // at index 6 starts at byte 24.
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                               reinterpret_cast<void*>(b.firstIndex * sizeof(uint32_t)));
                ++drawCalls_;
                continue;
            }
            unsigned wanted = b.exclusive ? single_.id : slots_.id;
            if (wanted != current) glUseProgram(current = wanted);
            size_t units = wanted == single_.id ? 1 : Batch::kSlots;
            // The slots program gets all its units bound even when the batch has fewer textures,
            // so no sampler is left on a texture from an earlier batch or on the target being
            // drawn.
            for (size_t i = 0; i < units; ++i) {
                const TexturePtr& t = i < b.textures.size() && b.textures[i] ? b.textures[i] : white_;
                glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(i));
                glBindTexture(GL_TEXTURE_2D, static_cast<GlesTexture*>(t.get())->id);
            }
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(b.firstIndex * sizeof(uint32_t)));
            ++drawCalls_;
        }
        glBindVertexArray(0);
    }
    // Leaves the screen bound, so code that follows does not draw into the target by accident.
    if (target) glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Reads a rectangle given from the top left and returns it top row first, with straight alpha. An
// empty size gives an empty buffer.
PixelBuffer GlesRenderer::readPixels(RenderTarget* target, int x, int y, int w, int h) {
    PixelBuffer out;
    if (w <= 0 || h <= 0) return out;
    bindTarget(target);
    int fbH = target ? target->pixelHeight() : screenH_;
    out.width = w, out.height = h, out.premultiplied = false;
    std::vector<uint8_t> raw(static_cast<size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL wants the rectangle's bottom edge counted from below: y = 10 and h = 30 in a height of
    // 100 start at row 60.
    glReadPixels(x, fbH - y - h, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    out.rgba.resize(raw.size());
    for (int row = 0; row < h; ++row) {  // GL rows run bottom up
        // With h = 3, raw row 0 is the lowest one and goes to output row 2.
        std::copy_n(raw.begin() + static_cast<long>(row) * w * 4, w * 4,
                    out.rgba.begin() + static_cast<long>(h - 1 - row) * w * 4);
    }
    for (size_t i = 0; i + 3 < out.rgba.size(); i += 4) {  // back to straight alpha
        unsigned a = out.rgba[i + 3];
        // Alpha 0 has no colour to recover and 255 needs no change. Otherwise a / 2 rounds the
        // division: 101 at alpha 128 gives 25819 / 128 = 201. A colour above its alpha would pass
        // 255, as 200 at alpha 100 gives 510, so the result is capped before it is narrowed to a
        // byte.
        if (a && a < 255)
            for (int k = 0; k < 3; ++k)
                out.rgba[i + k] = static_cast<uint8_t>(std::min(255u, (out.rgba[i + k] * 255 + a / 2) / a));
    }
    return out;
}

}  // namespace platform
