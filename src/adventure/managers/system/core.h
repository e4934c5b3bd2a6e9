#pragma once
// Device and platform queries. The desktop build is a desktop platform and not the simulator;
// the simulator switch exists so the simulator's keys can be driven.
#include "adventure/managers/manager.h"

namespace adventure {

class System : public Manager {
  public:
    System() : Manager("system") {}
    bool isSimulator() const { return simulator_; }
    void setSimulator(bool on) { simulator_ = on; }
    bool isWeb() const { return false; }
    bool isDesktop() const { return true; }
    int screenshotsRequested() const { return screenshots_; }
    void newScreenshot() { ++screenshots_; }

  private:
    bool simulator_ = false;
    int screenshots_ = 0;
};

}  // namespace adventure
