#pragma once
// The game's doorway to the machine: what platform and store the build is for, alerts, the busy
// indicator, links, the share and mail popups, screenshots, small text files and leaving the game.
//
// This build runs on a Linux desktop. It reports the platform "linux" ("Linux"), counts as a desktop
// and takes the desktop's way wherever behaviour depends on the platform. Alerts and popups are the
// engine's drawn dialogs; they take turns in one queue that lives as long as the game (and so goes
// before the runtime) and answer on a later frame.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "adventure/managers/manager.h"
#include "platform/core/files.h"

namespace platform::widgets {
class DialogQueue;
class ActivityIndicator;
}  // namespace platform::widgets

namespace adventure {

class System : public Manager {
  public:
    using json = nlohmann::json;
    using Reply = std::function<void(const json&)>;

    explicit System(Game& game);
    ~System() override;

    // Platform and build.
    json getInfo(const std::string& key) const;  // null for a key the machine has no answer for
    std::string platform() const { return platform_; }
    std::string platformName() const;
    std::string environment() const { return simulator_ ? "simulator" : "device"; }
    bool isSimulator() const { return simulator_; }
    // The simulator's keys (drag mode, screenshots) are for development runs.
    void setSimulator(bool on) { simulator_ = on; }
    bool isDesktop() const { return platform_ == "linux" || platform_ == "win32" || platform_ == "macos"; }
    // A test stands in for another device ("ios", "android", "win32", "macos"); the build itself is
    // always "linux".
    void setPlatform(std::string id) { platform_ = std::move(id); }
    // `build` -> `targetAppStore` of the configuration, "none" when it names none.
    std::string appStore() const;
    std::string appName() const;
    std::string versionString() const;
    // The renderer is OpenGL ES 3.0, where fragment shaders always have high precision; a test
    // stands in for a device without them.
    bool shadersSupported() const { return shadersSupported_; }
    void setShadersSupported(bool on) { shadersSupported_ = on; }

    // Alerts: the listener hears {action "clicked", index (1-based)} on a later frame. Answers the
    // alert's id.
    json showAlert(const json& title, const json& message, const json& buttons, Reply listener);
    platform::widgets::DialogQueue& dialogs() { return *dialogs_; }
    void showActivityIndicator();
    void hideActivityIndicator();
    bool activityIndicatorShown() const;
    void vibrate();
    bool openUrl(const std::string& url);

    // Popups: "mail", "social" (for "facebook", "twitter" or any service), "twitter", "rateApp" and
    // "appStore". The share and mail popups are the engine's; they write what the player sends into
    // the pictures folder for the player to post. Their listener hears {action ("sent",
    // "cancelled", "failed"), success, message (a language key, on failure), files}. The rating and
    // store popups open the store page in the browser.
    bool canShowPopup(const std::string& kind, const std::string& service = "") const;
    void showPopup(const std::string& kind, const json& options, Reply listener);
    std::string appStoreLink() const;

    // "screenshot-<seconds>.png" in `folder` of the documents, or into the photo library without
    // one; the cursor is kept out of the picture. Answers where it went, nothing on failure.
    std::optional<std::string> newScreenshot(const std::optional<std::string>& folder);
    int screenshotsRequested() const { return screenshots_; }

    // Small text files. A read resolves the name inside its folder; a write takes a plain name
    // (no separators, no "..", not empty) and replaces the file whole or not at all.
    std::optional<std::string> readFile(const std::string& name, const json& directory) const;
    bool writeFile(const std::string& name, const json& text, const json& directory) const;

    void requestExit();
    // Saves the current slot's number and ends the process at once, without unwinding.
    [[noreturn]] void forceExit();

  private:
    Game& game_;
    std::unique_ptr<platform::widgets::DialogQueue> dialogs_;
    std::unique_ptr<platform::widgets::ActivityIndicator> indicator_;
    std::string platform_ = "linux";
    bool simulator_ = false;
    bool shadersSupported_ = true;
    int screenshots_ = 0;
};

// A value as text for messages and as stored text; text that is no UTF-8 cannot make it throw.
inline std::string printable(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A folder named by a caller ("documents", "temporary", "caches", "resource"); documents when absent.
std::optional<platform::BaseDir> baseDirNamed(const nlohmann::json& directory);

}  // namespace adventure
