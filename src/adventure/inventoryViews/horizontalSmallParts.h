#pragma once
// What the three files of the inventory bar share.
#include <functional>
#include <optional>
#include <string>

#include "platform/display/group.h"

namespace adventure {

class Game;

namespace inventoryBarParts {

// An image of the content directory's `folder`, sized when both sides are given, else at its own
// size; null, told to `complain`, when the name leaves the folder or the file will not load.
platform::ObjectPtr newContentImage(Game& game, platform::Group* parent, const std::string& folder,
                                    const std::string& file, std::optional<float> width,
                                    std::optional<float> height,
                                    const std::function<void(const std::string&)>& complain);

}  // namespace inventoryBarParts
}  // namespace adventure
