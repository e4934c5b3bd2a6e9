/*
 * Passes one puzzle between screens as a flag holding its number, id and name. Reading it back
 * fetches the current puzzle list, tries the numbered place first and then searches the whole
 * list.
 */
#include "adventure/scenes/frontend/hints/handOver.h"

#include "adventure/callbacks.h"
#include "adventure/puzzle.h"
#include "adventure/utils.h"

namespace adventure::frontend {

using nlohmann::json;

namespace {
constexpr const char* kFlag = "FrontEnd_CurrentHintPuzzle";
}

void handOverPuzzle(int number, const Puzzle& puzzle) {
    Callbacks::Game_SetFlag(kFlag,
                            json{{"number", number}, {"id", puzzle.getID()}, {"name", puzzle.getName()}});
}

std::shared_ptr<Puzzle> handedOverPuzzle() {
    const json flag = Callbacks::Game_GetFlag(kFlag);
    if (!flag.is_object()) return nullptr;
    const json& number = Utils::member(flag, "number");
    const auto puzzles = Callbacks::Game_GetPuzzles();
    // Id and name must both match; the number alone proves nothing once the list has changed.
    auto same = [&flag](const Puzzle& p) {
        return p.getID() == Utils::member(flag, "id") &&
               p.getName() == Utils::text(Utils::member(flag, "name"));
    };
    if (number.is_number_integer()) {
        const long n = number.get<long>();
        // Numbers start at 1, so 3 means entry 2. The range is tested before the list is indexed.
        if (n >= 1 && n <= static_cast<long>(puzzles.size()) && same(*puzzles[static_cast<size_t>(n - 1)]))
            return puzzles[static_cast<size_t>(n - 1)];
    }
    // The list was rebuilt (a branch change) with the puzzle elsewhere in it.
    for (const auto& p : puzzles)
        if (same(*p)) return p;
    return nullptr;
}

void clearHandedOverPuzzle() { Callbacks::Game_SetFlag(kFlag, nullptr); }

}  // namespace adventure::frontend
