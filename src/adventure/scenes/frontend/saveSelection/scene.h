#pragma once
// The save selection: the player's slots side by side, each with the picture of where it was last
// saved, the date of that save and the play time. In the normal mode a slot press selects the slot,
// and "load", "export", "import", "reset" and "delete" act on the selected one (reset and delete
// ask first); in the pick-a-slot mode, chosen by "Global_JustLeftTapToContinueScene", one press
// loads the slot and moves on.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "adventure/scenes/frontend/common/screen.h"
#include "platform/core/events.h"
#include "platform/display/object.h"

namespace adventure {

class SaveSelectionScript : public frontend::Screen {
  public:
    SaveSelectionScript();

    void onLoad() override;
    PressResult onElementPress(Element& element) override;
    bool onBackButtonPress() override;
    void onDestroy() override;

    // Places the highlight on the slot of that index (the selected slot, else 1, when not given):
    // transparent for 0, opaque otherwise, in front.
    void updateSlotHighlight(std::optional<int> index = {});
    std::optional<int> selectedSlot() const { return selected_; }
    bool pickingASlot() const { return pickMode_; }
    // The picture drawn below a slot (its save image, or a black rectangle); null before it is.
    platform::ObjectPtr slotPicture(int index) const {
        auto it = pictures_.find(index);
        return it == pictures_.end() || it->second.empty() ? nullptr : it->second.front();
    }

  private:
    void showSlot(Element& slot, int index);
    void showSlot(int index);
    void lineUpTransferEntries();
    void pressSlot(int index);
    void loadSelected();
    void exportSelected();
    void importSelected();
    void askThenReset(int index);
    void askThenDelete(int index);
    // Opens a question popup and runs `onYes` for its confirming answer; the first answer of
    // either kind ends the listening and closes the popup.
    void askByPopup(const std::string& popup, const std::string& yesEvent, const std::string& noEvent,
                    std::function<void()> onYes);
    void stopListeningForAnswers();

    bool resumeGameOnSelection_ = false;
    bool pickMode_ = false;
    bool exporting_ = false;
    std::optional<int> selected_;
    platform::ObjectPtr highlight_;
    std::map<int, std::vector<platform::ObjectPtr>> pictures_;  // what each slot draws below it
    std::vector<platform::ListenerId> answerListeners_;
    std::string answerPopup_;
    // Replies that come on a later frame (uploads, alerts, answers) find the screen through it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace adventure
