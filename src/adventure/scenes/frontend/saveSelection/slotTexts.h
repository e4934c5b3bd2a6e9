#pragma once
// The texts a save slot shows: the local date and time of its last save and its play time.
#include <string>

namespace adventure::frontend {

// The moment, in local time, as the locale writes a date and a time ("%x - %X").
std::string slotDateText(long long secondsSinceEpoch);
// The frames counted in play over the frame rate, as hours, minutes and seconds ("%X" of a UTC
// time): the hours start again at 00 after each full day. A rate that is not positive counts 60.
std::string playTimeText(double activeFrames, double fps);

}  // namespace adventure::frontend
