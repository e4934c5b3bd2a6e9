/*
 * Creates managers by name: an unknown name or empty factory gives null at once, and other
 * factories run inside safeLookup.
 */
#include "adventure/managers/manager.h"

#include "adventure/safeLookup.h"

namespace adventure {

std::unique_ptr<Manager> ManagerRegistry::create(const std::string& name, Game& game) const {
    auto it = factories_.find(name);
    if (it == factories_.end() || !it->second) return nullptr;
    return safeLookup<std::unique_ptr<Manager>>(reported_, "manager", name, [&] { return it->second(game); });
}

}  // namespace adventure
