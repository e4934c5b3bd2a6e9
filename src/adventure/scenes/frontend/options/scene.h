#pragma once
// The options screen: a container whose entries open one settings sub-screen at a time as an
// overlay beside them (the audio one by itself, just after the screen appears), the reset of the
// game or of the current branch, the version, and the way back to the menus or into play.
#include <optional>
#include <string>

#include "adventure/scenes/frontend/common/screen.h"
#include "platform/core/events.h"

namespace adventure {

class OptionsScript : public frontend::Screen {
  public:
    OptionsScript() : Screen("options") {}

    void onLoad() override;
    void onActivate() override;
    PressResult onElementPress(Element& element) override;
    bool onBackButtonPress() override;
    void onDestroy() override;

    // Opens the sub-screen as an overlay in place of the open one; the open one again does nothing.
    void loadScreen(const std::string& name);
    const std::optional<std::string>& currentScreen() const { return currentScreen_; }
    bool fromMenu() const { return fromMenu_; }
    // The entry or sub-screen control the keyboard's Enter would press.
    std::string keyFocus() const { return keys().current(); }

  private:
    void closeScene();
    void askReset();
    void resetGameConfirmed();
    void resetGameCancelled();
    void stopListening();
    void showCurrentScreen(bool visible);

    bool fromMenu_ = true;
    bool leaving_ = false;
    std::optional<std::string> currentScreen_;
    platform::ListenerId confirmed_ = 0, cancelled_ = 0;
};

}  // namespace adventure
