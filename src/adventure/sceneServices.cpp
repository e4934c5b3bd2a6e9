#include "adventure/sceneServices.h"

namespace adventure {

void SceneServices::releaseRetired() {
    // Releasing may retire more (a script's destructor is free to do anything); take turns.
    while (!retired_.empty()) {
        auto batch = std::move(retired_);
        retired_.clear();
        batch.clear();
    }
}

}  // namespace adventure
