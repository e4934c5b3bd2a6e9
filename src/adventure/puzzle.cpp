#include "adventure/puzzle.h"

#include "adventure/utils.h"

namespace adventure {

Puzzle::Puzzle(int index, json record) : index_(index), record_(std::move(record)) {
    id_ = Utils::member(record_, "id");
    name_ = Utils::text(Utils::member(record_, "name"));
    const json& steps = Utils::member(record_, "steps");
    steps_ = steps.is_array() ? steps : json::array();
}

}  // namespace adventure
