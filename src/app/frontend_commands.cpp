// The scripted player's commands about the front-end screens: which screen is shown, and answering
// the confirmation popup or the engine's alert that is up.
#include "adventure/elements/element.h"
#include "adventure/game.h"
#include "adventure/managers/system/core.h"
#include "adventure/scene.h"
#include "adventure/scenes/frontend/confirmationPopup/scene.h"
#include "app/game_commands.h"
#include "platform/widgets/dialog_frame.h"
#include "platform/widgets/dialog_queue.h"

namespace app {

namespace {

// The topmost open front-end overlay (the HUD and ambient layers are not screens), or null.
std::shared_ptr<adventure::Scene> frontEndOverlay(adventure::Game& game) {
    // Walked backwards because the last entry lies on top, so with two open popups the later one
    // is found.
    const auto& overlays = game.getAllOverlayScenes();
    for (auto it = overlays.rbegin(); it != overlays.rend(); ++it) {
        // An empty entry, a destroyed scene and an inactive one are passed over, and the search
        // goes on to what lies beneath. The null test has to come first, since the other two
        // dereference the pointer.
        if (!it->second || it->second->isDestroyed() || !it->second->isActive()) continue;
        // Asks about the key the overlay is stored under, not the scene's own name. A layer that
        // is no front-end screen is skipped instead of ending the search, so it can't mask a
        // screen under it.
        if (game.doesFrontEndSceneExist(it->first)) return it->second;
    }
    return nullptr;
}

// The front-end screen shown: the topmost front-end overlay, else the primary scene when it is one.
std::string frontEndShown(adventure::Game& game, std::string& primaryName) {
    auto primary = game.getCurrentScene();
    // Filled in before any return, so that a failure message can name the primary scene even when
    // an overlay gives the answer.
    primaryName = primary && !primary->isDestroyed() ? primary->getName() : "(none)";
    if (auto overlay = frontEndOverlay(game)) return overlay->getName();
    if (primary && game.doesFrontEndSceneExist(primary->getName())) return primary->getName();
    // Empty means that neither qualifies; `expectFrontEnd` words it as "no screen".
    return "";
}

// A popup's answering elements in layout order: button N of `answerPopup`.
std::vector<adventure::ElementPtr> answerButtons(adventure::Scene& popup) {
    const auto answers = adventure::ConfirmationPopupScript::answersFor(popup.getName());
    std::vector<adventure::ElementPtr> out;
    for (const auto& element : popup.getElements()) {
        // Hidden answers are left out and use up no number: if the first of three is hidden,
        // button 1 is the second.
        if (answers.byElement.count(element->getName()) && shown(*element)) out.push_back(element);
    }
    return out;
}

}  // namespace

void registerFrontEndCommands(ScriptPlayer& player, adventure::Game& game) {
    adventure::Game* g = &game;
    player.registerCommand("expectFrontEnd", {{{"NAME", ArgKind::Word}}},
                           [g](ScriptContext&, const ScriptCommand& c) {
                               std::string primary;
                               const std::string shownNow = frontEndShown(*g, primary);
                               if (shownNow == c.text(0)) return Step::next();
                               return Step::fail("the front end shows " +
                                                 (shownNow.empty() ? std::string("no screen") : shownNow) +
                                                 " (primary scene " + primary + "), expected " + c.text(0));
                           });
    player.registerCommand(
        "answerPopup", {{{"N", ArgKind::Integer}}}, [g](ScriptContext& ctx, const ScriptCommand& c) {
            const long n = c.integer(0);
            // An overlay whose script isn't a confirmation popup's falls through to the engine's
            // alert below, as does having no overlay at all.
            if (auto overlay = frontEndOverlay(*g);
                overlay && dynamic_cast<adventure::ConfirmationPopupScript*>(overlay->getScript())) {
                auto buttons = answerButtons(*overlay);
                // Compared while still signed, because 0 or a negative N would become a huge index
                // in the cast below.
                if (n < 1 || n > static_cast<long>(buttons.size()))
                    return Step::fail("the popup " + overlay->getName() + " has no button " + c.text(0) +
                                      " (it has " + std::to_string(buttons.size()) + ")");
                platform::Rect b = *buttons[static_cast<size_t>(n - 1)]->getBounds();
                return ctx.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
            }
            auto* system = g->getManager<adventure::System>("system");
            const auto* frame = system ? system->dialogs().front() : nullptr;
            if (!frame || !frame->isOpen()) return Step::fail("no popup or alert is shown");
            // N goes to the frame as written; bounds without width are taken to mean that there is
            // no such button.
            platform::Rect b = frame->buttonBounds(static_cast<int>(n));
            if (b.width() <= 0) return Step::fail("the alert has no button " + c.text(0));
            return ctx.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        });
}

}  // namespace app
