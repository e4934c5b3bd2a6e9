#pragma once
// The Linux desktop's opener: starts `xdg-open` with the link as its one argument, directly and
// never through a shell, so nothing in a link is read as a command. The started programs are
// reaped once they have ended, on the frame after.
#include <cstddef>
#include <vector>

#include "platform/system/url_launcher.h"

namespace platform {

class XdgUrlLauncher : public UrlLauncher {
  public:
    XdgUrlLauncher() = default;
    ~XdgUrlLauncher() override;
    XdgUrlLauncher(const XdgUrlLauncher&) = delete;
    XdgUrlLauncher& operator=(const XdgUrlLauncher&) = delete;

    bool open(const std::string& url) override;
    void update() override { reap(); }
    // The programs started that have not been seen to end.
    size_t running() const { return children_.size(); }

  private:
    void reap();
    std::vector<int> children_;
    bool reported_ = false;  // that xdg-open could not be started (the desktop lacks xdg-utils)
};

}  // namespace platform
