#pragma once
// The rating request chain: a countdown of main-menu visits kept in the documents file "rate.dat"
// (a whole number, or "no" for never again) and the three popups that ask whether the player enjoys
// the game, would rate it, or would tell the maker what is wrong. Only phones count down.
#include <optional>
#include <string>

namespace adventure {
class Scene;
}

namespace adventure::frontend::rating {

inline constexpr const char* kFile = "rate.dat";

// `game.ratingRequestFrequency`: the visits between two questions, 10 when absent.
int frequency();
// What "rate.dat" holds now, or nothing when it is missing.
std::optional<std::string> read();
void write(const std::string& value);
void writeFrequency();  // F
void writeNever();      // "no"

// The main menu's activation: on iOS and Android with F > 0, counts one visit down, or, at 0, turns
// the menu's input off and opens "enjoyingGamePopup" 500 ms later (a timer of the menu). A game
// without that popup is never asked, and its menu keeps its input.
void countDown(Scene& menu);

// A popup of the chain (`self`) goes: once none of the three is left open, the main menu below
// takes its keys again.
void popupClosed(const std::string& self);

// "mailto:" the support address (`game.supportEmail`) with the subject "Problem with <GameName>";
// nothing when no usable address is configured.
std::optional<std::string> feedbackMailLink();

}  // namespace adventure::frontend::rating
