// The filmstrip album's set-up and tear-down, its blurred backdrop, the presses, the gestures on the
// photo and the strip, the keys, and the share buttons with their alerts. Pages and the photo view
// are in pages.cpp, the enlarged view with its notes, deletion and minimising in notes.cpp.
#include "adventure/scenes/photoAlbum/scene.h"

#include "adventure/callbacks.h"
#include "adventure/elements/element.h"
#include "adventure/game.h"
#include "adventure/managers/photoAlbum/core.h"
#include "adventure/scene.h"
#include "adventure/utils.h"
#include "platform/app/runtime.h"

namespace adventure {

using json = nlohmann::json;

namespace {

constexpr double kFade = 250;
constexpr const char* kAlbumBackdropFade = "photoAlbumBackdropFade";

}  // namespace

PhotoAlbum* runningPhotoAlbum() { return Game::runningManager<PhotoAlbum>("photoAlbum"); }

void registerPhotoAlbumScene(SceneScriptRegistry& registry) {
    registry.add(PhotoAlbumScene::kScript, [] { return std::make_unique<PhotoAlbumScene>(); });
}

PhotoAlbumScene::PhotoAlbumScene() = default;

bool PhotoAlbumScene::desktop() const { return Utils::truthy(Callbacks::System_IsDesktop()); }

std::string PhotoAlbumScene::layoutFolder() const {
    std::string folder = scene->layoutPath().value_or(scene->getLayoutDirectory());
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    return folder;
}

// Set-up and tear-down ----------------------------------------------------------------------------

void PhotoAlbumScene::onLoad() {
    // Neither the HUD, the floating objects nor the album itself belong in the blurred room.
    Callbacks::Hud_Hide();
    Callbacks::Game_HideFloatingDisplayObjects();
    scene->hide();
    if (auto* rt = scene->services().runtime()) {
        backdrop_ = rt->display().captureBlurredScreen(10, 140);
        if (backdrop_) {
            backdrop_->name = "photoAlbumBackdrop";
            backdrop_->setAlpha(0.01f);
            // The room beneath hears no touch while the album is up; one that ends here closes it.
            // Once the album is gone its backdrop fades out over the room and lets the touches through.
            std::weak_ptr<bool> alive = alive_;
            backdrop_->addTouchListener([alive](const platform::TouchEvent& e) {
                if (alive.expired()) return false;
                if (e.phase == "ended") Callbacks::PhotoAlbum_Close();
                return true;
            });
            backdrop_->addTapListener([alive](const platform::TouchEvent&) { return !alive.expired(); });
        }
    }
    Callbacks::Hud_Show();
    Callbacks::Game_ShowFloatingDisplayObjects();
    show();

    scene->moveElementToScreenEdge("clearEnlargedPhoto", "left", 5);
    scene->moveElementToScreenEdge("clearEnlargedPhoto", "top", 5);
    scene->moveElementToScreenEdge("closeEnlargedPhoto", "right", 5);
    scene->moveElementToScreenEdge("closeEnlargedPhoto", "top", 5);
    // The social and mail buttons are a phone's; a desktop saves nowhere it would show either.
    if (desktop() || Utils::truthy(Callbacks::System_IsAndroid())) {
        for (const char* name : {"twitter", "email", "share", "facebook"}) scene->hideElements(name);
    } else {
        scene->hideElements("share");
    }
    if (desktop()) scene->hideElements("savePhotoToDisk");

    if (Game* game = Game::instance()) {
        keyListener_ = game->events().addListener("key", [this](const platform::Event& e) {
            return onKey(Utils::text(Utils::member(e.data, "name")),
                         Utils::text(Utils::member(e.data, "phase")));
        });
    }
}

void PhotoAlbumScene::onActivate() {
    const json distance = Utils::member(Callbacks::Config_GetValue("photoAlbum"), "swipeDistance");
    if (distance.is_number() && distance.get<double>() >= 0) swipeDistance_ = distance.get<double>();
    // Read before the first refresh, which shows (and so records) the most recent photo.
    const json last = Callbacks::Game_GetFlag("PhotoAlbum_LastViewedPhoto");
    refresh();
    if (!Callbacks::PhotoAlbum_IsLoadLastViewedPhotoEnabled() || !last.is_string()) return;
    // Walked from the most recent: slot 5 of page 1, then slot 4 ... slot 1, slot 5 of page 2 ...
    for (int index = total_, counted = 0; index >= 1; --index, ++counted) {
        if (fileAt(index) != last.get<std::string>()) continue;
        page_ = counted / albumPages::kPerPage + 1;
        slot_ = albumPages::kPerPage - counted % albumPages::kPerPage;
        refresh(index);
        return;
    }
}

void PhotoAlbumScene::onUpdate(const platform::Event&) {
    auto strip = scene->getElement("photoStrip");
    auto visual = strip ? strip->getVisual() : nullptr;
    if (!visual || !visual->parent()) return;
    if (enlarged_)
        visual->parent()->toBack(visual.get());
    else
        visual->parent()->toFront(visual.get());
}

void PhotoAlbumScene::onPreDestroy() {
    Callbacks::Game_RemoveSceneBlocker();
    // Closed while enlarged (the back key, a suspend): the HUD that the enlarged view put away
    // comes back.
    if (enlarged_) Callbacks::Hud_Show();
    enlarged_ = false;
    fadeBackdrop(0.01f, true);
}

void PhotoAlbumScene::onDestroy() {
    if (keyListener_) {
        if (Game* game = Game::instance()) game->events().removeListener(*keyListener_);
    }
    keyListener_.reset();
    alive_.reset();
}

void PhotoAlbumScene::fadeBackdrop(float alpha, bool thenRemove) {
    if (!backdrop_) return;
    platform::ObjectPtr backdrop = backdrop_;
    if (thenRemove) backdrop_.reset();
    platform::TransitionParams params;
    params.values["alpha"] = alpha;
    params.time = kFade;
    if (thenRemove) {
        params.onComplete = [backdrop] { backdrop->removeSelf(); };
        params.onCancel = params.onComplete;
        // The room owns the fade that outlives the album; without a room it goes at once.
        Callbacks::Scene_CancelTransition(kAlbumBackdropFade);
        if (Callbacks::Scene_NewTransition(backdrop, std::move(params), "to", kAlbumBackdropFade).is_null())
            backdrop->removeSelf();
        return;
    }
    scene->cancelTransition(kAlbumBackdropFade);
    if (!scene->newTransition(backdrop, std::move(params), "to", kAlbumBackdropFade))
        backdrop->setAlpha(alpha);
}

void PhotoAlbumScene::show() {
    scene->show();
    visible_ = true;
    fadeBackdrop(1);
}

void PhotoAlbumScene::hide() {
    scene->hide();
    visible_ = false;
    fadeBackdrop(0.01f);
}

// Presses, gestures and keys ----------------------------------------------------------------------

PressResult PhotoAlbumScene::onElementPress(Element& element) {
    const std::string name = element.getName();
    if (name == "nextPage") {
        incrementPage();
    } else if (name == "previousPage") {
        decrementPage();
    } else if (name == "nextPhoto") {
        nextPhoto();
    } else if (name == "previousPhoto") {
        previousPhoto();
    } else if (name == "close") {
        Callbacks::Audio_PlaySound("hudPressButton");
        Callbacks::PhotoAlbum_Close();
    } else if (name == "deletePhoto") {
        if (shownPhoto()) confirm("Photos_ConfirmDeleteAlert_", &PhotoAlbumScene::deletePhoto);
    } else if (name == "clearPhoto") {
        if (shownPhoto()) confirm("Photos_ConfirmClearAlert_", &PhotoAlbumScene::clearPhoto);
    } else if (name == "clearEnlargedPhoto") {
        confirm("Photos_ConfirmClearAlert_", &PhotoAlbumScene::clearEnlargedPhoto);
    } else if (name == "enlargePhoto") {
        enlargePhoto();
    } else if (name == "closeEnlargedPhoto") {
        closeEnlargedPhoto();
    } else if (name == "minimisePhoto") {
        minimisePhoto();
    } else if (name == "savePhotoToDisk" || name == "facebook" || name == "twitter" || name == "email" ||
               name == "share") {
        shareShown(name);
    } else if (name.rfind("thumbnail", 0) == 0 && name.size() == 10) {
        // A slot's own touch: wherever the finger ends, the slot's photo shows.
        const int slot = name[9] - '0';
        if (auto index = slotPhoto(slot)) {
            displayPhoto(*index);
            selectThumbnail(slot);
        }
    }
    return {true, std::nullopt};
}

void PhotoAlbumScene::onElementTouch(Element& element, const platform::TouchEvent& event) {
    const std::string name = element.getName();
    if (name == "photo" && !enlarged_) photoGesture(event);
    if (name == "photoStrip" && !enlarged_) stripTouch(event);
}

void PhotoAlbumScene::onElementTap(Element& element, const platform::TouchEvent& event) {
    if (element.getName() == "photo" && event.numTaps == 2 && !enlarged_) enlargePhoto();
}

void PhotoAlbumScene::photoGesture(const platform::TouchEvent& event) {
    if (event.phase != "ended") return;
    const double dx = event.x - event.xStart, dy = event.y - event.yStart;
    // Sideways first: a diagonal swipe moves to another photo.
    if (dx > swipeDistance_) {
        previousPhoto();
    } else if (dx < -swipeDistance_) {
        nextPhoto();
    } else if (dy > swipeDistance_) {
        if (shownPhoto()) confirm("Photos_ConfirmClearAlert_", &PhotoAlbumScene::clearPhoto);
    } else if (dy < -swipeDistance_) {
        if (shownPhoto()) confirm("Photos_ConfirmDeleteAlert_", &PhotoAlbumScene::deletePhoto);
    }
}

void PhotoAlbumScene::stripTouch(const platform::TouchEvent& event) {
    if (event.phase != "ended") return;
    for (int slot = 1; slot <= albumPages::kPerPage; ++slot) {
        auto element = scene->getElement("thumbnail" + std::to_string(slot));
        auto bounds = element ? element->getBounds() : std::nullopt;
        auto index = slotPhoto(slot);
        if (!bounds || !index || !bounds->contains(event.x, event.y)) continue;
        displayPhoto(*index);
        selectThumbnail(slot);
        return;
    }
}

bool PhotoAlbumScene::onBackButtonPress() {
    if (enlarged_) {
        closeEnlargedPhoto();
    } else {
        Callbacks::PhotoAlbum_Close();
    }
    return true;
}

// The arrows move between photos as the swipes do; a popup over the album (which marks the album's
// input as off) keeps them to itself.
bool PhotoAlbumScene::onKey(const std::string& name, const std::string& phase) {
    if (phase != "down" || !scene || !scene->isActive() || scene->inputDisabled() || enlarged_) return false;
    if (name == "left") {
        previousPhoto();
        return true;
    }
    if (name == "right") {
        nextPhoto();
        return true;
    }
    return false;
}

// Alerts and sharing ------------------------------------------------------------------------------

void PhotoAlbumScene::confirm(const char* topic, void (PhotoAlbumScene::*action)()) {
    const std::string t = topic;
    Callbacks::System_ShowAlert(t + "Title", t + "Message", json::array({t + "No", t + "Yes"}),
                                [this, action, alive = std::weak_ptr<bool>(alive_)](const json& answer) {
                                    if (alive.expired()) return;
                                    if (Utils::text(Utils::member(answer, "action")) != "clicked") return;
                                    const json& index = Utils::member(answer, "index");
                                    if (index.is_number() && index.get<int>() == 2) (this->*action)();
                                });
}

void PhotoAlbumScene::showResult(const json& result, const std::string& successText) {
    const bool ok = Utils::truthy(Utils::member(result, "success"));
    const json message = ok ? json(successText) : Utils::member(result, "message");
    Callbacks::System_ShowAlert(ok ? "Sharing_ShareSuccessAlertTitle" : "Sharing_ShareFailedAlertTitle",
                                message, json::array({"Sharing_CantShareAlert_OK"}), [](const json&) {});
}

void PhotoAlbumScene::shareShown(const std::string& element) {
    auto cannot = [](const std::string& service) {
        Callbacks::System_ShowAlert("Sharing_CantShareAlertTitle_" + service,
                                    "Sharing_CantShareAlertMessage_" + service,
                                    json::array({"Sharing_CantShareAlert_OK"}), [](const json&) {});
    };
    if (element == "facebook" && !Utils::truthy(Callbacks::System_CanShowPopup("social", "facebook")))
        return cannot("Facebook");
    if (element == "twitter" && !Utils::truthy(Callbacks::System_CanShowPopup("social", "twitter")))
        return cannot("Twitter");
    if (element == "email" && !Utils::truthy(Callbacks::System_CanShowPopup("mail"))) return cannot("Email");

    const std::string success = element == "savePhotoToDisk" ? "Sharing_PhotoShared_Disk"
                                : element == "facebook"      ? "Sharing_PhotoShared_Facebook"
                                : element == "twitter"       ? "Sharing_PhotoShared_Twitter"
                                : element == "email"         ? "Sharing_PhotoShared_Email"
                                                             : "Sharing_PhotoShared_Android";
    Callbacks::Reply reply = [this, success, alive = std::weak_ptr<bool>(alive_)](const json& result) {
        // The alert belongs to the album: a share that answers after it closed says nothing.
        if (!alive.expired()) showResult(result, success);
    };
    auto shown = shownPhoto();
    if (!shown) return reply({{"success", false}, {"message", "Sharing_NoPhotoToShare"}});
    const std::string path = Utils::text(Utils::member(photos_, "fullPath")) + *shown;
    const json notes = notesPath_ ? json(*notesPath_) : json();
    if (element == "savePhotoToDisk") {
        Callbacks::PhotoAlbum_SavePhotoToDisk(path, notes, reply);
    } else if (element == "facebook") {
        Callbacks::PhotoAlbum_SharePhotoOnFacebook(path, notes, reply);
    } else if (element == "twitter") {
        Callbacks::PhotoAlbum_SharePhotoOnTwitter(path, notes, reply);
    } else if (element == "email") {
        Callbacks::PhotoAlbum_SharePhotoInEmail(path, notes, reply);
    } else {
        Callbacks::PhotoAlbum_SharePhotoViaAndroid(path, notes, reply);
    }
}

}  // namespace adventure
