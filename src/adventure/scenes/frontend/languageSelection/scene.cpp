/*
 * Lets the player pick a language and applies the choice at once. onActivate decides between two
 * modes by the scene visited last, and choose() acts on that decision: after the splash screen it
 * starts play, otherwise it moves the highlight, refreshes the texts and positions around it and
 * stores the code. Presses on the language buttons reach choose() with the button's "id" field as
 * the code.
 */
#include "adventure/scenes/frontend/languageSelection/scene.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/elements/label.h"
#include "adventure/game.h"
#include "adventure/scene.h"

namespace adventure {

using nlohmann::json;

void LanguageSelectionScript::onActivate() {
    firstRun_ = Callbacks::Game_GetLastVisitedSceneName() == "splashScreen";
    if (firstRun_) {
        scene->hideElement("buttonHighlight");
        scene->hideElement("highlight");
    } else {
        scene->hideElement("back");
        scene->hideElement("titleText");
        scene->showElement("highlight");
        moveHighlight();
    }
    Screen::onActivate();
}

void LanguageSelectionScript::moveHighlight() {
    auto highlight = scene->getElement("highlight");
    if (!highlight) return;
    json current = Callbacks::Language_GetCurrent();
    // The buttons share the name "language" and are told apart by their "id" field; without a
    // match the highlight stays where it is.
    for (const auto& button : scene->getElements("language")) {
        if (button->field("id") != current) continue;
        if (auto at = button->getPosition()) highlight->setPosition(at->x, at->y);
        return;
    }
}

void LanguageSelectionScript::choose(const std::string& code) {
    Callbacks::Language_SetCurrent(code);
    if (firstRun_) {
        // Play is started once, even if another language is pressed before the scene changes; the
        // later choice still becomes the current language.
        if (!started_) {
            started_ = true;
            Callbacks::Game_ShowFirstGameScene();
        }
        return;
    }
    moveHighlight();
    auto* game = Game::instance();
    auto primary = game ? game->getCurrentScene() : nullptr;
    // When this screen is an overlay, the current scene is the one beneath and its title is
    // renewed. When it is itself the current scene, there is no other title to set.
    if (primary && primary != scene->shared_from_this())
        if (auto title = std::dynamic_pointer_cast<Label>(primary->getElement("titleText")))
            title->setText("FrontEnd_LanguageSelectionTitle");
    // Texts changed width: elements held against the screen edges are placed again.
    for (const auto& element : scene->getElementsWithProperty("screenEdges")) {
        const json& edges = element->field("screenEdges");
        if (!edges.is_object()) continue;
        // Each entry pairs an edge name with a margin; a margin that is not a number counts as 0.
        for (const auto& [edge, margin] : edges.items())
            scene->moveElementToScreenEdge(*element, edge, margin.is_number() ? margin.get<double>() : 0);
    }
    Callbacks::System_WriteFile("language", code);
}

PressResult LanguageSelectionScript::onElementPress(Element& element) {
    const std::string name = element.getName();
    if (name == "language") {
        const json& id = element.field("id");
        if (id.is_string()) choose(id.get<std::string>());
        return {true, std::nullopt};
    }
    if (name == "previous") {
        // Inside the options screen, which the load replaces, the list would stay open over the new one.
        if (scene->isOverlay()) closeSelf();
        go("options");
        return {true, std::nullopt};
    }
    return {};
}

bool LanguageSelectionScript::onBackButtonPress() {
    if (!scene->isOverlay()) go("options");
    return false;
}

}  // namespace adventure
