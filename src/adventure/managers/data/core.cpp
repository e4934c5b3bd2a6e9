/*
 * Creates a box for each request and keeps the latest under its name.
 */
#include "adventure/managers/data/core.h"

namespace adventure {

std::shared_ptr<DataBox> Data::loadBox(const std::string& name) {
    auto box = std::make_shared<DataBox>(files_, name);
    boxes_[name] = box;
    return box;
}

}  // namespace adventure
