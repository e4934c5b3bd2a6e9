#pragma once
// Sounds and music. Playback arrives with the audio issue; until then the manager keeps the names
// of the sounds it was asked to play, newest last.
#include <string>
#include <vector>

#include "adventure/managers/manager.h"

namespace adventure {

class Audio : public Manager {
  public:
    Audio() : Manager("audio") {}
    void playSound(const std::string& name) { played_.push_back(name); }
    const std::vector<std::string>& playedSounds() const { return played_; }

  private:
    std::vector<std::string> played_;
};

}  // namespace adventure
