#pragma once
// A warning notice (health, content), shown after the splash or the watermark when configured.
#include "adventure/scenes/frontend/common/noticeScreen.h"

namespace adventure {

class WarningScreenScript : public frontend::NoticeScreen {
  public:
    WarningScreenScript() : NoticeScreen("warningScreen") {}

  protected:
    void route() override;
};

}  // namespace adventure
