/*
 * Keeps a mortar that holds one thing at most, flowers or flour. Two flags store the name of what
 * is inside, or null, and that name serves as both inventory item and scene element, so onLoad can
 * show the contents straight from the flags. Using flowers fills the mortar, using the pestle
 * turns them into flour of the same colour, and pressing the mortar returns the contents to the
 * inventory.
 */
#include <string>

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/heldItem.h"
#include "adventure/scene.h"
#include "game/common/room.h"
#include "game/town1/houseKitchen/kitchen.h"

namespace game {

using adventure::Callbacks;

namespace {

constexpr double kHouseMortarLineMs = 3000;

// The text must be longer than the ending, so a bare "Flowers" with no colour before it fails.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The colour word of a flower or flour item ("blueFlowers" -> "blue"), or "" for anything else.
std::string houseMortarColour(const std::string& item, const std::string& kind) {
    // The whole id is compared: "blueFlowers" asked for with the kind "Flour" gives "". A colour
    // missing from this list can be neither placed nor ground.
    static const char* const kColours[] = {"blue", "pink", "orange", "purple"};
    for (const char* colour : kColours)
        if (item == std::string(colour) + kind) return colour;
    return "";
}

// An unset or cleared flag is not a string and reads as "", which the callers take as nothing
// inside.
std::string houseMortarHolds(const char* flag) {
    const json value = getFlag(flag);
    return value.is_string() ? value.get<std::string>() : "";
}

}  // namespace

HouseKitchenMortarScript::HouseKitchenMortarScript() {
    Callbacks::Game_SetPreviousSceneName("houseKitchenCabinetOpen");
}

void HouseKitchenMortarScript::onLoad() {
    for (const char* name : {"blueFlowers", "pinkFlowers", "orangeFlowers", "purpleFlowers", "blueFlour",
                             "pinkFlour", "orangeFlour", "purpleFlour"})
        scene->hideElement(name);
    if (const std::string flowers = houseMortarHolds("FlowersPlacedInMortar"); !flowers.empty())
        scene->showElement(flowers);
    if (const std::string flour = houseMortarHolds("GroundFlourInMortar"); !flour.empty())
        scene->showElement(flour);
}

adventure::PressResult HouseKitchenMortarScript::onElementPress(adventure::Element& element) {
    if (element.getName() != "mortar") return {};
    // Flowers and flour are not held together, so one press empties the mortar. Pressing an empty
    // one still counts as handled.
    if (const std::string flowers = houseMortarHolds("FlowersPlacedInMortar"); !flowers.empty()) {
        scene->hideElement(flowers);
        Callbacks::Inventory_AddItem(flowers);
        setFlag("FlowersPlacedInMortar", nullptr);
    } else if (const std::string flour = houseMortarHolds("GroundFlourInMortar"); !flour.empty()) {
        scene->hideElement(flour);
        Callbacks::Inventory_AddItem(flour);
        setFlag("GroundFlourInMortar", nullptr);
    }
    return handled();
}

std::optional<adventure::ItemUseAnswer> HouseKitchenMortarScript::onItemUse(adventure::Element& element,
                                                                            const adventure::HeldItem& item) {
    const std::string flowers = houseMortarHolds("FlowersPlacedInMortar");
    const std::string flour = houseMortarHolds("GroundFlourInMortar");
    if (const std::string colour = houseMortarColour(item.id, "Flowers"); !colour.empty()) {
        if (colour == "blue") setFlag("CorrectFlowersPlacedInMortar", true);
        // The refusal returns before the item is removed, so the player keeps the flowers.
        if (!flowers.empty() || !flour.empty()) {
            say(!flowers.empty() ? "Speech_Player_MortarHasFlowersAlready"
                                 : "Speech_Player_MortarHasFlourAlready",
                kHouseMortarLineMs);
            return adventure::ItemUseAnswer::nothing();
        }
        scene->showElement(item.id);
        setFlag("FlowersPlacedInMortar", item.id);
        // Another colour placed later turns this back to false.
        setFlag("CorrectFlowersPlacedInMortar", colour == "blue");
        Callbacks::Inventory_RemoveItem(item.id);
        return adventure::ItemUseAnswer::used();
    }
    // Flour cannot go back into the mortar, even an empty one, which gives no line.
    if (!houseMortarColour(item.id, "Flour").empty()) {
        if (!flowers.empty())
            say("Speech_Player_MortarHasFlowersAlreadySoNoFlour", kHouseMortarLineMs);
        else if (!flour.empty())
            say("Speech_Player_MortarHasFlourAlreadySoNoFlour", kHouseMortarLineMs);
        return adventure::ItemUseAnswer::nothing();
    }
    // Flour already ground and an empty mortar both fail the last test, so the pestle does nothing
    // to them.
    if (item.id == "pestle" && element.getName() == "mortar" && endsWith(flowers, "Flowers")) {
        const std::string colour = houseMortarColour(flowers, "Flowers");
        // A name with the right ending but an unlisted colour stops here, before the picture or
        // the flags change.
        if (colour.empty()) return adventure::ItemUseAnswer::nothing();
        scene->hideElement(flowers);
        scene->showElement(colour + "Flour");
        // "blueFlowers" becomes "blueFlour". Both flags change together, or the mortar would hold
        // two things at once.
        setFlag("GroundFlourInMortar", colour + "Flour");
        setFlag("FlowersPlacedInMortar", nullptr);
        // This flag follows the latest grinding, while CorrectFlowersGround stays true when
        // another colour is ground later.
        setFlag("CorrectFlowersGroundInMortar", colour == "blue");
        if (colour == "blue") setFlag("CorrectFlowersGround", true);
        Callbacks::Audio_PlaySound("houseFlowerGrind");
        return adventure::ItemUseAnswer::used();
    }
    return adventure::ItemUseAnswer::nothing();
}

}  // namespace game
