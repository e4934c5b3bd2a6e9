#pragma once
// Answer events: a popup's answer is a runtime event whose only field is its name. The opener
// listens with one handler per answer until the first arrives, then ends them all.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/events.h"

namespace adventure::frontend {

// Sends the answer event `name` on the running game's bus.
void sendAnswer(const std::string& name);

class AnswerListeners {
  public:
    AnswerListeners() = default;
    AnswerListeners(const AnswerListeners&) = delete;
    AnswerListeners& operator=(const AnswerListeners&) = delete;
    ~AnswerListeners() { end(); }

    // Replaces any earlier subscriptions.
    void listen(std::vector<std::pair<std::string, std::function<void()>>> handlers);
    void end();
    bool listening() const { return !ids_.empty(); }

  private:
    std::vector<platform::ListenerId> ids_;
};

}  // namespace adventure::frontend
