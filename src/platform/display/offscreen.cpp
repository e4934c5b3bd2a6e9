#include "platform/display/offscreen.h"

#include <cmath>

#include "platform/display/draw_context.h"
#include "platform/display/group.h"
#include "platform/display/image.h"

namespace platform {
namespace {

constexpr int kMaxTargetSide = 4096;
constexpr int kMaxDownsample = 16;
constexpr float kWobbleWavelength = 80;  // content units between crests
// Shapes and texts draw strokes and smoothing a little beyond their geometry.
constexpr float kEdgeSlack = 4;

Rect expanded(Rect r, float by) { return {r.xMin - by, r.yMin - by, r.xMax + by, r.yMax + by}; }

Rect intersected(const Rect& a, const Rect& b) {
    return {std::max(a.xMin, b.xMin), std::max(a.yMin, b.yMin), std::min(a.xMax, b.xMax),
            std::min(a.yMax, b.yMax)};
}

Rect maskBounds(const DisplayObject& o) {
    const Mask& m = *o.mask();
    Transform t = o.maskTransform();
    float hw = m.width() / 2, hh = m.height() / 2;
    Point c[4] = {t.apply({-hw, -hh}), t.apply({hw, -hh}), t.apply({hw, hh}), t.apply({-hw, hh})};
    Rect r{c[0].x, c[0].y, c[0].x, c[0].y};
    for (auto& p : c)
        r = {std::min(r.xMin, p.x), std::min(r.yMin, p.y), std::max(r.xMax, p.x), std::max(r.yMax, p.y)};
    return r;
}

std::vector<EffectStage> stagesOf(const DisplayObject& o, const EffectLibrary& effects,
                                  const std::function<void(const std::string&)>* report) {
    if (!o.hasEffect()) return {};
    if (auto s = effects.stages(o.effect(), o.effectParams())) return *s;
    if (report && *report) (*report)("effect: no effect named '" + o.effect() + "'; drawn plainly");
    return {};
}

// An image's effect works on its own pixels, the edges extended, inside its rectangle: a blurred
// full-screen capture stays opaque to the screen's edges. Anything else spreads beyond its bounds.
float padFor(const DisplayObject& o, const std::vector<EffectStage>& stages) {
    if (o.kind() == ObjectKind::Image) return 0;
    float pad = 0;
    for (auto& s : stages) pad += s.reach();
    return pad;
}

Rect plainBounds(const DisplayObject& o, const EffectLibrary& effects) {
    if (o.kind() != ObjectKind::Group) return o.contentBounds();
    Rect r;
    for (auto& c : static_cast<const Group&>(o).children())
        if (c->isVisible() && !c->removed()) r = r.united(drawnBounds(*c, effects));
    return r;
}

void collect(const DisplayObject& o, const Transform& parent, float alpha, DrawContext& ctx,
             const TreeEnv& env);

struct Chain {
    DrawList& list;
    TargetPool& targets;
    TexturePtr texture;
    int w, h;              // pixels of `texture`
    bool topDown = false;  // v = 0 is the region's top row (an image's own texture), not its bottom
    int kx = 1, ky = 1;    // how many full-resolution pixels one of its pixels stands for

    bool run(Filter filter, int nw, int nh, const std::array<float, 4 + 2 * Pass::kMaxPairs>& params) {
        auto t = targets.acquire(nw, nh);
        if (!t) return false;
        Pass p;
        p.target = t, p.filter = filter, p.source = texture, p.params = params;
        list.passes.push_back(std::move(p));
        texture = t->texture(), w = nw, h = nh;
        return true;
    }
};

void runStages(Chain& chain, const std::vector<EffectStage>& stages, const Rect& r);
void lay(const DisplayObject& o, const Rect& r, const Chain& chain, float alpha, DrawContext& ctx);

struct Kernel {
    int reachPx = 0;  // taps each side at full resolution
    float sigmaPx = 1;
    int factor = 1;  // the downsampling it can stand
};

Kernel kernelFor(const EffectStage::Axis& a, float scale) {
    Kernel k;
    k.sigmaPx = a.sigma * scale;
    // Taps past 3.5 sigma weigh nothing a byte can show.
    k.reachPx = static_cast<int>(std::min(a.blurSize * scale, std::ceil(3.5f * k.sigmaPx)));
    if (k.reachPx < 1) return k.reachPx = 0, k;
    double sum = 0, moment = 0;
    for (int i = -k.reachPx; i <= k.reachPx; ++i) {
        double w = std::exp(-0.5 * i * i / (k.sigmaPx * k.sigmaPx));
        sum += w, moment += w * i * i;
    }
    double spread = std::sqrt(moment / sum);
    // A kernel spread over a pixel and a quarter or more at low resolution looks the same as at full,
    // at a fraction of the fetches; the tap budget sets a floor on the factor for wide kernels.
    while (k.factor * 2 <= kMaxDownsample && spread / (k.factor * 2) >= 1.25) k.factor *= 2;
    while (k.factor < kMaxDownsample && k.reachPx / k.factor > 2 * Pass::kMaxPairs) k.factor *= 2;
    return k;
}

void blurAxis(Chain& c, const Kernel& k, bool horizontal) {
    if (!k.reachPx) return;
    int f = horizontal ? c.kx : c.ky;
    float sigma = k.sigmaPx / f;
    int n =
        std::clamp(static_cast<int>(std::lround(static_cast<float>(k.reachPx) / f)), 1, 2 * Pass::kMaxPairs);
    std::vector<double> w(n + 1);
    double total = 0;
    for (int i = 0; i <= n; ++i) total += (w[i] = std::exp(-0.5 * i * i / (sigma * sigma))) * (i ? 2 : 1);
    std::array<float, 4 + 2 * Pass::kMaxPairs> p{};
    p[0] = horizontal ? 1.f / c.w : 0, p[1] = horizontal ? 0 : 1.f / c.h;
    p[3] = static_cast<float>(w[0] / total);
    int pairs = 0;
    std::array<float, Pass::kMaxPairs> offs{}, weights{};
    for (int i = 1; i <= n; i += 2, ++pairs) {
        double a = w[i], b = i + 1 <= n ? w[i + 1] : 0;
        weights[pairs] = static_cast<float>((a + b) / total);
        offs[pairs] = static_cast<float>((i * a + (i + 1) * b) / (a + b));
    }
    p[2] = static_cast<float>(pairs);
    for (int i = 0; i < pairs; ++i) p[4 + i] = offs[i], p[4 + pairs + i] = weights[i];
    c.run(Filter::Blur, c.w, c.h, p);
}

void blurStage(Chain& c, const EffectStage& s, float scaleX, float scaleY) {
    Kernel kh = kernelFor(s.horizontal, scaleX), kv = kernelFor(s.vertical, scaleY);
    int wantX = kh.reachPx ? kh.factor : 1, wantY = kv.reachPx ? kv.factor : 1;
    // Halving with bilinear sampling averages 2x2 pixels, so nothing aliases on the way down.
    while (c.kx < wantX || c.ky < wantY) {
        bool hx = c.kx < wantX && c.w > 1, hy = c.ky < wantY && c.h > 1;
        if (!hx && !hy) break;
        if (!c.run(Filter::Copy, hx ? (c.w + 1) / 2 : c.w, hy ? (c.h + 1) / 2 : c.h, {})) return;
        if (hx) c.kx *= 2;
        if (hy) c.ky *= 2;
    }
    blurAxis(c, kh, true);
    blurAxis(c, kv, false);
}

void wobbleStage(Chain& c, const EffectStage& s, const Rect& region) {
    if (s.amplitude <= 0) return;
    std::array<float, 4 + 2 * Pass::kMaxPairs> p{};
    constexpr float kTau = 6.2831853f;
    p[0] = s.amplitude / region.width(), p[1] = s.amplitude / region.height();
    // The waves are fixed to content coordinates, not to the region, so the same object wobbles
    // the same however far its offscreen region reaches. Target rows run bottom up.
    p[2] = kTau * region.width() / kWobbleWavelength;
    p[3] = (c.topDown ? kTau : -kTau) * region.height() / kWobbleWavelength;
    p[4] = kTau * region.xMin / kWobbleWavelength;
    p[5] = kTau * (c.topDown ? region.yMin : region.yMax) / kWobbleWavelength;
    c.run(Filter::Wobble, c.w, c.h, p);
}

void drawIsolated(const DisplayObject& o, const Transform& t, float alpha, DrawContext& ctx,
                  const TreeEnv& env) {
    auto stages = stagesOf(o, env.effects, &env.report);
    float pad = padFor(o, stages);
    Rect r = plainBounds(o, env.effects);
    if (o.kind() != ObjectKind::Image && o.kind() != ObjectKind::Group) r = expanded(r, kEdgeSlack);
    r = expanded(r, pad);
    if (o.mask()) r = intersected(r, maskBounds(o));
    r = intersected(r, expanded(env.view, pad));
    if (r.empty()) return;
    float s = env.pixelScale;
    // An upright, untinted image shown whole is its own source: the filters read its texture, and
    // the costliest pass, drawing it offscreen at full size, is saved.
    if (o.kind() == ObjectKind::Image && !stages.empty()) {
        auto& img = static_cast<const ImageObject&>(o);
        Rect uv = img.region(), own = o.contentBounds();
        bool whole = uv.xMin == 0 && uv.xMax == 1 &&
                     ((uv.yMin == 0 && uv.yMax == 1) || (uv.yMin == 1 && uv.yMax == 0));
        bool upright = t.b == 0 && t.c == 0 && t.a > 0 && t.d > 0;
        bool uncut = r.xMin == own.xMin && r.yMin == own.yMin && r.xMax == own.xMax && r.yMax == own.yMax;
        // The blur's paired taps lean on bilinear sampling, so a pixel-art texture goes the long way.
        if (img.texture() && img.texture()->smooth() && whole && upright && uncut &&
            img.tint() == Color{1, 1, 1, 1}) {
            const TexturePtr& tex = img.texture();
            Chain chain{ctx.list, env.targets, tex, tex->pixelWidth(), tex->pixelHeight(), uv.yMin == 0};
            runStages(chain, stages, r);
            lay(o, r, chain, alpha, ctx);
            return;
        }
    }
    int w = std::clamp(static_cast<int>(std::ceil(r.width() * s)), 1, kMaxTargetSide);
    int h = std::clamp(static_cast<int>(std::ceil(r.height() * s)), 1, kMaxTargetSide);
    r.xMax = r.xMin + w / s, r.yMax = r.yMin + h / s;
    auto target = env.targets.acquire(w, h);
    if (!target) return;

    // The subtree at full opacity and in its own blend modes over transparency; the object's
    // opacity and blend mode apply once, when the result is laid down.
    auto sub = ctx.list.newSubList();
    {
        DrawContext inner{*sub, ctx.fonts};
        TreeEnv innerEnv{env.fonts, env.targets, env.effects, s, r, env.report};
        o.draw(inner, t, 1);
        if (o.kind() == ObjectKind::Group)
            for (auto& c : static_cast<const Group&>(o).children()) collect(*c, t, 1, inner, innerEnv);
        sub->finish();
    }
    Pass draw;
    draw.target = target, draw.list = sub, draw.view = r;
    ctx.list.passes.push_back(std::move(draw));

    Chain chain{ctx.list, env.targets, target->texture(), w, h};
    runStages(chain, stages, r);
    lay(o, r, chain, alpha, ctx);
}

void runStages(Chain& chain, const std::vector<EffectStage>& stages, const Rect& r) {
    for (auto& st : stages) {
        if (st.kind == EffectStage::Kind::Blur)
            blurStage(chain, st, chain.w / r.width(), chain.h / r.height());
        else
            wobbleStage(chain, st, r);
    }
}

// Lays the chain's result over the region, through the object's mask, in its blend mode.
void lay(const DisplayObject& o, const Rect& r, const Chain& chain, float alpha, DrawContext& ctx) {
    std::array<float, 6> toMask{};
    Program program = Program::Standard;
    TexturePtr maskTexture;
    if (o.mask() && o.mask()->texture && o.mask()->width() > 0 && o.mask()->height() > 0) {
        const Mask& m = *o.mask();
        Transform inv = o.maskTransform().inverse();
        // Content point to the mask's local point, then to its texture (centre at 0.5, 0.5).
        toMask = {inv.a / m.width(),  inv.c / m.width(),  inv.tx / m.width() + 0.5f,
                  inv.b / m.height(), inv.d / m.height(), inv.ty / m.height() + 0.5f};
        program = Program::Masked;
        maskTexture = m.texture;
    }
    ctx.list.useExclusive(chain.texture, program, o.blendMode(), maskTexture, toMask);
    auto a = static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.f, 1.f) * 255));
    // Target rows run bottom up: the top of the region is v = 1, unless the source was an image.
    float top = chain.topDown ? 0 : 1, bottom = 1 - top;
    Vertex q[4] = {{r.xMin, r.yMin, 0, top, a, a, a, a},
                   {r.xMax, r.yMin, 1, top, a, a, a, a},
                   {r.xMax, r.yMax, 1, bottom, a, a, a, a},
                   {r.xMin, r.yMax, 0, bottom, a, a, a, a}};
    ctx.list.addQuad(q);
}

void collect(const DisplayObject& o, const Transform& parent, float alpha, DrawContext& ctx,
             const TreeEnv& env) {
    if (!o.isVisible() || o.removed()) return;
    float a = alpha * o.alpha();
    if (a <= 0) return;
    Transform t = parent * o.localTransform();
    if (o.mask() || o.hasEffect()) [[unlikely]] {
        drawIsolated(o, t, a, ctx, env);
        return;
    }
    ctx.blend = o.blendMode();
    o.draw(ctx, t, a);
    if (o.kind() == ObjectKind::Group)
        for (auto& c : static_cast<const Group&>(o).children()) collect(*c, t, a, ctx, env);
}

}  // namespace

void collectTree(const DisplayObject& o, const Transform& parent, float alpha, DrawList& out,
                 const TreeEnv& env) {
    DrawContext ctx{out, env.fonts};
    collect(o, parent, alpha, ctx, env);
}

Rect drawnBounds(const DisplayObject& o, const EffectLibrary& effects) {
    Rect r = plainBounds(o, effects);
    if (o.hasEffect()) {
        if (auto stages = effects.stages(o.effect(), o.effectParams())) {
            float pad = padFor(o, *stages);
            if (pad > 0) r = expanded(r, pad + (o.kind() == ObjectKind::Group ? 0 : kEdgeSlack));
        }
    }
    if (o.mask()) r = intersected(r, maskBounds(o));
    return r;
}

}  // namespace platform
