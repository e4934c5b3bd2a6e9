/*
 * Runs the poker table puzzle, whose state lives in flags: one spot number for each chip and a yes
 * or no for each card. onLoad reads them back, filling in what is absent, and places the pieces.
 * Presses swap chips or flip cards, write the flags and then call checkCurrentSequence, which
 * compares everything with the solution. Once the chips and cards are right and the green chip is
 * back, onCorrectSequence locks the table and fades the carrot in.
 */
#include "game/town1/saloon/pokerTable.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/game.h"
#include "adventure/heldItem.h"
#include "adventure/scene.h"
#include "game/common/room.h"
#include "game/town1/saloon/pokerRoom.h"
#include "platform/app/runtime.h"
#include "platform/display/image.h"

namespace game {

using adventure::Callbacks;

namespace {

constexpr const char* kTableComplete = "SaloonPokerTableComplete";
constexpr const char* kChipReplaced = "SaloonPokerChipReplaced";

std::string pokerChipColour(const adventure::Element& chip) {
    const json& colour = chip.field("colour");
    return colour.is_string() ? colour.get<std::string>() : std::string();
}

// Without a game instance the centre falls back to 240, so spot 1, with its dx of -10, would lie
// at x 230.
float pokerContentCentreX() {
    auto* g = adventure::Game::instance();
    return g ? g->runtime().display().content().centerX() : 240.f;
}

}  // namespace

// This list is both the layout and the solution: spot n is entry n - 1, and its colour is the chip
// that belongs there, so spot 3 wants green. The card list works the same way, with yes for a card
// lying back up: cards 1 and 3 show their backs, the other four their faces.
SaloonPokerTableScript::SaloonPokerTableScript()
    : chipPositions_{{-10, 130, "blue"},
                     {40, 130, "yellow"},
                     {60, 170, "green"},
                     {15, 195, "red"},
                     {-30, 170, "purple"}},
      requiredCardSequence_{"yes", "no", "yes", "no", "no", "no"} {
    Callbacks::Game_SetPreviousSceneName("saloonPokerRoom");
}

std::string SaloonPokerTableScript::chipFlag(const adventure::Element& chip) {
    return "SaloonPokerTable_Chip" + pokerChipColour(chip);
}

// The number is the element's index, counted from 1, so card 2 is kept under
// SaloonPokerTable_Card2_Flipped.
std::string SaloonPokerTableScript::cardFlag(int index) {
    return "SaloonPokerTable_Card" + std::to_string(index) + "_Flipped";
}

void SaloonPokerTableScript::onLoad() {
    showSaloonPokerCarrot(*scene);

    // These containers hold bare pointers to the scene's elements and own none of them.
    for (auto& chip : scene->getElements("chip")) chips_.push_back(chip.get());
    for (auto& card : scene->getElements("card")) cards_[elementIndex(*card)] = card.get();
    for (auto& back : scene->getElements("cardBack")) cardBacks_[elementIndex(*back)] = back.get();

    for (auto* chip : chips_) {
        // The missing green chip is only hidden: it still gets a spot below, so the other chips
        // are arranged around it.
        if (pokerChipColour(*chip) == "green" && !isSet(kChipReplaced)) chip->hide();
        json stored = getFlag(chipFlag(*chip));
        int spot = stored.is_number_integer() ? stored.get<int>() : elementIndex(*chip);
        // A spot outside the table (a damaged slot) falls back to the chip's own.
        if (spot < 1 || spot > static_cast<int>(chipPositions_.size())) spot = elementIndex(*chip);
        // Written back so that a first visit, or a repaired spot, leaves a valid number in the
        // flag.
        setFlag(chipFlag(*chip), spot);
        placeChip(*chip, spot);
    }

    for (auto& [index, card] : cards_) card->hide();
    for (auto& [index, back] : cardBacks_) back->hide();
    for (size_t i = 1; i <= requiredCardSequence_.size(); ++i) {
        const int index = static_cast<int>(i);
        // Draws from 51 to 100 give yes and 1 to 50 give no, so each side has half of the range.
        json side = keptRandom(cardFlag(index), [] { return json(randomInt(1, 100) > 50 ? "yes" : "no"); });
        showCard(index, side == "yes");
    }
}

void SaloonPokerTableScript::placeChip(adventure::Element& chip, int spot) {
    // Recorded even when out of range, in which case the chip is not moved; checkCurrentSequence
    // therefore tests the range again.
    chipSpots_[&chip] = spot;
    if (spot < 1 || spot > static_cast<int>(chipPositions_.size())) return;
    const Spot& at = chipPositions_[static_cast<size_t>(spot - 1)];
    chip.setPosition(pokerContentCentreX() + at.dx, at.y);
}

void SaloonPokerTableScript::tintChip(adventure::Element& chip, platform::Color colour) {
    // A visual that is not an image gives null in the cast and is left untinted.
    if (auto* image = dynamic_cast<platform::ImageObject*>(chip.getVisual().get())) image->setTint(colour);
}

void SaloonPokerTableScript::showCard(int index, bool flipped) {
    auto card = cards_.find(index);
    auto back = cardBacks_.find(index);
    // Face and back are two elements, and exactly one of a pair is to be visible. An index lacking
    // either is passed over.
    if (card != cards_.end()) flipped ? card->second->hide() : card->second->show();
    if (back != cardBacks_.end()) flipped ? back->second->show() : back->second->hide();
}

adventure::PressResult SaloonPokerTableScript::onElementPress(adventure::Element& element) {
    const std::string name = element.getName();
    if (name != "chip" && name != "card" && name != "cardBack") return {};
    // On a solved table the pieces still take the press but nothing moves, so the solution cannot
    // be undone.
    if (isSet(kTableComplete)) return handled();

    if (name == "chip") {
        // The first press only picks a chip up and greys it. The second swaps the two, or puts the
        // chip down again if it is the same one.
        if (!selectedChip_) {
            selectedChip_ = &element;
            tintChip(element, platform::Color::rgb(0.5f, 0.5f, 0.5f));
            Callbacks::Audio_PlaySound("saloonPokerChipSelect");
            return handled();
        }
        // A local copy is needed because checkCurrentSequence may solve the table and clear
        // selectedChip_ before the tint is reset below.
        adventure::Element* selected = selectedChip_;
        if (selected != &element) {
            swapChips(*selected, element);
            checkCurrentSequence();
        }
        tintChip(*selected, platform::Color::rgb(1, 1, 1));
        selectedChip_ = nullptr;
        return handled();
    }
    flipCard(element);
    return handled();
}

void SaloonPokerTableScript::swapChips(adventure::Element& a, adventure::Element& b) {
    // Both spots are read before either chip moves, since placeChip overwrites chipSpots_. With a
    // on 2 and b on 5, a goes to 5 and b to 2.
    const int spotA = chipSpots_[&a], spotB = chipSpots_[&b];
    placeChip(a, spotB);
    placeChip(b, spotA);
    setFlag(chipFlag(a), spotB);
    setFlag(chipFlag(b), spotA);
    Callbacks::Audio_PlaySound("saloonPokerChipSelect");
}

void SaloonPokerTableScript::flipCard(adventure::Element& card) {
    const int index = elementIndex(card);
    const bool flipped = card.getName() == "card";  // a face turns over; a back turns up
    setFlag(cardFlag(index), flipped ? "yes" : "no");
    showCard(index, flipped);
    // Must follow setFlag: the check reads the cards from their flags, not from what is visible.
    checkCurrentSequence();
    Callbacks::Audio_PlaySound("saloonPokerCardFlip");
}

std::optional<adventure::ItemUseAnswer> SaloonPokerTableScript::onItemUse(adventure::Element&,
                                                                          const adventure::HeldItem& item) {
    if (item.id != "pokerChip") return adventure::ItemUseAnswer::nothing();
    Callbacks::Inventory_RemoveItem("pokerChip");
    setFlag(kChipReplaced, true);
    for (auto* chip : chips_)
        if (pokerChipColour(*chip) == "green") chip->show();
    // The hidden chip may already stand on the right spot, so bringing it back can be the last
    // step of the solution.
    checkCurrentSequence();
    return adventure::ItemUseAnswer::used();
}

void SaloonPokerTableScript::checkCurrentSequence() {
    bool chipsRight = true;
    for (auto* chip : chips_) {
        const int spot = chipSpots_[chip];
        // The range test comes first, as it guards the index into chipPositions_.
        if (spot < 1 || spot > static_cast<int>(chipPositions_.size()) ||
            chipPositions_[static_cast<size_t>(spot - 1)].colour != pokerChipColour(*chip))
            chipsRight = false;
    }
    setFlag("SaloonPokerTableChipsCorrect", chipsRight);

    bool cardsRight = true;
    for (size_t i = 1; i <= requiredCardSequence_.size(); ++i)
        if (getFlag(cardFlag(static_cast<int>(i))) != requiredCardSequence_[i - 1]) cardsRight = false;
    setFlag("SaloonPokerTableCardsCorrect", cardsRight);

    // The hidden green chip counts in chipsRight, so without the last condition the table could be
    // solved before it is brought back.
    if (chipsRight && cardsRight && isSet(kChipReplaced)) onCorrectSequence();
}

void SaloonPokerTableScript::onCorrectSequence() {
    // The carrot's visibility at later loads follows from this flag, so leaving during the fade
    // does not lose it.
    setFlag(kTableComplete, true);
    // The table no longer reacts, so a chip picked up before would stay grey for good.
    if (selectedChip_) tintChip(*selectedChip_, platform::Color::rgb(1, 1, 1));
    selectedChip_ = nullptr;
    if (auto carrot = scene->getElement("goldenCarrot")) {
        carrot->show();
        // Made transparent before the fade, which then raises it to full over 2000 ms.
        if (carrot->getVisual()) carrot->getVisual()->setAlpha(0);
        scene->fadeElement("goldenCarrot", 1, 2000.0);
    }
    Callbacks::Audio_PlaySound("shopTradeShow");
}

}  // namespace game
