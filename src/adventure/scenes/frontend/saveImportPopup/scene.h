#pragma once
// The import popup: a transfer code typed into "name" and imported into the slot that the save
// selection chose ("FrontEnd_CurrentSaveSlotIndex"). The popup stays open until the import
// answers; then the main menu shows the imported slot, or an alert says that it failed.
#include <memory>

#include "adventure/scenes/frontend/common/screen.h"

namespace adventure {

class SaveImportPopupScript : public frontend::Screen {
  public:
    SaveImportPopupScript();

    PressResult onElementPress(Element& element) override;
    bool onBackButtonPress() override;
    void onDestroy() override;
    // Starts the import of the code in "name"; nothing for an empty code or without a slot.
    void doImport();

  private:
    void close();
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace adventure
