/*
 * Keeps dialogs in order and gives the front one a frame. A press or a cancel of the shown dialog
 * reaches deliver() later, which removes the entry, answers and opens the next. Scheduled calls
 * check `alive_` before touching the queue.
 */
#include "platform/widgets/dialog_queue.h"

#include <algorithm>

#include "platform/app/runtime.h"

namespace platform::widgets {

DialogQueue::DialogQueue(Runtime& runtime) : runtime_(runtime) {}

DialogQueue::~DialogQueue() {
    alive_.reset();  // answers already scheduled find the queue gone and stay quiet
    frame_.reset();
}

DialogId DialogQueue::push(std::unique_ptr<ModalDialog> dialog) {
    if (!dialog) return 0;
    DialogId id = next_++;
    entries_.push_back({id, std::move(dialog)});
    openFront();
    return id;
}

DialogId DialogQueue::frontId() const { return frame_ && !entries_.empty() ? entries_.front().id : 0; }

void DialogQueue::openFront() {
    // After a cancel the frame is already gone but the entry still stands at the front; the flag
    // keeps it from being opened again.
    if (frame_ || waitingForCancel_ || entries_.empty()) return;
    Entry& e = entries_.front();
    frame_ = std::make_unique<DialogFrame>(runtime_);
    e.dialog->fill(*frame_);
    std::weak_ptr<bool> alive = alive_;
    frame_->open([this, alive, id = e.id](int index) {
        if (alive.lock()) deliver(id, index);
    });
}

void DialogQueue::deliver(DialogId id, int index) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == entries_.end()) return;
    // This copy keeps the dialog alive for its answer once the entry is erased.
    std::shared_ptr<ModalDialog> dialog = it->dialog;
    entries_.erase(it);
    frame_.reset();
    waitingForCancel_ = false;
    // The answer may push or cancel dialogs; the next one opens after it, in its turn.
    dialog->answer(index);
    // Does nothing if a push during the answer has already opened the front.
    openFront();
}

bool DialogQueue::cancel(DialogId id) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == entries_.end()) return false;
    std::weak_ptr<bool> alive = alive_;
    if (it == entries_.begin()) {
        if (waitingForCancel_ || !frame_ || frame_->answered()) return false;
        frame_.reset();
        waitingForCancel_ = true;
        runtime_.timers().performWithDelay(0, [this, alive, id](const TimerEvent&) {
            if (alive.lock()) deliver(id, 0);
        });
        return true;
    }
    // A waiting dialog has no frame, so it leaves at once and the timer holds it until its answer.
    std::shared_ptr<ModalDialog> dialog = it->dialog;
    entries_.erase(it);
    runtime_.timers().performWithDelay(0, [alive, dialog](const TimerEvent&) {
        if (alive.lock()) dialog->answer(0);
    });
    return true;
}

}  // namespace platform::widgets
