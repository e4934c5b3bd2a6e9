/*
 * Keeps each tile's rotation in a numbered flag, so the flags, not the visuals, are what the
 * puzzle is judged by. Loading gets a random quarter turn per tile through keptRandom and shows
 * it. A press turns one tile, stores and shows the new angle, and then checks them all; when all
 * are at 0 the box is marked open and a short timer leads to the open view.
 */
#include "game/town1/hotel/tablePuzzle.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/scene.h"
#include "game/common/room.h"

namespace game {

using adventure::Callbacks;

namespace {

constexpr double kHotelBoxOpenAfterMs = 500;

// Flags count from 1 and the cell list from 0, so cells[0] belongs to HotelPuzzleCell1Rotation.
// The list must keep its order for tiles and flags to match.
std::string hotelTileFlag(size_t k) { return "HotelPuzzleCell" + std::to_string(k) + "Rotation"; }

int hotelTileRotation(size_t k) {
    const json value = getFlag(hotelTileFlag(k));
    return value.is_number() ? value.get<int>() : 0;
}

void showHotelTileRotation(adventure::Element& cell, int rotation) {
    if (cell.getVisual()) cell.getVisual()->setRotation(static_cast<float>(rotation));
}

}  // namespace

HotelTablePuzzleScript::HotelTablePuzzleScript() { Callbacks::Game_SetPreviousSceneName("hotel"); }

void HotelTablePuzzleScript::onLoad() {
    const auto cells = scene->getElements("cell");
    for (size_t i = 0; i < cells.size(); ++i) {
        const json rotation = keptRandom(hotelTileFlag(i + 1), [this] {
            return json(
                rotations_[static_cast<size_t>(randomInt(0, static_cast<int>(rotations_.size()) - 1))]);
        });
        showHotelTileRotation(*cells[i], rotation.is_number() ? rotation.get<int>() : 0);
    }
}

bool HotelTablePuzzleScript::allUpright() const {
    const size_t count = scene->getElements("cell").size();
    for (size_t k = 1; k <= count; ++k)
        if (hotelTileRotation(k) != 0) return false;
    return true;
}

adventure::PressResult HotelTablePuzzleScript::onElementPress(adventure::Element& element) {
    if (element.getName() != "cell") return {};
    // Swallows presses during the half second before the scene changes, so no tile leaves its
    // upright position and no second timer starts.
    if (isSet("HotelBoxOpened")) return handled();
    const auto cells = scene->getElements("cell");
    for (size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].get() != &element) continue;
        // The remainder brings a full turn back to 0, the value allUpright looks for: 270 + 90 =
        // 360 becomes 0.
        const int rotation = (hotelTileRotation(i + 1) + 90) % 360;
        setFlag(hotelTileFlag(i + 1), rotation);
        showHotelTileRotation(element, rotation);
        break;
    }
    if (allUpright()) {
        setFlag("HotelBoxOpened", true);
        Callbacks::Scene_NewTimer(kHotelBoxOpenAfterMs,
                                  [] { Callbacks::Game_ChangeScene("hotelTablePuzzleOpen"); });
    }
    Callbacks::Audio_PlaySound("shopBoxTap");
    return handled();
}

}  // namespace game
