// The dialogue manager's facade operations. Conversation blocks are not played yet.
#include "adventure/callbacks.h"

namespace adventure {

void Callbacks::Dialogue_SkipCurrentSentence() {}

}  // namespace adventure
