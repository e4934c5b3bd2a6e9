/*
 * Shows one advert as an overlay, driven by two callbacks from the adverts manager: the first
 * stores the advert's record, the second brings its picture, which is scaled, faded in and made to
 * answer taps a second later. A null record or picture closes the popup. Callbacks that may run
 * late hold a weak pointer to alive_ and give up once onDestroy has reset it.
 */
#include "adventure/scenes/frontend/advertPopup/scene.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/game.h"
#include "adventure/managers/adverts/core.h"
#include "adventure/scene.h"
#include "adventure/utils.h"

namespace adventure {

using nlohmann::json;

namespace {

Adverts* adverts() { return Game::runningManager<Adverts>("adverts"); }

bool webLink(const std::string& url) { return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0; }

// The tag is cancelled first, so a repeated fade replaces the running one instead of competing
// with it.
void fadeTo(const platform::ObjectPtr& object, const char* tag) {
    platform::TransitionParams p;
    p.values["alpha"] = 1;
    p.time = 500;
    Callbacks::Scene_CancelTransition(tag);
    Callbacks::Scene_NewTransition(object, std::move(p), "to", tag);
}

}  // namespace

// Stricter than the alive_ test: the script object can still exist when its scene is destroyed or
// its overlay is no longer loaded.
bool AdvertPopupScript::open() const {
    return scene && !scene->isDestroyed() && Callbacks::Game_IsOverlaySceneLoaded(key());
}

void AdvertPopupScript::onActivate() {
    Screen::onActivate();
    auto* manager = adverts();
    if (!manager) return;
    std::weak_ptr<int> alive = alive_;
    manager->show(
        [this, alive](const json& entry) {
            if (alive.expired()) return;
            entry_ = entry;
            if (entry.is_null()) closeSelf();
        },
        [this, alive](const std::shared_ptr<platform::ImageObject>& picture) {
            if (alive.expired()) return;
            if (!picture) return closeSelf();  // the advert stays seen: it is not offered again
            if (open()) place(picture);
        });
}

void AdvertPopupScript::place(const std::shared_ptr<platform::ImageObject>& picture) {
    Game* game = Game::instance();
    auto group = scene->getVisual();
    if (!game || !group) return;
    const auto& content = game->runtime().content();
    picture_ = picture;
    platform::ObjectPtr object = picture;
    Utils::scaleImageToFit(object, content, content.contentWidth() * 0.75, content.contentHeight() * 0.75);
    group->insert(object);
    picture->setAlpha(0);
    fadeTo(object, "advert-image");
    platform::Rect box = object->contentBounds();
    // The close button sits on the picture's top right corner, moved inwards by a quarter of its
    // own size: with the corner at x 300 and a button 40 wide, x is 290. This needs the bounds
    // taken after scaling.
    if (auto close = scene->getElement("close"); close && close->getVisual()) {
        platform::Rect b = close->getBounds().value_or(platform::Rect{});
        close->setPosition(float(box.xMax - b.width() / 4), float(box.yMin + b.height() / 4));
        fadeTo(close->getVisual(), "advert-close");
        close->toFront();
    }
    if (auto back = scene->getElement("back"); back && back->getVisual())
        fadeTo(back->getVisual(), "advert-back");
    std::weak_ptr<int> alive = alive_;
    picture->addTapListener([this, alive](const platform::TouchEvent&) {
        if (alive.expired() || !answersTaps_) return false;
        tapped();
        return true;
    });
    // The timer belongs to the screen below, which outlives the popup: it checks that the popup is
    // still there.
    Callbacks::Scene_NewTimer(1000, [this, alive] {
        if (!alive.expired() && open()) answersTaps_ = true;
    });
}

void AdvertPopupScript::tapped() const {
    const json& ids = Utils::member(entry_, "appIDs");
    bool phone = Utils::truthy(Callbacks::System_IsIOS()) || Utils::truthy(Callbacks::System_IsAndroid());
    // The store is used only on a phone and only when appIDs is an object; otherwise the web link
    // is tried, and a link that is not http or https does nothing.
    if (ids.is_object() && phone) {
        Callbacks::System_RequestAppStore(ids);
        return;
    }
    const json& link = Utils::member(entry_, "link");
    if (link.is_string() && webLink(link.get<std::string>()))
        Callbacks::System_OpenUrl(link.get<std::string>());
}

PressResult AdvertPopupScript::onElementPress(Element& element) {
    if (element.getName() != "close") return {};
    closeSelf();
    return {true, std::nullopt};
}

bool AdvertPopupScript::onBackButtonPress() {
    closeSelf();
    return true;
}

void AdvertPopupScript::onDestroy() {
    Screen::onDestroy();
    // Reset before the manager is closed, so a callback arriving from here on returns before it
    // touches the script.
    alive_.reset();
    if (auto* manager = adverts()) manager->close();
    if (picture_) picture_->removeSelf();
    picture_.reset();
}

}  // namespace adventure
