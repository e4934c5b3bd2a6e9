#pragma once
// The base of every manager: a long-lived service that exists once per name. Its facade operations
// are members of Callbacks that find it through Game's getManager, so they start answering the
// moment Game has created it.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace adventure {

class Game;

class Manager {
  public:
    explicit Manager(std::string name) : name_(std::move(name)) {}
    virtual ~Manager() = default;
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    const std::string& name() const { return name_; }
    // The per-frame step of the managers that have one.
    virtual void update() {}

  private:
    std::string name_;
};

using ManagerFactory = std::function<std::unique_ptr<Manager>(Game&)>;

// Manager classes by registration name, filled explicitly.
class ManagerRegistry {
  public:
    void add(const std::string& name, ManagerFactory factory) { factories_[name] = std::move(factory); }
    bool has(const std::string& name) const { return factories_.count(name) != 0; }
    // Null for a name that has no class, and for a manager that fails while it is being set up.
    std::unique_ptr<Manager> create(const std::string& name, Game& game) const;

  private:
    std::map<std::string, ManagerFactory> factories_;
    mutable std::set<std::string> reported_;
};

// Every manager of the framework.
ManagerRegistry coreManagerRegistry();

}  // namespace adventure
