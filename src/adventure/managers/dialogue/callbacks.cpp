// The dialogue manager's facade operations.
#include "adventure/callbacks.h"

#include "adventure/game.h"
#include "adventure/managers/dialogue/core.h"

namespace adventure {

using json = nlohmann::json;

namespace {
// Null when no dialogue manager is available, so each operation below tests the result before
// using it.
Dialogue* dialogue() { return Game::runningManager<Dialogue>("dialogue"); }
}  // namespace

void Callbacks::Dialogue_StartConversationBlock(const std::string& id, ConversationReply onReply) {
    if (auto d = dialogue()) d->startConversationBlock(id, std::move(onReply));
}

json Callbacks::Dialogue_HasConversationBeenSeen(const std::string& id) {
    auto d = dialogue();
    auto seen = d ? d->hasConversationBeenSeen(id) : std::nullopt;
    // Tests whether there is an answer, not the answer itself: a known block without a counted
    // reply gives false, while an unknown id or no manager gives null.
    return seen ? json(*seen) : json();
}

json Callbacks::Dialogue_GetConversationSeenCount(const std::string& id) {
    auto d = dialogue();
    auto count = d ? d->getConversationSeenCount(id) : std::nullopt;
    // Likewise, zero is returned as 0 and stays distinct from null.
    return count ? json(*count) : json();
}

void Callbacks::Dialogue_SkipCurrentSentence() {
    if (auto d = dialogue()) d->skipCurrentSentence();
}

}  // namespace adventure
