#pragma once
// A small scene drawn straight through the engine: shapes, an image, text, a gradient and a fading
// transition. Shown when there is no game content to play.
#include <memory>

#include "platform/app/runtime.h"

namespace app {

class Demo {
  public:
    explicit Demo(platform::Runtime& runtime);
    ~Demo();

  private:
    platform::Runtime& rt_;
    platform::GroupPtr root_;
    platform::TransitionId fade_ = 0;
    platform::ListenerId tapListener_ = 0;
};

}  // namespace app
