#pragma once
// An alert: a title, a message and one to a few buttons, drawn as a modal dialog that waits its turn
// in the queue. The listener hears, on a later frame and exactly once, {action "clicked", index}
// with the 1-based position of the pressed button, or {action "cancelled", index 0} when the alert
// was taken away with DialogQueue::cancel before anything was pressed.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/widgets/dialog_queue.h"

namespace platform::widgets {

struct AlertAnswer {
    std::string action;  // "clicked" or "cancelled"
    int index = 0;       // 1-based button, 0 when cancelled
};
using AlertListener = std::function<void(const AlertAnswer&)>;

struct AlertOptions {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;  // in order, the last the default (Enter); none shows "OK"
    // The button that Escape and back press: the first when absent, 0 for none.
    std::optional<int> cancelButton;
};

DialogId showAlert(DialogQueue& queue, AlertOptions options, AlertListener listener);

}  // namespace platform::widgets
