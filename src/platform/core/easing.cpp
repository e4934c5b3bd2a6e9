/*
 * Turns the name of an easing curve into a callable that maps progress to eased progress. The
 * curves are plain functions without state, gathered in one table by name; easingByName strips an
 * optional prefix, looks the name up and wraps the function it finds in a lambda. That lambda
 * answers both ends itself, so the formulas only see t strictly between 0 and 1, and several of
 * them rely on it.
 */
#include "platform/core/easing.h"

#include <cmath>
#include <unordered_map>

namespace platform {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBack = 1.70158;
constexpr double kBackInOut = kBack * 1.525;

double linear(double t) { return t; }
double inQuad(double t) { return t * t; }
double outQuad(double t) { return t * (2 - t); }
double inOutQuad(double t) { return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2; }
double inCubic(double t) { return t * t * t; }
double outCubic(double t) { return 1 - std::pow(1 - t, 3); }
double inOutCubic(double t) { return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2; }
double inQuart(double t) { return std::pow(t, 4); }
double outQuart(double t) { return 1 - std::pow(1 - t, 4); }
double inOutQuart(double t) { return t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(-2 * t + 2, 4) / 2; }
double inQuint(double t) { return std::pow(t, 5); }
double outQuint(double t) { return 1 - std::pow(1 - t, 5); }
double inOutQuint(double t) { return t < 0.5 ? 16 * std::pow(t, 5) : 1 - std::pow(-2 * t + 2, 5) / 2; }
// At t = 0 this would give 2^-10, about 0.001, so the exact 0 comes from the clamp in
// easingByName.
double inExpo(double t) { return std::pow(2, 10 * t - 10); }
double outExpo(double t) { return 1 - std::pow(2, -10 * t); }
double inOutExpo(double t) {
    return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
}
double inSine(double t) { return 1 - std::cos(t * kPi / 2); }
double outSine(double t) { return std::sin(t * kPi / 2); }
double inOutSine(double t) { return -(std::cos(kPi * t) - 1) / 2; }
// The root is real only up to t = 1; beyond that it would be NaN, which the clamp in easingByName
// prevents.
double inCirc(double t) { return 1 - std::sqrt(1 - t * t); }
double outCirc(double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }
double inOutCirc(double t) {
    return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
}
double inBack(double t) { return (kBack + 1) * t * t * t - kBack * t * t; }
double outBack(double t) {
    double u = t - 1;
    return 1 + (kBack + 1) * u * u * u + kBack * u * u;
}
double inOutBack(double t) {
    return t < 0.5 ? (std::pow(2 * t, 2) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                   : (std::pow(2 * t - 2, 2) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
}
// Four arcs of one parabola, each moved to its own low point. Because n is d squared, the arcs
// meet at 1: the first ends at n * (1/d)^2 = 1, and the second, centred on 1.5/d, has edges at n *
// (0.5/d)^2 + 0.75 = 1. Changing one constant alone makes the curve jump.
double outBounce(double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}
double inBounce(double t) { return 1 - outBounce(1 - t); }
double inOutBounce(double t) {
    return t < 0.5 ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
}
double inElastic(double t) { return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * (2 * kPi / 3)); }
double outElastic(double t) { return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * (2 * kPi / 3)) + 1; }
// Both halves give 0.5 at the middle: there the sine's argument is -1.125 * c, a quarter turn
// back, so the sine is -1.
double inOutElastic(double t) {
    constexpr double c = 2 * kPi / 4.5;
    return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c)) / 2
                   : (std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * c)) / 2 + 1;
}

using Fn = double (*)(double);

// Built on the first call, so a lookup made while other globals are still being constructed finds
// it complete.
const std::unordered_map<std::string, Fn>& table() {
    static const std::unordered_map<std::string, Fn> t = {
        {"linear", linear},
        {"inQuad", inQuad},
        {"outQuad", outQuad},
        {"inOutQuad", inOutQuad},
        {"inCubic", inCubic},
        {"outCubic", outCubic},
        {"inOutCubic", inOutCubic},
        {"inQuart", inQuart},
        {"outQuart", outQuart},
        {"inOutQuart", inOutQuart},
        {"inQuint", inQuint},
        {"outQuint", outQuint},
        {"inOutQuint", inOutQuint},
        {"inExpo", inExpo},
        {"outExpo", outExpo},
        {"inOutExpo", inOutExpo},
        {"inSine", inSine},
        {"outSine", outSine},
        {"inOutSine", inOutSine},
        {"inCirc", inCirc},
        {"outCirc", outCirc},
        {"inOutCirc", inOutCirc},
        {"inBack", inBack},
        {"outBack", outBack},
        {"inOutBack", inOutBack},
        {"inBounce", inBounce},
        {"outBounce", outBounce},
        {"inOutBounce", inOutBounce},
        {"inElastic", inElastic},
        {"outElastic", outElastic},
        {"inOutElastic", inOutElastic},
    };
    return t;
}

}  // namespace

Easing easingByName(const std::string& name) {
    std::string key = name;
    static const std::string prefix = "easing.";
    // A name shorter than the prefix simply compares unequal, so "outQuad" and "easing.outQuad"
    // find the same curve.
    if (key.compare(0, prefix.size(), prefix) == 0) key = key.substr(prefix.size());
    Fn fn = linear;
    auto it = table().find(key);
    if (it != table().end()) fn = it->second;
    // Clamped so that every curve meets its endpoints exactly.
    return [fn](double t) {
        // Written as a negation so that NaN, which fails every comparison, also gives 0.
        if (!(t > 0)) return 0.0;
        if (t >= 1) return 1.0;
        return fn(t);
    };
}

}  // namespace platform
