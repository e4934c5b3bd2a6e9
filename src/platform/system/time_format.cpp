#include "platform/system/time_format.h"

#include <ctime>
#include <limits>

namespace platform {

std::string formatTime(const std::string& pattern, int64_t seconds) {
    if (pattern.empty()) return "";
    if (seconds < std::numeric_limits<std::time_t>::min() ||
        seconds > std::numeric_limits<std::time_t>::max())
        return "";
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return "";
    char buffer[kMaxFormattedTimeLength + 1];
    // strftime answers 0 when the text does not fit, and the buffer's content is then undefined.
    size_t n = std::strftime(buffer, sizeof buffer, pattern.c_str(), &local);
    return std::string(buffer, n);
}

}  // namespace platform
