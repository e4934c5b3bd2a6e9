#pragma once
// How components are found by name (managers, scene scripts, game objects): a name that is missing,
// or whose component fails while it is being set up, gives nothing instead of an error, and the
// caller goes on without it. Optional pieces are therefore tested for null, never guarded by a
// try block of their own. The failure is said in the debug output once per name.
#include <exception>
#include <set>
#include <string>
#include <utility>

namespace adventure {

// Says once per line (kept in `said`) that a component could not be set up.
void reportFailedLookup(std::set<std::string>& said, const std::string& line);

// What `make` builds, or an empty result when it throws; `what` and `name` say which component.
template <class Result, class Make>
Result safeLookup(std::set<std::string>& said, const std::string& what, const std::string& name,
                  Make&& make) {
    try {
        return std::forward<Make>(make)();
    } catch (const std::exception& e) {
        reportFailedLookup(said, what + " " + name + " failed while being set up: " + e.what());
    } catch (...) {
        reportFailedLookup(said, what + " " + name + " failed while being set up");
    }
    return Result{};
}

}  // namespace adventure
