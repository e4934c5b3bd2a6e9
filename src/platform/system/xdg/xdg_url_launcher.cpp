/*
 * Starts one xdg-open process per accepted link and keeps its pid until waitpid has collected it,
 * so ended children do not stay as zombies. Nothing here waits for a child: destruction collects
 * those that have ended and leaves the rest running.
 */
#include "platform/system/xdg/xdg_url_launcher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>

#include "platform/core/files.h"
#include "platform/system/link_policy.h"

extern char** environ;

namespace platform {

XdgUrlLauncher::~XdgUrlLauncher() { reap(); }

void XdgUrlLauncher::reap() {
    std::erase_if(children_, [](int pid) {
        int status = 0;
        // 0 means still running; the pid, or -1 for a child already collected, takes the entry
        // out.
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

bool XdgUrlLauncher::open(const std::string& url) {
    reap();
    // The policy admits no link that starts with "-", so xdg-open cannot take one for an option.
    if (!isAllowedLink(url)) return false;
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number itself instead of setting errno.
    if (rc != 0) {
        if (!reported_) debugLog(std::string("system: cannot start xdg-open: ") + std::strerror(rc));
        reported_ = true;
        return false;
    }
    children_.push_back(pid);
    return true;
}

}  // namespace platform
