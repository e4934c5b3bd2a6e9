/*
 * Runs a ring of branch cards for the chosen pack, with the current card in the centre and a
 * neighbour on either side. Arrows, swipes and keys go through slide, which moves index_ and
 * animates up to three cards; a tap or the card's key target goes through play, which selects the
 * branch and starts the game. Only select writes the choice back to the game and sets the branch,
 * so sliding alone changes neither. Branch numbers count from 1 and wrap at both ends.
 */
#include "adventure/scenes/frontend/branchSelection/scene.h"

#include <algorithm>

#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/scene.h"
#include "adventure/utils.h"

namespace adventure {

using nlohmann::json;
namespace carousel = frontend::carousel;

namespace {
// One tag for each moving card, so that each slide can be cancelled alone. A live kCurrent
// transition also marks a slide in progress.
constexpr const char* kCurrent = "currentBranch";
constexpr const char* kNext = "nextBranch";
constexpr const char* kPush = "pushBranch";
}  // namespace

// Adding n before the second remainder keeps it from going negative, since % keeps the sign in
// C++. With three cards, 0 gives 3 and 4 gives 1; with no cards the number comes back unchanged.
int BranchSelectionScript::wrapped(int branch) const {
    const int n = int(cards_.size());
    return n == 0 ? branch : ((branch - 1) % n + n) % n + 1;
}

ElementPtr BranchSelectionScript::card(int branch) const {
    return cards_.empty() ? nullptr : cards_[size_t(wrapped(branch) - 1)];
}

void BranchSelectionScript::onActivate() {
    Callbacks::Game_IsInFrontEnd(true);
    Screen::onActivate();
    Game* game = Game::instance();
    if (!scene || !game) return;
    const float w = carousel::contentWidth();
    pack_ = game->carouselChoice().pack;
    index_ = game->carouselChoice().branch.value_or(2);
    const json packs = scene->getData("packs");
    // A pack number outside the list gives a null record here, not an access past the end.
    const json& pack =
        packs.is_array() && pack_ >= 1 && size_t(pack_) <= packs.size() ? packs[size_t(pack_ - 1)] : json();
    cards_ = carousel::cards(*scene, "isBranch");
    const std::string p = std::to_string(pack_);
    for (int k = 1; k <= int(cards_.size()); ++k) {
        const std::string n = "branch" + std::to_string(k),
                          key = "Packs_" + p + "_Branch_" + std::to_string(k);
        carousel::setTitle(*scene, n + "-title", key + "_Title");
        carousel::setTitle(*scene, n + "-subtitle", key + "_Subtitle");
        carousel::fillPreview(*scene, n + "-preview",
                              Callbacks::Game_GetLayoutsDirectory() +
                                  "frontEnd/branchSelection/previews/pack" + p + "/" + std::to_string(k) +
                                  ".jpg");
        carousel::fillColour(*scene, n + "-colour", Utils::member(pack, "colour"));
        // Lines the cards up to the right of the centre first; the current card and its two
        // neighbours get their real places below.
        carousel::placeCard(card(k), w * float(k));
    }
    if (!cards_.empty()) {
        // The remembered branch may exceed this pack's cards: 5 with four cards becomes 4.
        // Clamping comes before the neighbours are worked out from index_.
        index_ = std::clamp(index_, 1, int(cards_.size()));
        card(index_)->toFront();
        carousel::placeCard(card(index_), 0);
        carousel::placeCard(card(index_ - 1), -0.75f * w);
        carousel::placeCard(card(index_ + 1), 0.75f * w);
        select(index_);
    }
    time_ = carousel::slideTime(*scene, "branchSlideTime");
    easing_ = carousel::slideEasing(*scene, "branchSlideEasing");
    // Raised after the cards, since bringing a card to the front would otherwise leave it over the
    // arrows.
    scene->moveElementsToFront("left");
    scene->moveElementsToFront("right");
    frontend::ScreenKeys::Options keys;
    // Built afresh on each call, so the card target follows index_ after a slide.
    keys.targets = [this] {
        std::vector<frontend::KeyTarget> targets;
        if (auto current = card(index_)) {
            targets.push_back(frontend::elementTarget(
                "card", current, [this] { play(index_); }, scene->getVisual()));
        }
        for (auto& target : frontend::sceneTargets(*scene, {"left", "right", "previous", "hints", "reset"}))
            targets.push_back(std::move(target));
        return targets;
    };
    keys.onArrow = [this](int step) { slide(step); };
    screenKeys().start(*scene, std::move(keys));
}

void BranchSelectionScript::play(int branch) {
    // A second tap or key press must not start the game twice. The branch is selected before the
    // first game scene is shown.
    if (starting_) return;
    select(branch);
    starting_ = true;
    Callbacks::Game_ShowFirstGameScene();
}

void BranchSelectionScript::select(int branch) {
    Game* game = Game::instance();
    if (!game || !scene) return;
    // The choice is stored before the pack data is checked, so it is remembered even when no
    // branch name is found; in that case the branch set earlier stays in force.
    game->carouselChoice() = {pack_, branch};
    const json packs = scene->getData("packs");
    const json& pack =
        packs.is_array() && pack_ >= 1 && size_t(pack_) <= packs.size() ? packs[size_t(pack_ - 1)] : json();
    const json& branches = Utils::member(pack, "branches");
    if (branches.is_array() && branch >= 1 && size_t(branch) <= branches.size() &&
        branches[size_t(branch - 1)].is_string()) {
        Callbacks::Branch_Set(branches[size_t(branch - 1)]);
    } else {
        platform::debugLog("branchSelection: pack " + std::to_string(pack_) + " names no branch " +
                           std::to_string(branch));
    }
}

void BranchSelectionScript::slide(int step) {
    // Refuses a new slide while the outgoing card is still moving, because the positions below
    // assume that the cards are at rest.
    if (!scene || cards_.empty() || scene->getTransition(kCurrent)) return;
    const int old = index_;
    const int next = wrapped(old + step);
    const int far = wrapped(next + step);
    index_ = next;
    if (next == old) return;
    const float w = carousel::contentWidth();
    auto outgoing = card(old), incoming = card(next);
    const float outTo = step > 0 ? -0.75f * w : 0.75f * w;
    // The card beyond comes round from the far side to become the new neighbour; with two cards
    // it is the outgoing one, which already has its slide.
    ElementPtr pushed = far != old && far != next ? card(far) : nullptr;
    // The pushed card jumps three widths and slides half of that back. With three cards, the
    // second current and a step of 1, the first card goes from -0.75w to 2.25w and slides to
    // 0.75w, the right neighbour's place.
    const float jump = step > 0 ? 3 * w : -3 * w;
    const float pushFrom = carousel::cardX(pushed) + jump, pushTo = pushFrom - jump / 2;
    carousel::slideCard(*scene, outgoing, outTo, time_, easing_, kCurrent);
    carousel::placeCard(incoming, step > 0 ? 1.5f * w : -0.5f * w);
    // Cancelling kCurrent in the end callback also lets the next slide through the check at the
    // top.
    carousel::slideCard(*scene, incoming, 0, time_, easing_, kNext, [this, outgoing, outTo, pushed, pushTo] {
        for (const char* tag : {kCurrent, kNext, kPush}) scene->cancelTransition(tag);
        // The other slides may still be a step short when the incoming card's ends first: every
        // card comes to rest where its slide was going.
        carousel::placeCard(outgoing, outTo);
        if (pushed) carousel::placeCard(pushed, pushTo);
    });
    // The outgoing card is raised last, so it passes over the incoming one; the arrows are then
    // raised above both.
    incoming->toFront();
    outgoing->toFront();
    if (pushed) {
        carousel::placeCard(pushed, pushFrom);
        carousel::slideCard(*scene, pushed, pushTo, time_, easing_, kPush);
    }
    scene->moveElementsToFront("left");
    scene->moveElementsToFront("right");
}

void BranchSelectionScript::onElementTouch(Element& element, const platform::TouchEvent& event) {
    if (event.phase != "ended") return;
    const int step = frontend::swipeStep(event.x - event.xStart);
    // The swipe test comes before the card test, so a swipe that starts on another touchable
    // element slides the ring too.
    if (step != 0) return slide(step);
    if (!Utils::truthy(element.field("isBranch"))) return;
    play(carousel::indexOf(element, index_));
}

PressResult BranchSelectionScript::onElementPress(Element& element) {
    const std::string name = element.getName();
    if (Utils::truthy(element.field("isBranch"))) return {true, std::nullopt};  // the touch decided
    if (name == "left" || name == "right") {
        slide(name == "right" ? 1 : -1);
    } else if (name == "previous") {
        go("packSelection");
    } else if (name == "hints") {
        // Selected first, since sliding leaves the branch unset and the hints screen opens without
        // going through play.
        select(index_);
        go("hints");
    } else if (name == "reset") {
        frontend::askQuestion("ResetBranch", [] { Callbacks::Branch_Reset(); });
    } else {
        return {};
    }
    return {true, std::nullopt};
}

void BranchSelectionScript::onDestroy() {
    // The key handlers capture this script and read the scene, so they are stopped first;
    // cancelling the slides likewise drops the end callback that holds this.
    screenKeys().stop();
    if (!scene) return;
    for (const char* tag : {kCurrent, kNext, kPush}) scene->cancelTransition(tag);
}

}  // namespace adventure
