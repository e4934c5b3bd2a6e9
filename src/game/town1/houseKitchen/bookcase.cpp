/*
 * Opens the books of the bookcase as pages, one at a time: pressing a book shows its page and
 * pressing a page puts it away. currentBook_ holds the open book or nothing, and a photo listener
 * reads it to decide whether a picture counts. That listener lives from onActivate to
 * onPreDestroy.
 */
#include <string>

#include "adventure/adventureEvent.h"
#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/game.h"
#include "adventure/scene.h"
#include "adventure/utils.h"
#include "game/common/room.h"
#include "game/town1/houseKitchen/kitchen.h"

namespace game {

using adventure::Callbacks;

namespace {

constexpr int kHouseKitchenBooks = 8, kHouseKitchenPhotoBook = 6;

std::string houseKitchenPage(int book) { return "page" + std::to_string(book); }

}  // namespace

HouseKitchenBookcaseScript::HouseKitchenBookcaseScript() {
    Callbacks::Game_SetPreviousSceneName("houseKitchen");
}

void HouseKitchenBookcaseScript::onLoad() {
    for (int book = 1; book <= kHouseKitchenBooks; ++book) scene->hideElement(houseKitchenPage(book));
}

// Only a photograph with the flash, taken while the sixth book lies open, counts.
void HouseKitchenBookcaseScript::onActivate() {
    auto* game = adventure::Game::instance();
    if (!game) return;
    listener_ =
        adventure::listenToAdventureEvents(game->events(), [this](const adventure::AdventureEvent& e) {
            if (!e.is("photo", "taken")) return;
            // A payload without a scene fails this test, while one without flashHidden counts as
            // taken with the flash.
            if (e.payload.value("scene", json()) != "houseKitchenBookcase") return;
            if (e.payload.value("flashHidden", false)) return;
            // With no book open currentBook_ is empty, which compares unequal to 6.
            if (currentBook_ == kHouseKitchenPhotoBook) setFlag("PhotoOfKitchenBookTaken", true);
        });
}

void HouseKitchenBookcaseScript::onPreDestroy() {
    auto* game = adventure::Game::instance();
    // The callback holds this script's pointer, so it must be off the event list before the script
    // goes.
    if (game && listener_) game->events().removeListener(*listener_);
    listener_.reset();
}

adventure::PressResult HouseKitchenBookcaseScript::onElementPress(adventure::Element& element) {
    // The pages have different names, so a field marks them instead.
    if (adventure::Utils::truthy(element.field("isPage"))) {
        closeCurrentBook();
        return handled();
    }
    if (element.getName() == "book") {
        openBook(elementIndex(element));
        return handled();
    }
    return {};
}

void HouseKitchenBookcaseScript::openBook(int book) {
    // currentBook_ remembers a single page, so the old one must be hidden before the new number
    // replaces it.
    closeCurrentBook();
    if (auto page = scene->getElement(houseKitchenPage(book))) {
        page->show();
        page->toFront();
    }
    currentBook_ = book;
    Callbacks::Audio_PlaySound("genericPaper");
}

// The pages are pictures of their own: closing takes the open one away again.
void HouseKitchenBookcaseScript::closeCurrentBook() {
    // openBook calls this with nothing open too; returning early avoids a second paper sound.
    if (!currentBook_) return;
    scene->hideElement(houseKitchenPage(*currentBook_));
    Callbacks::Audio_PlaySound("genericPaper");
    currentBook_.reset();
}

}  // namespace game
