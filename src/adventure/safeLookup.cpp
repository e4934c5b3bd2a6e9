/*
 * Prints a failure line once, keeping the lines already said in the caller's set.
 */
#include "adventure/safeLookup.h"

#include "platform/core/files.h"

namespace adventure {

void reportFailedLookup(std::set<std::string>& said, const std::string& line) {
    if (said.insert(line).second) platform::debugLog(line);
}

}  // namespace adventure
