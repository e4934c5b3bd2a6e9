#pragma once
// The main menu's look at the advert feed on each activation: when a connection exists and the feed
// lists an advert this installation has not been shown, "advertPopup" opens 500 ms after the feed
// arrives (a timer of the menu, so leaving the menu first opens nothing). Without a configured
// advert server, or without "advertPopup" in the layout table, nothing is fetched.
namespace adventure {
class Scene;
}

namespace adventure::frontend {

void checkForAdvert(Scene& menu);

}  // namespace adventure::frontend
