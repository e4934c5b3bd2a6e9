/*
 * Checks the typed code and the slot held in the slot flag, starts the import and handles its
 * answer. The flag doubles as a guard: chosenSlot reads it, and both doImport and close set it to
 * null, after which a further press finds no slot and does nothing. The answer may come when the
 * popup is gone, so the callback holds a weak reference to alive_, which onDestroy drops.
 */
#include "adventure/scenes/frontend/saveImportPopup/scene.h"

#include "adventure/callbacks.h"
#include "adventure/elements/textInput.h"
#include "adventure/game.h"
#include "adventure/managers/audio/core.h"
#include "adventure/saveSlot.h"
#include "adventure/scene.h"
#include "adventure/utils.h"

namespace adventure {

using nlohmann::json;

namespace {
constexpr const char* kSlotFlag = "FrontEnd_CurrentSaveSlotIndex";

std::optional<int> chosenSlot() {
    json value = Callbacks::Game_GetFlag(kSlotFlag);
    // The cleared flag is null, not an integer, so it ends here as no slot.
    if (!value.is_number_integer()) return std::nullopt;
    int i = value.get<int>();
    if (i < 1 || i > SaveSlot::kPlayerSlots) return std::nullopt;
    return i;
}
}  // namespace

SaveImportPopupScript::SaveImportPopupScript() : Screen("saveImportPopup") {}

PressResult SaveImportPopupScript::onElementPress(Element& element) {
    const std::string name = element.getName();
    if (name == "import") {
        doImport();
    } else if (name == "close") {
        close();
    } else {
        return {};
    }
    return {true, std::nullopt};
}

void SaveImportPopupScript::doImport() {
    auto* field = dynamic_cast<TextInput*>(scene ? scene->getElement("name").get() : nullptr);
    std::string code = field ? Utils::trimString(field->getText()) : std::string();
    // A missing scene or field and a code of blanks all end up empty here.
    if (code.empty()) return;
    auto slot = chosenSlot();
    if (!slot) return;
    std::weak_ptr<bool> alive = alive_;
    Callbacks::Game_ImportSaveSlot(*slot, code, [this, alive](const json& result) {
        // Only closing needs the popup; the music, the menu and the alert below run without it. A
        // late answer must not clear the flag set for a newer popup.
        if (alive.lock()) close();
        // Any answer other than JSON true counts as a failure.
        if (result == true) {
            auto* audio = Game::runningManager<Audio>("audio");
            Callbacks::Audio_PlayMusicArea(audio ? audio->frontendMusicArea() : std::string("frontend"));
            Callbacks::Game_CloseOverlayScene("saveSelection");
            Callbacks::Game_LoadFrontEndScene("mainMenu", frontend::transitionTime());
        } else {
            Callbacks::System_ShowAlert("FontEnd_SaveSlot_ImportFailAlert_Title",
                                        "FontEnd_SaveSlot_ImportFailAlert_Caption",
                                        json::array({"FrontEnd_Alert_Ok"}), [](const json&) {});
        }
    });
    // A second press while the download runs starts nothing.
    Callbacks::Game_SetFlag(kSlotFlag, nullptr);
}

void SaveImportPopupScript::close() {
    Callbacks::Game_SetFlag(kSlotFlag, nullptr);
    closeSelf();
}

bool SaveImportPopupScript::onBackButtonPress() {
    close();
    // The key closed the popup; the selection beneath must not go back as well.
    return true;
}

void SaveImportPopupScript::onDestroy() { alive_.reset(); }

}  // namespace adventure
