#pragma once
// The content loader: reads the content data files once at start-up and hands their entries to the
// registries that own them, again for the new branch whenever the branch changes. Languages, fonts
// and sprites are registered so far; sounds, image sheets, puzzles and filters join them with
// their managers.
#include <nlohmann/json.hpp>

#include "adventure/managers/manager.h"
#include "platform/core/events.h"

namespace adventure {

class Game;

class Assets : public Manager {
  public:
    explicit Assets(Game& game);
    ~Assets() override;

  private:
    // The registration pass: every entry of the default branch, then the current branch's.
    void loadBranch();
    // Sounds and sound groups, music, and voices (streams under "voice/").
    void registerAudio();
    Game& game_;
    nlohmann::json soundData_, musicData_, voiceData_;
    nlohmann::json languageData_, fontsData_, spritesData_;
    platform::ListenerId listener_ = 0;
};

}  // namespace adventure
