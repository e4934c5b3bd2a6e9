#pragma once
// Named colours from "colours.dat" (name -> [r, g, b] or [r, g, b, a], each 0 to 1) and named
// palettes of them. Names of colours and palettes are matched in lower case.
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "adventure/managers/manager.h"

namespace platform {
class Files;
}

namespace adventure {

class Colour : public Manager {
  public:
    using json = nlohmann::json;
    // Reads "game/content/data/colours.dat" from the resources (nothing when it is missing).
    explicit Colour(const platform::Files& files);

    void addColour(const std::string& name, const json& colour);
    void addPalette(const std::string& name, const json& palette);
    json getPalette(const std::string& name) const;  // null when there is none of that name
    void removePalette(const std::string& name);
    const std::map<std::string, json>& getAvailableColours() const { return colours_; }
    const std::map<std::string, json>& getAvailablePalettes() const { return palettes_; }

    // The colour of a name (in a palette when one is named): the stored list itself with `asList`,
    // else four numbers r, g, b, a (a is 1 for a three-entry list); null when not found.
    json fromName(const std::string& name, bool asList = false,
                  const std::optional<std::string>& palette = {}) const;
    // "rrggbbaa": each pair read as hexadecimal over 255; a missing or bad pair counts as 1, so a
    // six-digit text has an alpha of 1/255.
    static json fromHex(const std::string& text);

  private:
    std::map<std::string, json> colours_, palettes_;
};

}  // namespace adventure
