#pragma once
// The engine's modal dialogs take turns: one shows at a time, the others wait in the order they
// were asked for. A dialog comes to the front when the one before it has answered.
//
// Every dialog answers exactly once, on a later frame: with the 1-based button pressed, or with 0
// when cancel() took it away (shown or still waiting). A dialog whose button is already pressed
// cannot be cancelled; its answer stands. Dialogs still open or waiting when the queue goes are
// dropped without an answer. The queue must not outlive the runtime it draws on.
#include <cstdint>
#include <deque>
#include <memory>

#include "platform/widgets/dialog_frame.h"

namespace platform::widgets {

// What a queued dialog is: it fills its frame when it comes to the front, and hears its answer.
class ModalDialog {
  public:
    virtual ~ModalDialog() = default;
    virtual void fill(DialogFrame& frame) = 0;
    // The pressed button's 1-based index, or 0 when cancelled.
    virtual void answer(int index) = 0;
};

using DialogId = uint64_t;

class DialogQueue {
  public:
    explicit DialogQueue(Runtime& runtime);
    ~DialogQueue();
    DialogQueue(const DialogQueue&) = delete;
    DialogQueue& operator=(const DialogQueue&) = delete;

    Runtime& runtime() { return runtime_; }
    DialogId push(std::unique_ptr<ModalDialog> dialog);
    // Answers whether the dialog was shown or waiting and not yet answered.
    bool cancel(DialogId id);
    // The dialog shown now (null when none is), for whoever needs to find its buttons.
    const DialogFrame* front() const { return frame_.get(); }
    DialogId frontId() const;
    size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        DialogId id;
        std::shared_ptr<ModalDialog> dialog;
    };
    void openFront();
    void deliver(DialogId id, int index);
    Runtime& runtime_;
    std::deque<Entry> entries_;
    std::unique_ptr<DialogFrame> frame_;
    DialogId next_ = 1;
    bool waitingForCancel_ = false;  // the front was cancelled; its answer is on its way
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform::widgets
