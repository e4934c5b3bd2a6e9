#pragma once
// Hands a link to the desktop's browser. Owned by the runtime (`Runtime::urlLauncher()`): a window
// starts the desktop's opener, headless runs and tests get a recorder that opens nothing, and a
// test may put in a launcher of its own. Callers decide which links are allowed; the launcher
// still refuses anything but http, https and mailto links.
#include <string>
#include <vector>

namespace platform {

class UrlLauncher {
  public:
    virtual ~UrlLauncher() = default;
    // Answers whether the link was handed on.
    virtual bool open(const std::string& url) = 0;
    // Once a frame: a launcher that starts programs reaps those that have ended.
    virtual void update() {}
};

// Keeps what it was asked to open and opens nothing.
class RecordingUrlLauncher : public UrlLauncher {
  public:
    bool open(const std::string& url) override {
        opened.push_back(url);
        return answer;
    }
    std::vector<std::string> opened;
    bool answer = true;  // what open answers
};

}  // namespace platform
