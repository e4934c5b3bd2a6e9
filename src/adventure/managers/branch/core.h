#pragma once
// The current story variant. Every run starts on "default"; readers of branch-keyed data rebuild
// their view when a new branch is announced.
#include <optional>
#include <string>

#include "adventure/managers/manager.h"

namespace adventure {

class Branch : public Manager {
  public:
    static constexpr const char* DEFAULT = "default";

    explicit Branch(Game& game) : Manager("branch"), game_(game) {}

    // Stores the branch (none means "default") and announces "branch"/"set".
    void set(const std::optional<std::string>& name);
    std::string get() const { return current_.empty() ? std::string(DEFAULT) : current_; }
    // Resets the current slot, naming this branch (or the current one).
    void reset(const std::optional<std::string>& name);

  private:
    Game& game_;
    std::string current_ = DEFAULT;
};

}  // namespace adventure
