/*
 * Adapts a title, a message and buttons to the dialog queue: the queue has the alert fill its
 * frame when its turn comes and hands back the answer, which is passed on to the listener as an
 * action and an index.
 */
#include "platform/widgets/alert.h"

namespace platform::widgets {

namespace {

class Alert : public ModalDialog {
  public:
    Alert(AlertOptions options, AlertListener listener)
        : options_(std::move(options)), listener_(std::move(listener)) {
        if (options_.buttons.empty()) options_.buttons.push_back("OK");  // an alert nobody could close
    }
    void fill(DialogFrame& frame) override {
        frame.setTitle(options_.title);
        if (!options_.message.empty()) frame.addText(options_.message, Style::fontSize, Style::mutedText);
        // value_or keeps an explicit 0, so 0 means no cancel button and only an absent value
        // becomes button 1.
        frame.setButtons(options_.buttons, options_.cancelButton.value_or(1));
    }
    void answer(int index) override {
        // With two buttons the last one gives {"clicked", 2}; an empty listener is skipped.
        if (listener_) listener_({index > 0 ? "clicked" : "cancelled", index});
    }

  private:
    AlertOptions options_;
    AlertListener listener_;
};

}  // namespace

DialogId showAlert(DialogQueue& queue, AlertOptions options, AlertListener listener) {
    return queue.push(std::make_unique<Alert>(std::move(options), std::move(listener)));
}

}  // namespace platform::widgets
