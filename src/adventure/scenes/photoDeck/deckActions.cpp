// The primary polaroid's actions that reach beyond the strip: deleting a photo after the
// confirmation popup, refusing to delete a locked one, and exporting a picture of the polaroid.
#include <algorithm>

#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/managers/photoAlbum/core.h"
#include "adventure/scenes/photoDeck/deck.h"
#include "adventure/utils.h"
#include "platform/app/runtime.h"
#include "platform/widgets/photo_library.h"

namespace adventure {

using json = nlohmann::json;

namespace {

constexpr const char* kDeletePopup = "deletePhotoPopup";
constexpr const char* kLockedPopup = "photoLockedPopup";
constexpr const char* kDeleteTransition = "polaroidDelete";

}  // namespace

bool PhotoDeck::deletePhotoFiles(const std::string& name) {
    auto* album = Game::runningManager<PhotoAlbum>("photoAlbum");
    if (!album || !PhotoAlbum::isPlainFileName(name)) {
        platform::debugLog("photo deck: refused to delete the photo " + name);
        return false;
    }
    // The deck shows every notes layer of a photograph in turn, so they all go with it.
    album->deletePhotoNotes(name);
    return album->deletePhoto(name);
}

void PhotoDeck::endPopups() {
    if (!answers_.listening()) return;
    answers_.end();
    for (const char* popup : {kDeletePopup, kLockedPopup})
        if (Callbacks::Game_IsOverlaySceneLoaded(popup)) Callbacks::Game_CloseOverlayScene(popup);
    enable();
}

// Only the polaroid that opened a popup waits for its answer: when it goes, so does the wait.
void PhotoDeck::stopListeningWith(Polaroid& polaroid) {
    std::weak_ptr<bool> alive = alive_;
    polaroid.whenDestroyed([this, alive] {
        if (!alive.expired()) endPopups();
    });
}

void PhotoDeck::askToDelete(const std::shared_ptr<Polaroid>& polaroid) {
    if (!polaroid || polaroid->isLocked() || polaroid->isDeleting()) return;
    disable();
    Callbacks::Game_LoadFrontEndScene(kDeletePopup, std::nullopt, true);
    std::weak_ptr<Polaroid> weak = polaroid;
    std::weak_ptr<bool> alive = alive_;
    auto answered = [this, alive](bool confirmed, const std::weak_ptr<Polaroid>& which) {
        if (alive.expired()) return;
        answers_.end();
        if (auto p = which.lock(); confirmed && p) deletePhoto(p);
        if (alive.expired()) return;
        enable();
        if (Callbacks::Game_IsOverlaySceneLoaded(kDeletePopup))
            Callbacks::Game_CloseOverlayScene(kDeletePopup);
    };
    answers_.listen({{"deletePhotoComfirmed", [answered, weak] { answered(true, weak); }},
                     {"deletePhotoCancelled", [answered, weak] { answered(false, weak); }}});
    stopListeningWith(*polaroid);
}

void PhotoDeck::showLockedPopup(const std::shared_ptr<Polaroid>& polaroid) {
    if (!polaroid) return;
    disable();
    Callbacks::Game_LoadFrontEndScene(kLockedPopup, std::nullopt, true);
    std::weak_ptr<bool> alive = alive_;
    answers_.listen({{"lockedPhotoPopupClosed", [this, alive] {
                          if (alive.expired()) return;
                          answers_.end();
                          enable();
                          if (Callbacks::Game_IsOverlaySceneLoaded(kLockedPopup))
                              Callbacks::Game_CloseOverlayScene(kLockedPopup);
                      }}});
    stopListeningWith(*polaroid);
}

void PhotoDeck::deletePhoto(const std::shared_ptr<Polaroid>& polaroid) {
    if (!polaroid || polaroid->isDestroyed() || polaroid->isDeleting() || polaroid->getFilename().empty())
        return;
    Callbacks::Scene_CancelTransition("maximise");
    polaroid->markDeleting();
    const int index = polaroid->getIndex();
    const std::string name = polaroid->getFilename();
    std::weak_ptr<Polaroid> weak = polaroid;
    std::weak_ptr<bool> alive = alive_;
    auto finish = [this, weak, alive, index, name] {
        auto p = weak.lock();
        // Destroyed meanwhile (a rebuild, the strip coasting past it, the deck closing): the
        // photo stays, as the player no longer sees what is being deleted.
        if (!p || p->isDestroyed()) return;
        p->removeVisual();
        deletePhotoFiles(name);
        if (!alive.expired()) onDelete(index);
    };
    auto visual = polaroid->getVisual();
    auto* rt = Game::instance() ? &Game::instance()->runtime() : nullptr;
    platform::TransitionParams params;
    params.values["y"] = rt ? rt->content().contentHeight() : 0;
    params.values["alpha"] = 0;
    params.time = settings_.deletionSpeed;
    params.onComplete = finish;
    if (!visual ||
        Callbacks::Scene_NewTransition(visual, std::move(params), "to", kDeleteTransition).is_null())
        finish();
}

bool PhotoDeck::exportPhoto(const std::shared_ptr<Polaroid>& polaroid) {
    Game* game = Game::instance();
    auto visual = polaroid ? polaroid->getVisual() : nullptr;
    if (!game || !visual || polaroid->isDestroyed()) return false;
    auto& rt = game->runtime();
    // The picture is the polaroid as it shows, without the buttons that act on it.
    std::vector<std::pair<platform::ObjectPtr, bool>> hidden;
    for (const char* id : {"locked", "delete", "edit", "popout", "export", "clear"}) {
        if (auto b = polaroid->button(id)) hidden.emplace_back(b, b->isVisible()), b->setVisible(false);
    }
    auto pixels = rt.display().capturePixels(visual.get());
    for (auto& [b, shown] : hidden) b->setVisible(shown);
    auto saved = platform::widgets::saveToPhotoLibrary(platform::widgets::exportFolder(rt), pixels);
    // The desktop has no library of its own to show what happened: the player is told either way.
    Callbacks::System_ShowAlert(nullptr, saved.success ? "PhotoDeck_ExportSaved" : "PhotoDeck_ExportFailed");
    return saved.success;
}

}  // namespace adventure
