#pragma once
// The Linux desktop's opener: starts `xdg-open` with the link as its one argument, directly and
// never through a shell, so nothing in a link is read as a command. The started programs are
// reaped as later links are opened and when the launcher goes.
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

  private:
    void reap();
    std::vector<int> children_;
};

}  // namespace platform
