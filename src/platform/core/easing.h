#pragma once
// Easing functions by name: f(t) for t in [0,1], f(0)=0 and f(1)=1.
#include <functional>
#include <string>

namespace platform {

using Easing = std::function<double(double)>;
// Unknown names give linear.
Easing easingByName(const std::string& name);

}  // namespace platform
