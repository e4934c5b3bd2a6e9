#pragma once
// The desktop services over SDL: SDL's cursors, the machine's firmware identity and locale for its
// description; links that pass the link policy go to the launcher it is given.
#include <functional>
#include <set>

#include "platform/system/system.h"

struct SDL_Cursor;

namespace platform {

class SdlSystem : public System {
  public:
    using Launch = std::function<bool(const std::string& url)>;
    SdlSystem(const Files& files, bool headless, uint64_t seed, Launch launch);
    ~SdlSystem() override;
    SdlSystem(const SdlSystem&) = delete;
    SdlSystem& operator=(const SdlSystem&) = delete;

    bool openUrl(const std::string& url) override;
    std::optional<std::string> lastOpenedUrl() const override { return lastUrl_; }
    const DeviceInfo& device() const override { return device_; }
    void showCursor() override;
    void hideCursor() override;
    bool cursorVisible() const override;
    bool setCursorImage(const std::string& path, BaseDir base, int hotX, int hotY) override;
    void resetCursor() override;
    bool customCursor() const override { return custom_; }

  private:
    void reportOnce(const std::string& line);
    const Files& files_;
    bool headless_;
    Launch launch_;
    DeviceInfo device_;
    std::optional<std::string> lastUrl_;
    SDL_Cursor* cursor_ = nullptr;
    bool visible_ = true, custom_ = false;
    std::set<std::string> reported_;
};

}  // namespace platform
