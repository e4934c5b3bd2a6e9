/*
 * Runs a carousel of pack cards. Activation fills and places the cards; after that arrow presses,
 * swipes and arrow keys all end in slide, while a tap or the keyboard's card target ends in
 * openPack. index_ is the pack shown, counted from 1, and the card lookups, the arrows and the key
 * targets depend on it. The game's carouselChoice remembers the pack after a slide or an opening,
 * so a later activation starts from it.
 */
#include "adventure/scenes/frontend/packSelection/scene.h"

#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/scene.h"
#include "adventure/scenes/frontend/common/links.h"
#include "adventure/utils.h"

namespace adventure {

using nlohmann::json;
namespace carousel = frontend::carousel;

namespace {
constexpr const char* kCurrentPack = "currentPack";
constexpr const char* kNextPack = "nextPack";
}  // namespace

// Packs count from 1 and the vector from 0, so pack 3 is cards_[2]. A number outside the range
// gives null, which callers have to expect.
ElementPtr PackSelectionScript::card(int pack) const {
    return exists(pack) ? cards_[size_t(pack - 1)] : nullptr;
}

void PackSelectionScript::onActivate() {
    Callbacks::Game_IsInFrontEnd(true);
    Screen::onActivate();
    Game* game = Game::instance();
    if (!scene || !game) return;
    const float w = carousel::contentWidth();
    const json packs = scene->getData("packs");
    cards_ = carousel::cards(*scene, "isPack");
    for (int k = 1; k <= int(cards_.size()); ++k) {
        const std::string n = "pack" + std::to_string(k);
        carousel::setTitle(*scene, n + "-title", "Packs_" + std::to_string(k) + "_Title");
        carousel::fillPreview(*scene, n + "-preview",
                              Callbacks::Game_GetLayoutsDirectory() + "frontEnd/packSelection/previews/" +
                                  std::to_string(k) + ".jpg");
        // A pack with no entry in the scene data gets a null json, so the colour lookup still has
        // a value to work on. The reference keeps the temporary alive for the rest of the loop
        // body.
        const json& pack = packs.is_array() && size_t(k) <= packs.size() ? packs[size_t(k - 1)] : json();
        carousel::fillColour(*scene, n + "-colour", Utils::member(pack, "colour"));
        carousel::placeCard(card(k), w * float(k));
    }
    // The remembered pack may lie outside the cards of this scene; pack 1 is then shown. With no
    // cards at all, card(1) is null and both arrows end up hidden.
    index_ = game->carouselChoice().pack;
    if (!exists(index_)) index_ = 1;
    if (auto current = card(index_)) {
        carousel::placeCard(current, 0);
        current->toFront();
    }
    // Neighbours rest three quarters of a width from the middle: with a width of 1000 and pack 2
    // of 3 shown, pack 3 sits at 750 and pack 1 at -750.
    if (exists(index_ + 1)) {
        carousel::placeCard(card(index_ + 1), 0.75f * w);
    } else {
        scene->hideElement("right");
    }
    if (exists(index_ - 1)) {
        carousel::placeCard(card(index_ - 1), -0.75f * w);
    } else {
        scene->hideElement("left");
    }
    time_ = carousel::slideTime(*scene, "packSlideTime");
    easing_ = carousel::slideEasing(*scene, "packSlideEasing");
    // Done after the current card came to the front, which would otherwise cover the arrows.
    scene->moveElementsToFront("left");
    scene->moveElementsToFront("right");
    frontend::ScreenKeys::Options keys;
    // The list is built on each call from index_, so after a slide the card target is the new
    // middle card. The keyboard has no finger position and opens the middle column, 2.
    keys.targets = [this] {
        std::vector<frontend::KeyTarget> targets;
        if (auto current = card(index_)) {
            targets.push_back(frontend::elementTarget(
                "card", current, [this] { openPack(index_, 2); }, scene->getVisual()));
        }
        for (auto& target :
             frontend::sceneTargets(*scene, {"left", "right", "settings", "reset", "exit", "otherGames",
                                             "moreGames", "rateGame", "twitter", "facebook", "web"}))
            targets.push_back(std::move(target));
        return targets;
    };
    keys.onArrow = [this](int step) { slide(step); };
    screenKeys().start(*scene, std::move(keys));
}

void PackSelectionScript::openPack(int pack, int column) {
    if (Game* game = Game::instance()) game->carouselChoice() = {pack, column};
    go("branchSelection");
}

// Does nothing while the outgoing card's transition is still registered, so slides cannot overlap.
// index_ changes at once, but the remembered choice and the arrows follow only when the incoming
// card arrives.
void PackSelectionScript::slide(int step) {
    if (!scene || cards_.empty() || scene->getTransition(kCurrentPack)) return;
    const int n = int(cards_.size());
    const int old = index_;
    // Wraps within 1 to n. With 5 packs, forward from 5 gives 5 % 5 + 1 = 1, and back from 1 gives
    // (1 + 5 - 2) % 5 + 1 = 5. A single pack gives itself, and nothing moves.
    const int next = step > 0 ? old % n + 1 : (old + n - 2) % n + 1;
    index_ = next;
    if (next == old) return;
    const float w = carousel::contentWidth();
    auto outgoing = card(old), incoming = card(next);
    const float outTo = step > 0 ? -0.75f * w : 0.75f * w;
    carousel::slideCard(*scene, outgoing, outTo, time_, easing_, kCurrentPack);
    carousel::placeCard(incoming, step > 0 ? 1.5f * w : -0.5f * w);
    carousel::slideCard(*scene, incoming, 0, time_, easing_, kNextPack, [this, next, outgoing, outTo] {
        // Frees both transition names, since the guard at the top of slide would otherwise refuse
        // the next one.
        scene->cancelTransition(kCurrentPack);
        scene->cancelTransition(kNextPack);
        carousel::placeCard(outgoing, outTo);  // it may still be a step short of its place
        if (Game* game = Game::instance()) game->carouselChoice() = {next, std::nullopt};
        updateArrows();
    });
}

void PackSelectionScript::updateArrows() {
    if (exists(index_ + 1)) {
        scene->showElement("right");
    } else {
        scene->hideElement("right");
    }
    if (exists(index_ - 1)) {
        scene->showElement("left");
    } else {
        scene->hideElement("left");
    }
}

void PackSelectionScript::onElementTouch(Element& element, const platform::TouchEvent& event) {
    if (event.phase != "ended") return;
    const int step = frontend::swipeStep(event.x - event.xStart);
    // A swipe wins over a tap and works on any touched element, not just on a card.
    if (step != 0) return slide(step);
    if (!Utils::truthy(element.field("isPack"))) return;
    const float cx = carousel::centreX();
    const float w = element.getBounds().value_or(platform::Rect{}).width();
    // The middle 33% of the card counts as column 2. With a centre of 500 and a width of 600 the
    // margin is 99: x below 401 gives 1, above 599 gives 3, anything between gives 2.
    const int column = event.x < cx - w * 0.165f ? 1 : event.x > cx + w * 0.165f ? 3 : 2;
    openPack(carousel::indexOf(element, index_), column);
}

PressResult PackSelectionScript::onElementPress(Element& element) {
    const std::string name = element.getName();
    if (Utils::truthy(element.field("isPack"))) return {true, std::nullopt};  // the touch decided
    if (name == "left" || name == "right") {
        slide(name == "right" ? 1 : -1);
    } else if (name == "exit") {
        frontend::askQuestion("ExitGame", [] {
            Callbacks::Game_Save(true);
            Callbacks::System_RequestExit();
        });
    } else if (name == "reset") {
        frontend::askQuestion("ResetGame", [] { Callbacks::Game_Reset(); });
    } else if (name == "settings") {
        go("options");
    } else if (name == "otherGames") {
        go("signup");
    } else if (name == "moreGames") {
        Callbacks::System_ShowOtherGames();
    } else if (name == "rateGame") {
        Callbacks::System_RequestAppRating();
    } else if (name == "twitter") {
        frontend::links::openTwitter();
    } else if (name == "facebook") {
        frontend::links::openFacebook();
    } else if (name == "web") {
        frontend::links::openNews();
    } else {
        return {};
    }
    return {true, std::nullopt};
}

// The key handlers and the slide's completion callback hold this, so they are stopped before the
// script goes; the keys even when there is no scene.
void PackSelectionScript::onDestroy() {
    screenKeys().stop();
    if (!scene) return;
    scene->cancelTransition(kCurrentPack);
    scene->cancelTransition(kNextPack);
}

}  // namespace adventure
