#pragma once
// The maker's watermark, shown after the splash when the configuration asks for it.
#include "adventure/scenes/frontend/common/noticeScreen.h"

namespace adventure {

class WatermarkScreenScript : public frontend::NoticeScreen {
  public:
    WatermarkScreenScript() : NoticeScreen("watermarkScreen") {}

  protected:
    void route() override;
};

}  // namespace adventure
