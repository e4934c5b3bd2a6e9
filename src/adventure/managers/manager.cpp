#include "adventure/managers/manager.h"

namespace adventure {

std::unique_ptr<Manager> ManagerRegistry::create(const std::string& name, Game& game) const {
    auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : it->second(game);
}

}  // namespace adventure
