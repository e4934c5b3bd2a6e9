#pragma once
// The lines of a script that take the game's program from its launch into play.
#include <string>

namespace e2e {

// The lines that take a first launch (a fresh documents folder) into play: the splash asks the
// played-before question, and "yes" (the presets of an experienced player) starts play a second
// later. Three lines: scripts that name a line number count them.
inline const std::string kToPlay =
    "waitUntil scene playedBeforePopup 4000\n"
    "wait 400\n"
    "tapElement yes\n";

// The lines that take a later launch, which finds a save, into play: the tap-to-continue screen,
// the main menu and its play button (play starts a second after the press). Each screen is waited
// for until its fade-in is over. Six lines.
inline const std::string kToPlayAgain =
    "waitUntil scene tapToContinue 4000\n"
    "wait 400\n"
    "tapElement tapAnywhere\n"
    "waitUntil scene mainMenu 2000\n"
    "wait 400\n"
    "tapElement play\n";

}  // namespace e2e
