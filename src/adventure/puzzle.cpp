/*
 * Works out whether a hint step or a whole puzzle is done by asking the game's state through
 * Callbacks at each call. The constructor copies the id, name and steps out of the record and logs
 * badly formed steps without removing them, so positions stay as the data has them. isStepComplete
 * picks a test by the step's type, and getTotalCompletedSteps and isComplete build on it.
 * isComplete also writes: through mark it sets the completion flag and then announces the result.
 */
#include "adventure/puzzle.h"

#include "adventure/adventureEvent.h"
#include "adventure/callbacks.h"
#include "adventure/utils.h"
#include "platform/core/files.h"

namespace adventure {

namespace {

using json = nlohmann::json;

bool pickedUp(const json& id) {
    return id.is_string() && Utils::truthy(Callbacks::Inventory_HasItemBeenPickedUp(id.get<std::string>()));
}

bool visited(const json& alias) {
    return alias.is_string() && Utils::truthy(Callbacks::Game_HasSceneBeenVisited(alias.get<std::string>()));
}

// Every entry passes; an empty list does, anything but a list does not.
template <typename Test>
bool all(const json& list, Test test) {
    if (!list.is_array()) return false;
    for (const json& entry : list)
        if (!test(entry)) return false;
    return true;
}

// The id may be one text or a list of alternatives: with "key" and "wire" listed, either one is
// enough, while an "items" step needs its whole list.
bool itemStep(const json& step) {
    const json& id = Utils::member(step, "id");
    if (!id.is_array()) return pickedUp(id);
    for (const json& one : id)
        if (pickedUp(one)) return true;
    return false;
}

// Exact equality: 1 is not true, and a flag never set (null) is not false.
bool flagStep(const json& step) {
    const json& name = Utils::member(step, "name");
    if (!name.is_string()) return false;
    const json expected = step.contains("value") ? step["value"] : json(true);
    const json& scene = Utils::member(step, "scene");
    // An alias reads that scene's own flag; without one the name is looked up among the game-wide
    // flags.
    const json actual = scene.is_string()
                            ? Callbacks::Scene_GetFlag(name.get<std::string>(), scene.get<std::string>())
                            : Callbacks::Game_GetFlag(name.get<std::string>());
    return actual == expected;
}

bool sceneStep(const json& step) {
    // A "name" wins over "names": when both are there, the list is not read.
    if (step.contains("name")) return visited(step["name"]);
    if (step.contains("names")) return all(step["names"], visited);
    return false;
}

bool photoStep(const json& step) {
    const json& scene = Utils::member(step, "scene");
    return scene.is_string() &&
           Utils::truthy(Callbacks::PhotoAlbum_HasPhotoBeenTakenInScene(scene.get<std::string>()));
}

bool conversationStep(const json& step) {
    const json& id = Utils::member(step, "id");
    return id.is_string() &&
           Utils::truthy(Callbacks::Dialogue_HasConversationBeenSeen(id.get<std::string>()));
}

bool isTextList(const json& list) {
    if (!list.is_array()) return false;
    for (const json& entry : list)
        if (!entry.is_string()) return false;
    return true;
}

// What keeps a step from ever being done as the data meant, or nothing for a well-formed one.
std::optional<std::string> malformation(const json& step) {
    if (!step.is_object()) return "is not a record";
    const json& type = Utils::member(step, "type");
    if (!type.is_string()) return "has no type";
    const std::string t = type.get<std::string>();
    auto needsText = [&step](const char* key) -> std::optional<std::string> {
        if (Utils::member(step, key).is_string()) return std::nullopt;
        return std::string("has no text \"") + key + "\"";
    };
    if (t == Puzzle::Step::Item) {
        const json& id = Utils::member(step, "id");
        // An empty list is refused because no pick could ever satisfy itemStep, while an empty
        // "ids" below is accepted because all() passes it.
        if (id.is_string() || (isTextList(id) && !id.empty())) return std::nullopt;
        return "has no item id or list of item ids in \"id\"";
    }
    if (t == Puzzle::Step::Items) {
        if (isTextList(Utils::member(step, "ids"))) return std::nullopt;
        return "has no list of item ids \"ids\"";
    }
    if (t == Puzzle::Step::Flag) {
        if (auto problem = needsText("name")) return problem;
        const json& scene = Utils::member(step, "scene");
        // flagStep would treat such a scene as absent and read the game-wide flag instead.
        if (!scene.is_null() && !scene.is_string()) return "names its scene by something other than an alias";
        return std::nullopt;
    }
    if (t == Puzzle::Step::Photo) return needsText("scene");
    if (t == Puzzle::Step::Conversation) return needsText("id");
    if (t == Puzzle::Step::Scene) {
        if (step.contains("name")) return needsText("name");
        if (step.contains("names") && isTextList(step["names"])) return std::nullopt;
        return "has neither a scene \"name\" nor a list of \"names\"";
    }
    if (t == Puzzle::Step::None) return std::nullopt;
    return "has the unknown type \"" + t + "\"";
}

// Gives nothing for an absent step or a null field. An empty text still counts as present, so
// hasSubstep answers true for it.
std::optional<std::string> textOf(const json* step, const char* key) {
    if (!step) return std::nullopt;
    const json& value = Utils::member(*step, key);
    if (value.is_null()) return std::nullopt;
    return Utils::text(value);
}

}  // namespace

Puzzle::Puzzle(int index, json record, platform::EventBus* events)
    : index_(index), record_(std::move(record)), events_(events) {
    id_ = Utils::member(record_, "id");
    name_ = Utils::text(Utils::member(record_, "name"));
    const json& steps = Utils::member(record_, "steps");
    steps_ = steps.is_array() ? steps : json::array();
    if (!steps.is_null() && !steps.is_array())
        platform::debugLog("puzzle \"" + name_ + "\": its steps are not a list; it has none");
    // Said once, as the data is read: such a step does not test what its data meant, and the hint
    // screens would otherwise give no sign of why it never ticks.
    for (size_t i = 0; i < steps_.size(); ++i)
        if (auto problem = malformation(steps_[i]))
            platform::debugLog("puzzle \"" + name_ + "\": step " + std::to_string(i + 1) + " " + *problem);
}

// With three steps, positions 1 to 3 give elements 0 to 2, and 4 gives null. The test for i < 1 is
// needed because 0 would pass the size check and then index element -1. The pointer reaches into
// steps_, so it lasts no longer than the puzzle.
const nlohmann::json* Puzzle::step(int i) const {
    if (i < 1 || static_cast<size_t>(i) > steps_.size()) return nullptr;
    return &steps_[static_cast<size_t>(i - 1)];
}

std::optional<std::string> Puzzle::getStepType(int i) const {
    const json* s = step(i);
    if (!s) return std::nullopt;
    // A step without a type of text has none, like a step that is not there.
    const json& type = Utils::member(*s, "type");
    if (!type.is_string()) return std::nullopt;
    return type.get<std::string>();
}

bool Puzzle::isStepComplete(int i) const {
    const json* s = step(i);
    if (!s || !s->is_object()) return false;
    const std::string type = Utils::text(Utils::member(*s, "type"));
    if (type == Step::Item) return itemStep(*s);
    // Here the whole list must have been picked up, and an empty list counts as done.
    if (type == Step::Items) return all(Utils::member(*s, "ids"), pickedUp);
    if (type == Step::Flag) return flagStep(*s);
    if (type == Step::Photo) return photoStep(*s);
    if (type == Step::Scene) return sceneStep(*s);
    if (type == Step::Conversation) return conversationStep(*s);
    return type == Step::None;
}

// Runs the step tests afresh on each call and counts pure hints too: two hints and one unfinished
// flag step give 2.
int Puzzle::getTotalCompletedSteps() const {
    int done = 0;
    for (int i = 1; i <= static_cast<int>(steps_.size()); ++i)
        if (isStepComplete(i)) ++done;
    return done;
}

std::optional<std::string> Puzzle::getStepText(int i) const { return textOf(step(i), "text"); }

bool Puzzle::hasSubstep(int i) const { return getSubstep(i).has_value(); }

std::optional<std::string> Puzzle::getSubstep(int i) const { return textOf(step(i), "substep"); }

std::optional<std::string> Puzzle::getSubstepButtonText(int i) const {
    return textOf(step(i), "substepButton");
}

bool Puzzle::isComplete() {
    const int total = static_cast<int>(steps_.size());
    // With three steps, a finished third is enough even if the first two are open. A puzzle
    // without steps is complete, since 0 of 0 are done.
    if ((total > 0 && isStepComplete(total)) || getTotalCompletedSteps() == total) {
        markComplete();
        return true;
    }
    // This also takes back an earlier completion: the flag goes to false once the state no longer
    // passes.
    markIncomplete();
    return false;
}

void Puzzle::mark(bool complete) {
    // Silent: the puzzle announcement below is the one news of it, not a flag change as well.
    Callbacks::Game_SetFlag(getCompletionFlagName(), complete, true);
    // Comes after the flag is written, so a listener that reads the flag finds the new value.
    if (events_) announce(*events_, "puzzle", complete ? "complete" : "incomplete", {{"puzzle", name_}});
}

// The flag is keyed by name, so two puzzles of one name share it. For the name Safe, the suffix
// "a" gives Puzzle_Safe_a_Completed, and a present but empty suffix gives Puzzle_Safe__Completed.
std::string Puzzle::getCompletionFlagName(const std::optional<std::string>& suffix) const {
    return "Puzzle_" + name_ + (suffix ? "_" + *suffix : std::string()) + "_Completed";
}

}  // namespace adventure
