#pragma once
// The maker's links as the front-end buttons open them: Twitter and Facebook through their apps
// where the device has them (falling back to the web page), the news page, the store's page of
// other games. Each does nothing when its configuration is missing.
namespace adventure::frontend::links {

void openTwitter();
void openFacebook();
void openNews();  // `game.news`
// Whether `game.otherGameLinks` names a page for this device's store.
bool otherGamesConfigured();

}  // namespace adventure::frontend::links
