// Music and sound areas. The game flow already pauses, resumes and stops them on its way in and out
// of play; until the area players exist every operation does nothing.
#include "adventure/callbacks.h"

namespace adventure {

void Callbacks::Audio_PlayMusicArea(const std::string&, const json&, std::optional<double>, bool) {}
void Callbacks::Audio_StopMusicArea(const std::string&, Time) {}
void Callbacks::Audio_PauseMusicArea(const std::string&) {}
void Callbacks::Audio_ResumeMusicArea(const std::string&) {}
void Callbacks::Audio_CrossfadeMusicAreas(const std::string&, const std::string&, Time) {}
void Callbacks::Audio_DestroyMusicArea(const std::string&) {}
void Callbacks::Audio_StopAllMusicAreas(Time, const std::vector<std::string>&) {}
void Callbacks::Audio_PlaySoundArea(const std::string&, bool) {}
void Callbacks::Audio_StopAllSoundAreas() {}
void Callbacks::Audio_DestroyAllSoundAreas() {}

}  // namespace adventure
