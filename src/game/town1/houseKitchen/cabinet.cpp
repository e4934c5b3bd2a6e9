/*
 * Runs a lock of sliding cards: a press moves a card one place, and the cabinet opens once the
 * places match requiredSequence_. Places and directions are kept in cards_ and copied to flags,
 * from which onLoad sets the cards up again. Card numbers start at 1 in the flags and in
 * slideCard, but at 0 in cards_. One card may be hidden until the slider item brings it in.
 */
#include <string>

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/game.h"
#include "adventure/heldItem.h"
#include "adventure/scene.h"
#include "game/common/room.h"
#include "game/town1/houseKitchen/kitchen.h"

namespace game {

using adventure::Callbacks;

namespace {

constexpr int kHouseCabinetMissingCard = 5;
constexpr double kHouseCabinetOpensMs = 500;

// Card 2 with "CurrentImage" gives "KitchenCabinetLock_2_CurrentImage". Loading and pressing both
// build their keys here, so the two stay in step.
std::string houseCabinetFlag(size_t card, const char* part) {
    return "KitchenCabinetLock_" + std::to_string(card) + "_" + part;
}

}  // namespace

HouseKitchenCabinetScript::HouseKitchenCabinetScript() {
    Callbacks::Game_SetPreviousSceneName("houseKitchen");
}

void HouseKitchenCabinetScript::onLoad() {
    // Without this a second load would append the cards again, and checkSequence would reject the
    // list for its size.
    cards_.clear();
    for (const auto& element : scene->getElements("card")) cards_.push_back({element});
    // The positions are offsets from the content centre, as the layout's are.
    if (auto* game = adventure::Game::instance()) centreY_ = game->runtime().content().centerY();
    for (size_t i = 0; i < cards_.size(); ++i) {
        Card& card = cards_[i];
        // A card without usable flags starts at place 3, the middle, and heads up.
        const json position = defaultFlag(houseCabinetFlag(i + 1, "CurrentImage"), 3);
        const json direction = defaultFlag(houseCabinetFlag(i + 1, "CurrentDirection"), 1);
        card.currentImage = position.is_number() ? position.get<int>() : 3;
        card.currentDirection = direction.is_number() ? direction.get<int>() : 1;
        slideCard(static_cast<int>(i + 1), card.currentImage);
    }
    // The missing card keeps its place while it is away, so the lock cannot open without it.
    if (cards_.size() >= kHouseCabinetMissingCard && !isSet("KitchenCabinetCardReplaced"))
        cards_[kHouseCabinetMissingCard - 1].element->hide();
}

adventure::PressResult HouseKitchenCabinetScript::onElementPress(adventure::Element& element) {
    if (element.getName() != "card") return {};
    // This also blocks presses in the half second before the scene changes, so a solved lock
    // cannot be disturbed.
    if (isSet("HouseKitchenCabinetOpened")) return handled();
    for (size_t i = 0; i < cards_.size(); ++i) {
        Card& card = cards_[i];
        // The cards share one name, so the pressed one is found by its address.
        if (card.element.get() != &element) continue;
        // A card walks up to the top and back down to the bottom, one place per press.
        card.currentImage += card.currentDirection;
        // At either end the card turns round without resting a press: starting at 3 and heading
        // up, it goes 4, 5, 4, 3, 2, 1, 2.
        if (card.currentImage > 5) card.currentImage = 4, card.currentDirection = -1;
        if (card.currentImage < 1) card.currentImage = 2, card.currentDirection = 1;
        const int number = elementIndex(element) > 0 ? elementIndex(element) : static_cast<int>(i + 1);
        setFlag(houseCabinetFlag(static_cast<size_t>(number), "CurrentImage"), card.currentImage);
        setFlag(houseCabinetFlag(static_cast<size_t>(number), "CurrentDirection"), card.currentDirection);
        slideCard(static_cast<int>(i + 1), card.currentImage);
        Callbacks::Audio_PlaySound("houseCabinetSlide");
        checkSequence();
        break;
    }
    return handled();
}

std::optional<adventure::ItemUseAnswer> HouseKitchenCabinetScript::onItemUse(
    adventure::Element&, const adventure::HeldItem& item) {
    if (item.id == "slider") {
        setFlag("KitchenCabinetCardReplaced", true);
        // The card appears at the place onLoad gave it, since slideCard moved it while it was
        // hidden.
        if (cards_.size() >= kHouseCabinetMissingCard) cards_[kHouseCabinetMissingCard - 1].element->show();
        Callbacks::Inventory_RemoveItem("slider");
        return adventure::ItemUseAnswer::used();
    }
    return adventure::ItemUseAnswer::nothing();
}

// Takes a card number and a place, both from 1, and ignores either when out of range. With the
// centre at y 160, place 2 gives 160 + 53 = 213 and place 4 gives 160 - 63 = 97, which is higher
// up.
void HouseKitchenCabinetScript::slideCard(int card, int position) {
    if (card < 1 || static_cast<size_t>(card) > cards_.size()) return;
    if (position < 1 || static_cast<size_t>(position) > cardPositions_.size()) return;
    if (auto visual = cards_[static_cast<size_t>(card - 1)].element->getVisual())
        visual->setY(centreY_.value_or(0) + cardPositions_[static_cast<size_t>(position - 1)]);
}

void HouseKitchenCabinetScript::checkSequence() {
    // Cards 1 to 5 must stand at places 1, 4, 2, 3 and 5. A fifth card still at its starting place
    // 3 is enough to fail.
    if (cards_.size() != requiredSequence_.size()) return;
    for (size_t i = 0; i < cards_.size(); ++i)
        if (cards_[i].currentImage != requiredSequence_[i]) return;
    onCorrectSequence();
}

void HouseKitchenCabinetScript::onCorrectSequence() {
    // Set before the delay, so the kitchen leads to the open cabinet even if the player leaves
    // before the timer fires.
    setFlag("HouseKitchenCabinetOpened", true);
    Callbacks::Game_SetPreviousSceneName("houseKitchenCabinetOpen");
    Callbacks::Scene_NewTimer(kHouseCabinetOpensMs,
                              [] { Callbacks::Game_ChangeScene("houseKitchenCabinetOpen"); });
}

}  // namespace game
