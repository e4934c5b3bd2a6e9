// The club at the back of the saloon and its rooms.
#include <memory>

#include "game/sceneScripts.h"
#include "game/town1/saloon/zodiac/club.h"
#include "game/town1/saloon/zodiac/rooms.h"

namespace game {

namespace {

// The folder is glued straight onto "zodiac", so it must be empty for the club itself or begin
// with a slash: "/closet" gives ".../saloon/zodiac/closet/scene".
template <class Script>
void addZodiacRoom(adventure::SceneScriptRegistry& registry, const std::string& folder) {
    registry.add("game/content/layouts/game/town1/saloon/zodiac" + folder + "/scene",
                 [] { return std::make_unique<Script>(); });
}

}  // namespace

void registerZodiacScripts(adventure::SceneScriptRegistry& registry) {
    addZodiacRoom<SaloonZodiacScript>(registry, "");
    // The closet and the open guitar case share one class, since both only play the record and
    // hide tools already taken.
    addZodiacRoom<SaloonZodiacSideScript>(registry, "/closet");
    addZodiacRoom<SaloonZodiacDoorLockScript>(registry, "/doorLock");
    addZodiacRoom<SaloonZodiacGuitarCaseLockScript>(registry, "/guitarCase/lock");
    addZodiacRoom<SaloonZodiacSideScript>(registry, "/guitarCase/open");
}

}  // namespace game
