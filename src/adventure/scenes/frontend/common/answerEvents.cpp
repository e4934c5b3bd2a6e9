/*
 * Passes popup answers over the game's event bus: one side dispatches a bare named event, the
 * other keeps the ids of its waiting handlers. Starting a new set ends the old one first, so two
 * sets never overlap.
 */
#include "adventure/scenes/frontend/common/answerEvents.h"

#include "adventure/game.h"

namespace adventure::frontend {

void sendAnswer(const std::string& name) {
    if (Game* game = Game::instance())
        game->events().dispatch(platform::Event{name, nlohmann::json::object()});
}

void AnswerListeners::listen(std::vector<std::pair<std::string, std::function<void()>>> handlers) {
    end();
    Game* game = Game::instance();
    // With no running game nothing is subscribed, and listening() stays false.
    if (!game) return;
    for (auto& [name, handler] : handlers) {
        ids_.push_back(game->events().addListener(name, [fn = std::move(handler)](const platform::Event&) {
            if (fn) fn();
            return false;
        }));
    }
}

void AnswerListeners::end() {
    Game* game = Game::instance();
    for (auto id : ids_)
        if (game) game->events().removeListener(id);
    ids_.clear();
}

}  // namespace adventure::frontend
