#pragma once
// The engine's doorway to the desktop: opening links, the machine's description, the mouse
// cursor, times as text and a seedable random source. Vibration and the status bar belong to
// phones: on a desktop they are accepted and do nothing.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/files.h"
#include "platform/system/device_info.h"
#include "platform/system/random.h"
#include "platform/system/time_format.h"

namespace platform {

class System {
  public:
    virtual ~System() = default;

    // Opens an http, https or mailto link in the desktop's own program for it and answers whether
    // it could. Any other link (an app's own "myapp://...", "file:") answers false and opens
    // nothing, so the caller can fall back to a web address. Headless runs open nothing and
    // answer true for a link they would have opened.
    virtual bool openUrl(const std::string& url) = 0;
    // The last link openUrl answered true for.
    virtual std::optional<std::string> lastOpenedUrl() const = 0;

    virtual const DeviceInfo& device() const = 0;

    // The mouse cursor. A cursor image comes from a picture file (PNG) with its hot spot in the
    // picture's pixels; a missing or unreadable file, or a hot spot outside the picture, answers
    // false and keeps the cursor there was, with one debug line. Headless runs keep the state and
    // show nothing.
    virtual void showCursor() = 0;
    virtual void hideCursor() = 0;
    virtual bool cursorVisible() const = 0;
    virtual bool setCursorImage(const std::string& path, BaseDir base, int hotX, int hotY) = 0;
    virtual void resetCursor() = 0;  // the desktop's own arrow again
    virtual bool customCursor() const = 0;

    virtual void vibrate() {}
    virtual void setStatusBarVisible(bool) {}

    // Local time, `seconds` since the epoch, by a strftime pattern; "" when it does not fit.
    std::string formatTime(const std::string& pattern, int64_t seconds) const {
        return platform::formatTime(pattern, seconds);
    }
    Random& random() { return random_; }

  protected:
    explicit System(uint64_t seed) : random_(seed) {}

  private:
    Random random_;
};

}  // namespace platform
