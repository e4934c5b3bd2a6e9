/*
 * Passes branch requests to the running branch manager; without one, setting and resetting do
 * nothing and the getter returns null.
 */
#include "adventure/callbacks.h"

#include "adventure/game.h"
#include "adventure/managers/branch/core.h"

namespace adventure {

using json = nlohmann::json;

namespace {
Branch* branch() { return Game::runningManager<Branch>("branch"); }
std::optional<std::string> nameOf(const json& name) {
    if (name.is_string()) return name.get<std::string>();
    // No name means different things to the callers: set takes the default branch, reset the
    // current one.
    return std::nullopt;
}
}  // namespace

void Callbacks::Branch_Set(const json& name) {
    if (auto b = branch()) b->set(nameOf(name));
}

json Callbacks::Branch_Get() {
    auto b = branch();
    return b ? json(b->get()) : json();
}

std::string Callbacks::Branch_GetDefaultBranchName() { return Branch::DEFAULT; }

void Callbacks::Branch_Reset(const json& name) {
    if (auto b = branch()) b->reset(nameOf(name));
}

}  // namespace adventure
