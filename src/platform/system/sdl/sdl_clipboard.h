#pragma once
// The clipboard through SDL's video subsystem. Where SDL has no clipboard (no video subsystem, or a
// driver that refuses it) the text lives in this process, so copy and paste still meet.
#include "platform/system/clipboard.h"

namespace platform {

class SdlClipboard : public Clipboard {
  public:
    std::string text() const override;
    void setText(const std::string& text) override;

  private:
    bool sdlUsable() const;
    MemoryClipboard fallback_;
    bool sdlFailed_ = false;
};

}  // namespace platform
