/*
 * Ties the bedroom's layout paths to script factories. Views with behaviour of their own get their
 * own class; the plain close-ups share one, told apart by the previous scene and the sound passed
 * to it.
 */
#include "adventure/sceneScript.h"
#include "game/sceneScripts.h"
#include "game/town1/hotel/bedroom.h"
#include "game/town1/hotel/bedroomCloseUp.h"
#include "game/town1/hotel/bedroomDoor.h"
#include "game/town1/hotel/bedroomPainting.h"
#include "game/town1/hotel/bedroomPhone.h"
#include "game/town1/hotel/bedroomSafe.h"

namespace game {

void registerHotelBedroomScripts(adventure::SceneScriptRegistry& registry) {
    const std::string base = "game/content/layouts/game/town1/hotel/bedroom";
    // The outer lambda may hold references because it is called only within this function. The
    // factory it registers is kept by the registry, so that one copies both strings.
    auto closeUp = [&registry, &base](const std::string& folder, const std::string& previous,
                                      const std::string& sound) {
        registry.add(base + folder + "/scene", [previous, sound] {
            return std::make_unique<HotelBedroomCloseUpScript>(previous, sound);
        });
    };
    registry.add(base + "/scene", [] { return std::make_unique<HotelBedroomScript>(); });
    closeUp("/books", "hotelBedroom", "");
    closeUp("/books/flower", "hotelBedroomBooks", "genericPaper");
    closeUp("/drawer", "hotelBedroom", "houseDrawerOpen");
    // The open safe names the bedroom as its previous scene, although its folder lies under the
    // painting.
    closeUp("/painting/safe/open", "hotelBedroom", "hotelSafeOpen");
    registry.add(base + "/door/scene", [] { return std::make_unique<HotelBedroomDoorScript>(); });
    registry.add(base + "/phone/scene", [] { return std::make_unique<HotelBedroomPhoneScript>(); });
    registry.add(base + "/painting/scene", [] { return std::make_unique<HotelBedroomPaintingScript>(); });
    registry.add(base + "/painting/safe/scene", [] { return std::make_unique<HotelBedroomSafeScript>(); });
}

}  // namespace game
