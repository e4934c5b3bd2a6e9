/*
 * Shows the caption of an exported save slot and closes on ok or the back key. The text is read
 * from a game flag at activation, so the flag has to be set before then.
 */
#include "adventure/scenes/frontend/saveExportPopup/scene.h"

#include "adventure/callbacks.h"
#include "adventure/elements/label.h"
#include "adventure/scene.h"
#include "adventure/utils.h"

namespace adventure {

SaveExportPopupScript::SaveExportPopupScript() : Screen("saveExportPopup") {}

void SaveExportPopupScript::onActivate() {
    Screen::onActivate();
    // A missing caption, or one that is not a Label, gives null and is skipped.
    if (auto* caption = dynamic_cast<Label*>(scene->getElement("caption").get()))
        caption->setText(Utils::text(Callbacks::Game_GetFlag("FrontEnd_ExportedSaveSlotCaption")));
}

PressResult SaveExportPopupScript::onElementPress(Element& element) {
    if (element.getName() != "ok") return {};
    closeSelf();
    return {true, std::nullopt};
}

bool SaveExportPopupScript::onBackButtonPress() {
    closeSelf();
    return true;
}

}  // namespace adventure
