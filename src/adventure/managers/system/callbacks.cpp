#include "adventure/callbacks.h"

#include "adventure/game.h"
#include "adventure/managers/system/core.h"

namespace adventure {

using json = nlohmann::json;

namespace {
System* systemManager() { return Game::runningManager<System>("system"); }
}  // namespace

json Callbacks::System_IsSimulator() {
    auto s = systemManager();
    return s ? json(s->isSimulator()) : json();
}

json Callbacks::System_IsWeb() {
    auto s = systemManager();
    return s ? json(s->isWeb()) : json();
}

json Callbacks::System_IsDesktop() {
    auto s = systemManager();
    return s ? json(s->isDesktop()) : json();
}

json Callbacks::System_OpenUrl(const std::string& url) {
    auto s = systemManager();
    Game* game = Game::instance();
    if (!s || !game) return json();
    return json(game->runtime().system().openUrl(url));
}

void Callbacks::System_NewScreenshot() {
    if (auto s = systemManager()) s->newScreenshot();
}

}  // namespace adventure
