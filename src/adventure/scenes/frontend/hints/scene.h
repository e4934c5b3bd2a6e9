#pragma once
// The hints screen: the current branch's puzzles as pages of hint buttons, each with its preview,
// its count of steps done and a tick once solved. A tap on a button opens the steps popup for that
// puzzle; pages turn by buttons, arrow keys and swipes, sliding the new page in over a snapshot of
// the old one. Opened from play it offers "resume", otherwise "previous" towards the menus.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "adventure/scenes/frontend/common/screen.h"
#include "platform/core/events.h"
#include "platform/display/group.h"

namespace adventure {

class Puzzle;

class HintsScript : public frontend::Screen {
  public:
    HintsScript();
    ~HintsScript() override;

    void onLoad() override;
    PressResult onElementPress(Element& element) override;
    void onElementTouch(Element& element, const platform::TouchEvent& event) override;
    bool onBackButtonPress() override;
    void onDestroy() override;

    // Builds that page, sliding it in from the side of `direction` ("next" or "previous") when one
    // is given; nothing while a page slide runs.
    void createPage(int page, const std::optional<std::string>& direction = std::nullopt);
    void showNextPage();
    void showPreviousPage();
    // Opens the steps popup for puzzle `number` (from 1, its place in the list).
    void displayPuzzle(int number);
    void showNavigationElements();
    void hideNavigationElements();

    int currentPage() const { return currentPage_; }
    int totalPages() const { return totalPages_; }
    int puzzlesPerPage() const { return static_cast<int>(buttons_.size()); }
    // The progress badge of the button in that place on the page (from 1); null when it has none.
    platform::GroupPtr badge(int place) const;
    // What the keyboard's Enter would press ("hint" and the place for a hint button), and whether
    // the screen listens to keys (not while the steps popup is open).
    std::string keyFocus() const { return keys().current(); }
    bool listensToKeys() const { return keys().navigates(); }

  private:
    struct HintButton {
        std::shared_ptr<Element> element;
        int index = 0;   // its layout `index`: names its companions ("hint" k "Tick" ...)
        int puzzle = 0;  // the number it shows; 0 for none
        platform::GroupPtr overlay;
        platform::ObjectPtr preview;
    };

    void createHintButton(HintButton& button, int number);
    void fillPreview(HintButton& button, int number);
    void buildBadge(HintButton& button, const std::string& text);
    bool sliding() const;
    void resume();
    void finishResume();
    void leaveToMenus();
    void listenToKeys();
    void stopListeningToKeys();
    std::shared_ptr<Element> companion(const HintButton& button, const std::string& suffix) const;

    std::vector<std::shared_ptr<Puzzle>> puzzles_;
    std::vector<HintButton> buttons_;
    int currentPage_ = 1;
    int totalPages_ = 0;
    double captureX_ = 0, captureY_ = 0;
    double slideTime_ = 500;
    std::string slideEasing_ = "outExpo";
    platform::ObjectPtr snapshot_;
    platform::EventBus* bus_ = nullptr;
    std::optional<platform::ListenerId> adventureListener_;
    bool leaving_ = false;
};

}  // namespace adventure
