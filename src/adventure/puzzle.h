#pragma once
// One of the game's problems as "puzzles.dat" describes it: its id, its name and its hint steps,
// with the position of its record in its own list (from 1). The record is kept whole, so that the
// step tests and the hint screens can read whatever it carries.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace adventure {

class Puzzle {
  public:
    using json = nlohmann::json;

    // `record` is any JSON value; a record that is no object gives a puzzle without id, name or
    // steps.
    Puzzle(int index, json record);

    // Null when the record has none (an id may be any JSON value; lookups compare it exactly).
    const json& getID() const { return id_; }
    int getIndex() const { return index_; }
    const std::string& getName() const { return name_; }
    // Always a list; a record without steps has none.
    const json& getSteps() const { return steps_; }
    size_t getTotalSteps() const { return steps_.size(); }
    const json& record() const { return record_; }

  private:
    int index_;
    json record_, id_, steps_;
    std::string name_;
};

using PuzzlePtr = std::shared_ptr<Puzzle>;

}  // namespace adventure
