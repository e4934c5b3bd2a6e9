/*
 * Resolves effect names to stages with clamped parameters, and checks the definitions of new
 * composites. Built-in filters are made in one helper, which is asked first; other names are
 * looked up among the composites, stored as chains of built-in names. Since a definition is stored
 * only after every step has been recognised by that same helper, resolving a composite later can
 * rely on each step producing a stage.
 */
#include "platform/display/effects.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

namespace platform {
namespace {

float number(const nlohmann::json& record, const char* key, float fallback) {
    if (!record.is_object()) return fallback;
    auto it = record.find(key);
    return it != record.end() && it->is_number() ? it->get<float>() : fallback;
}

// Returns a shared null value when the key is absent or the record is no object, so lookups can be
// nested without checks between them. Otherwise the reference points into the record and is valid
// only as long as the record is.
const nlohmann::json& member(const nlohmann::json& record, const char* key) {
    static const nlohmann::json none;
    if (!record.is_object()) return none;
    auto it = record.find(key);
    return it != record.end() ? *it : none;
}

// The bounds keep the cost of a pass bounded, whatever a caller asks for.
EffectStage::Axis blurAxis(const nlohmann::json& p) {
    EffectStage::Axis a;
    // An axis missing from the parameters arrives here as null and gets a blur size of 5, not 0;
    // to leave an axis unblurred its blurSize must be given as 0. The lower bound on sigma keeps
    // it above zero.
    a.blurSize = std::clamp(number(p, "blurSize", 5), 0.f, 256.f);
    a.sigma = std::clamp(number(p, "sigma", 140), 0.5f, 512.f);
    return a;
}

// Also used by define() merely to test whether a name is built in, with empty parameters.
std::optional<EffectStage> builtIn(const std::string& name, const nlohmann::json& params) {
    EffectStage s;
    if (name == EffectLibrary::kBlur) {
        s.kind = EffectStage::Kind::Blur;
        s.horizontal = blurAxis(member(params, "horizontal"));
        s.vertical = blurAxis(member(params, "vertical"));
        return s;
    }
    if (name == EffectLibrary::kWobble) {
        s.kind = EffectStage::Kind::Wobble;
        s.amplitude = std::clamp(number(params, "amplitude", 8), 0.f, 100.f);
        return s;
    }
    return std::nullopt;
}

}  // namespace

float EffectStage::reach() const {
    // A blur of 5 across and 20 down reaches 20.
    return kind == Kind::Blur ? std::max(horizontal.blurSize, vertical.blurSize) : amplitude;
}

std::optional<std::vector<EffectStage>> EffectLibrary::stages(const std::string& name,
                                                              const nlohmann::json& params) const {
    if (auto s = builtIn(name, params)) return std::vector<EffectStage>{*s};
    auto it = composites_.find(name);
    if (it == composites_.end()) return std::nullopt;
    std::vector<EffectStage> out;
    static const nlohmann::json defaults = nlohmann::json::object();
    // The caller's parameters are not passed on to a composite's steps. The dereference relies on
    // define() having let in only built-in names.
    for (auto& step : it->second) out.push_back(*builtIn(step, defaults));
    return out;
}

bool EffectLibrary::define(const nlohmann::json& def, std::string& why) {
    auto text = [&](const char* key) {
        const auto& v = member(def, key);
        return v.is_string() ? v.get<std::string>() : std::string();
    };
    if (!def.is_object()) return why = "not a record", false;
    if (text("category") != "filter") return why = "category is not \"filter\"", false;
    std::string name = text("name");
    if (name.empty()) return why = "no name", false;
    std::string full = "filter." + name;
    // stages() looks at the built-in filters first, so a composite under such a name could not be
    // reached.
    if (builtIn(full, {})) return why = "'" + full + "' is built in", false;
    // An absent language is accepted.
    if (!member(def, "language").is_null() && text("language") != "glsl")
        return why = "language is not glsl", false;
    const auto& graph = member(def, "graph");
    const auto& nodes = member(graph, "nodes");
    // Shader source from data is not compiled: only graphs of the built-in filters are taken.
    if (!nodes.is_object() || nodes.empty()) return why = "no graph of nodes", false;
    // The graph is const, where indexing a missing key is undefined, so the key is looked up
    // through member() first. The same holds for the node lookups below.
    std::string node = member(graph, "output").is_string() ? graph["output"].get<std::string>() : "";
    std::vector<std::string> chain;
    std::set<std::string> seen;
    // Walk back from the output to the object's own paint; every step names a built-in filter.
    while (node != "paint1") {
        if (!nodes.contains(node)) return why = "no node '" + node + "'", false;
        // No node is visited twice, which guarantees that the walk ends.
        if (!seen.insert(node).second) return why = "the graph loops at '" + node + "'", false;
        const auto& n = nodes[node];
        std::string effect = member(n, "effect").is_string() ? n["effect"].get<std::string>() : "";
        if (!builtIn(effect, {})) return why = "node '" + node + "' names no built-in filter", false;
        chain.push_back(effect);
        node = member(n, "input1").is_string() ? n["input1"].get<std::string>() : "";
    }
    // Happens when the output is paint1 itself.
    if (chain.empty()) return why = "the output is no node", false;
    // The walk collects the last stage first. If the output is node b, fed by a, fed by paint1,
    // the chain is gathered as b, a and must be stored as a, b to run in order.
    std::reverse(chain.begin(), chain.end());
    // Replaces an earlier composite of the same name; every refusal returns before this point,
    // leaving the map unchanged.
    composites_[full] = std::move(chain);
    return true;
}

}  // namespace platform
