#pragma once
// Shader effects on an object's fill, by name: the built-in filters and composites defined from
// data as chains of them. An effect resolves to stages that the display runs offscreen.
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// One stage of an effect, its parameters read and clamped. Blur sizes and wobble amplitudes are
// in content units: the same look at every window size.
struct EffectStage {
    enum class Kind { Blur, Wobble } kind = Kind::Blur;
    struct Axis {
        float blurSize = 0, sigma = 1;  // the kernel's reach, and its spread
    };
    Axis horizontal, vertical;
    float amplitude = 0;
    float reach() const;  // how far the stage moves colour beyond what it is given
};

class EffectLibrary {
  public:
    static constexpr const char* kBlur = "filter.blurGaussian";
    static constexpr const char* kWobble = "filter.wobble";
    // The stages of a named effect with the object's parameters (a record; absent keys take the
    // defaults); nullopt when no such effect exists. Composites run every stage with its defaults.
    std::optional<std::vector<EffectStage>> stages(const std::string& name,
                                                   const nlohmann::json& params) const;
    // Registers "filter.<name>" from a definition record; false (and `why`) when it is malformed.
    bool define(const nlohmann::json& definition, std::string& why);

  private:
    std::map<std::string, std::vector<std::string>> composites_;  // a chain of built-in names
};

}  // namespace platform
