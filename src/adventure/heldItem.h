#pragma once
// An inventory item as it is held: its id and when it was added (whole seconds since the epoch).
#include <string>

namespace adventure {

struct HeldItem {
    std::string id;
    double time = 0;
};

}  // namespace adventure
