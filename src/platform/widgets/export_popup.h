#pragma once
// What the share and mail popups have in common: they hold what to write and where, write it when
// the player confirms with the second button, and tell the listener once either way.
#include <utility>

#include "platform/widgets/dialog_queue.h"
#include "platform/widgets/export_folder.h"
#include "platform/widgets/popup_result.h"

namespace platform::widgets {

template <class Options>
class ExportPopup : public ModalDialog {
  public:
    ExportPopup(Runtime& rt, ExportFolder folder, Options options, PopupListener listener)
        : rt_(rt), folder_(std::move(folder)), options_(std::move(options)), listener_(std::move(listener)) {}

    void answer(int index) final {
        PopupResult result = index == 2 ? write() : PopupResult{"cancelled", {}};
        if (listener_) listener_(result);
    }

  protected:
    // "sent" with the files written, or "failed" with nothing left behind.
    virtual PopupResult write() const = 0;

    Runtime& rt_;
    ExportFolder folder_;
    Options options_;

  private:
    PopupListener listener_;
};

}  // namespace platform::widgets
