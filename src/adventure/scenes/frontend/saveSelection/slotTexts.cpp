/*
 * Turns a slot's save time and its count of played frames into text through strftime, whose locale
 * sets the layout; a time that cannot be converted gives an empty text.
 */
#include "adventure/scenes/frontend/saveSelection/slotTexts.h"

#include <cmath>
#include <ctime>

namespace adventure::frontend {

namespace {
std::string format(const std::tm& moment, const char* pattern) {
    char out[128];
    size_t n = std::strftime(out, sizeof out, pattern, &moment);
    return std::string(out, n);
}
}  // namespace

std::string slotDateText(long long secondsSinceEpoch) {
    std::time_t t = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm local{};
    if (!localtime_r(&t, &local)) return {};
    return format(local, "%x - %X");
}

std::string playTimeText(double activeFrames, double fps) {
    if (!(fps > 0)) fps = 60;
    // 90000 frames at 60 give 1500 seconds, 00:25:00 in the C locale; a negative or non-finite
    // count gives 0.
    double seconds = std::isfinite(activeFrames) && activeFrames > 0 ? std::floor(activeFrames / fps) : 0;
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    if (!gmtime_r(&t, &utc)) return {};
    return format(utc, "%X");
}

}  // namespace adventure::frontend
