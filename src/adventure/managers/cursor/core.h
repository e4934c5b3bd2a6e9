#pragma once
// The mouse cursor. A game that configures a cursor (`cursor` of the game section: {modes, sheet,
// hotSpot}) has its sheet's frames as the pointer's look, one frame per mode, "default" first.
//
// On this desktop the custom look is the system cursor's image, not a sprite drawn by the game: a
// drawn sprite reaches the pointer's place one frame late, so it trails every quick movement, and
// it is part of the stage, so captures and screenshots would have to hide it. The system cursor
// with the frame as its image follows the pointer exactly and never appears in a capture. So there
// is no sprite: show, hide and visibility act on the system cursor, with or without a cursor
// record, and the sprite's position answers nothing.
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "adventure/managers/manager.h"

namespace adventure {

class Cursor : public Manager {
  public:
    static constexpr const char* kDefault = "default";
    static constexpr const char* kHighlight = "highlight";
    static constexpr const char* kSheet = "game/content/images/imageSheets/cursor.png";

    explicit Cursor(Game& game);

    // A mode the configuration lists shows its frame; any other name changes nothing.
    void setMode(const std::string& mode);
    const std::string& getMode() const { return mode_; }
    void show();
    void hide();
    bool isVisible() const;
    bool usingCustomCursor() const { return custom_; }

  private:
    // The frame as a picture in the caches, made the first time the mode is asked for.
    std::optional<std::string> framePicture(int frame);

    Game& game_;
    bool custom_ = false;
    nlohmann::json params_;
    std::vector<std::string> modes_;
    std::string mode_;
    std::map<int, std::pair<int, int>> made_;  // frames cut this run, with their pixel size
    std::set<int> missing_;                    // frames the sheet does not have
};

}  // namespace adventure
