#pragma once
// Every room of the club plays the singer's record and keeps the saloon's soundtrack silent.

namespace game {

// Stops the soundtrack and plays the singer's music area; `restart` starts it again when a scratch
// stopped it since the last scene load.
void startZodiacMusic(bool restart);
// Called every frame in the club, so nothing brings the soundtrack back while the player is here.
void keepSoundtrackSilent();

}  // namespace game
