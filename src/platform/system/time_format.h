#pragma once
// Times as text by strftime patterns ("%X %x", "%x - %X", "%X"), in local time.
#include <cstdint>
#include <string>

namespace platform {

// `seconds` since the epoch. Answers "" when the result would not fit in kMaxFormattedTimeLength bytes or the
// time cannot be broken down, never a cut-off or stale text.
std::string formatTime(const std::string& pattern, int64_t seconds);

constexpr size_t kMaxFormattedTimeLength = 255;

}  // namespace platform
