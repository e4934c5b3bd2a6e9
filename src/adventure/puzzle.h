#pragma once
// One of the game's problems as "puzzles.dat" describes it: its id, its name and its hint steps,
// with the position of its record in its own list (from 1). A puzzle holds no progress of its own:
// every step test reads the inventory, flags, visited scenes, photographs and conversations at the
// time of the call, so a loaded slot or a branch change never leaves a stale answer behind.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/core/events.h"

namespace adventure {

class Puzzle {
  public:
    using json = nlohmann::json;

    // The step types a step record's "type" names; any other type is never complete.
    struct Step {
        static constexpr const char* Item = "item";
        static constexpr const char* Flag = "flag";
        static constexpr const char* Photo = "photo";
        static constexpr const char* Scene = "scene";
        static constexpr const char* Items = "items";
        static constexpr const char* Conversation = "conversation";
        static constexpr const char* None = "none";  // a pure hint: always done, shown without a tick
    };

    // `record` is any JSON value; a record that is no object gives a puzzle without id, name or
    // steps. `events` carries the completion announcements; without it none are made.
    Puzzle(int index, json record, platform::EventBus* events = nullptr);

    // Null when the record has none (an id may be any JSON value; lookups compare it exactly).
    const json& getID() const { return id_; }
    int getIndex() const { return index_; }
    const std::string& getName() const { return name_; }
    // Always a list; a record without steps has none.
    const json& getSteps() const { return steps_; }
    size_t getTotalSteps() const { return steps_.size(); }
    const json& record() const { return record_; }

    // Steps count from 1; a step that is not there has no type, is not complete and has no substep.
    std::optional<std::string> getStepType(int i) const;
    bool isStepComplete(int i) const;
    int getTotalCompletedSteps() const;
    // The step's hint key (or plain text); empty when it has none.
    std::optional<std::string> getStepText(int i) const;
    bool hasSubstep(int i) const;
    std::optional<std::string> getSubstep(int i) const;
    std::optional<std::string> getSubstepButtonText(int i) const;

    // A finished last step completes the puzzle whatever the earlier ones; otherwise every step
    // must pass. The result is written into the completion flag and announced on every call.
    bool isComplete();
    void markComplete() { mark(true); }
    void markIncomplete() { mark(false); }
    // "Puzzle_<name>_Completed", or "Puzzle_<name>_<suffix>_Completed".
    std::string getCompletionFlagName(const std::optional<std::string>& suffix = {}) const;
    // Nothing to let go of: a puzzle listens to no announcement.
    void cleanUp() {}

  private:
    const json* step(int i) const;
    void mark(bool complete);

    int index_;
    json record_, id_, steps_;
    std::string name_;
    platform::EventBus* events_;
};

using PuzzlePtr = std::shared_ptr<Puzzle>;

}  // namespace adventure
