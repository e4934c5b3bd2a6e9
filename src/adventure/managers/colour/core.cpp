/*
 * Keeps colours and palettes in two maps whose names are lowered on both writing and lookup, so
 * case does not matter. The constructor fills only the colours; palettes arrive through
 * addPalette. Hexadecimal text is converted without either map.
 */
#include "adventure/managers/colour/core.h"

#include <algorithm>
#include <cctype>

#include "adventure/utils.h"

namespace adventure {

using json = nlohmann::json;

namespace {
std::string lower(std::string s) {
    // The unsigned char matters: tolower is undefined for negative values, which bytes above 127
    // can be in a plain char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

json fourNumbers(const json& list) {
    json out = json::array();
    // [0.2, 0.4, 0.6] becomes 0.2, 0.4, 0.6, 1; entries after the fourth are dropped.
    for (size_t i = 0; i < 4; ++i) out.push_back(i < list.size() ? Utils::number(list[i], 1) : 1.0);
    return out;
}
}  // namespace

Colour::Colour(const platform::Files& files) : Manager("colour") {
    json all = Utils::readInJson(files, "game/content/data/colours.dat");
    if (!all.is_object()) return;
    for (auto it = all.begin(); it != all.end(); ++it) addColour(it.key(), it.value());
}

void Colour::addColour(const std::string& name, const json& colour) { colours_[lower(name)] = colour; }

void Colour::addPalette(const std::string& name, const json& palette) { palettes_[lower(name)] = palette; }

json Colour::getPalette(const std::string& name) const {
    auto it = palettes_.find(lower(name));
    return it == palettes_.end() ? json() : it->second;
}

void Colour::removePalette(const std::string& name) { palettes_.erase(lower(name)); }

json Colour::fromName(const std::string& name, bool asList, const std::optional<std::string>& palette) const {
    json found;
    std::string key = lower(name);
    if (palette) {
        auto p = palettes_.find(lower(*palette));
        // An unknown palette gives null; the general colours are not tried instead.
        if (p == palettes_.end() || !p->second.is_object()) return nullptr;
        // Keys inside a palette keep their stored case, so each is lowered for the comparison.
        for (auto it = p->second.begin(); it != p->second.end(); ++it)
            if (lower(it.key()) == key) found = it.value();
    } else if (auto it = colours_.find(key); it != colours_.end()) {
        found = it->second;
    }
    if (!found.is_array()) return nullptr;
    return asList ? found : fourNumbers(found);
}

json Colour::fromHex(const std::string& text) {
    json out = json::array();
    for (size_t i = 0; i < 4; ++i) {
        double v = 1;
        // Both digits are tested first because stoi throws on text it cannot read. "80" gives 128,
        // so about 0.502.
        if (text.size() >= i * 2 + 2 && std::isxdigit(static_cast<unsigned char>(text[i * 2])) &&
            std::isxdigit(static_cast<unsigned char>(text[i * 2 + 1])))
            v = std::stoi(text.substr(i * 2, 2), nullptr, 16);
        out.push_back(v / 255.0);
    }
    return out;
}

}  // namespace adventure
