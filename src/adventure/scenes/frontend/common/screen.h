#pragma once
// What every front-end screen shares: the front-end switch set on construction (off for the nine
// popups that sit over play), the fade-in on activation, the hub rule, question and information
// alerts, and the swipe rule of the carousels and hint pages.
#include <functional>
#include <string>
#include <string_view>

#include "adventure/sceneScript.h"
#include "adventure/scenes/frontend/common/screenKeys.h"

namespace adventure::frontend {

// The popups that leave the front-end switch off and hold the photo viewers' input while open.
bool isPopupOverPlay(std::string_view key);

// `frontEnd.transitionTime` in milliseconds (0 when the configuration lacks it, with one line).
double transitionTime();

// "packSelection" when the layout table has it, else "mainMenu"; read at the moment of asking.
std::string hubScreen();

// A touch that ended dx from where it began: -1 shows the previous card, +1 the next, 0 is a tap
// (a move of exactly 50 either way counts as a tap).
int swipeStep(double dx);

// A question alert with the keys "FrontEnd_<topic>Alert_Title", "..._Caption", "..._No" and
// "..._Yes", buttons in that order; `onYes` runs only for "clicked" with index 2.
void askQuestion(const std::string& topic, std::function<void()> onYes);
// An information alert with "..._Title", "..._Caption" and the one button "..._OK".
void showInformation(const std::string& topic);

class Screen : public SceneScript {
  public:
    // The key the screen is loaded under (its layout table key).
    explicit Screen(std::string key);

    const std::string& key() const { return key_; }

    // Fades the scene group in over the transition time, unless `fadesIn()` says otherwise, and
    // starts the screen's keys (see defaultKeys).
    void onActivate() override;
    void onPreDestroy() override;
    // A popup over play holds the photo viewers' input while it is up; the delete and locked-photo
    // questions, asked from inside a viewer, hand it back when they go. A popup that overrides
    // either hook calls these first.
    void onLoad() override;
    void onDestroy() override;

    // Arrows, Enter and Escape among the screen's buttons in layout order, from activation on;
    // otherwise Escape alone until the screen starts keys of its own.
    virtual bool navigatesByKeys() const { return false; }
    const ScreenKeys& keys() const { return keys_; }

  protected:
    virtual bool fadesIn() const { return true; }
    // The screen's one set of keys: a screen with targets of its own restarts it with them.
    ScreenKeys& screenKeys() { return keys_; }
    // Back to what activation starts: the buttons, or Escape alone.
    void defaultKeys();
    // Loads another screen as the primary scene with the usual fade.
    void go(const std::string& key) const;
    // Closes this screen when it is open as an overlay (harmless when already closed).
    void closeSelf() const;

  private:
    std::string key_;
    ScreenKeys keys_;
};

}  // namespace adventure::frontend
