#pragma once
// The export popup: the caption that carries the transfer code of a slot just uploaded (the code
// is on the clipboard already). "ok" and the back key close it.
#include "adventure/scenes/frontend/common/screen.h"

namespace adventure {

class SaveExportPopupScript : public frontend::Screen {
  public:
    SaveExportPopupScript();

    void onActivate() override;
    PressResult onElementPress(Element& element) override;
    bool onBackButtonPress() override;
};

}  // namespace adventure
