#include "adventure/managers/photoAlbum/core.h"

#include <chrono>

#include "adventure/adventureEvent.h"
#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/managers/scene/core.h"
#include "adventure/utils.h"

namespace adventure {

using json = nlohmann::json;

namespace {
constexpr const char* kSetFlag = "photoAlbum-photographedScenes";
const char* const kSubfolders[] = {"full", "notes", "thumbnails"};
constexpr const char* kBuiltInAlbum = "adventure/scenes/photoAlbum";
constexpr const char* kAlbumScript = "adventure/scenes/photoAlbum/scene";
constexpr const char* kDeckScript = "adventure/scenes/photoDeck/scene";
}  // namespace

PhotoAlbum::PhotoAlbum(Game& game) : Manager("photoAlbum"), game_(game) {
    makeFolders();
    load();
    listener_ = listenToAdventureEvents(game_.events(), [this](const AdventureEvent& e) {
        if (e.is("game", "saved")) {
            save();
        } else if (e.is("game", "reset")) {
            deleteSlotPhotos();
            forgetPhotoCount();
            photographed_.clear();
        } else if (e.is("game", "loaded")) {
            forgetPhotoCount();
            makeFolders();
        }
    });
}

PhotoAlbum::~PhotoAlbum() { game_.events().removeListener(listener_); }

void PhotoAlbum::makeFolders() const {
    std::string base = slotFolder(game_.currentSlotIndex());
    for (const char* sub : kSubfolders) game_.files().makeDirs(base + sub, platform::BaseDir::Documents);
}

void PhotoAlbum::deleteSlotPhotos() const {
    std::string base = slotFolder(game_.currentSlotIndex());
    const auto& files = game_.files();
    for (const char* sub : kSubfolders) {
        std::string folder = base + sub;
        for (const auto& name : files.list(folder, platform::BaseDir::Documents)) {
            files.remove(folder + "/" + name, platform::BaseDir::Documents);
        }
    }
}

void PhotoAlbum::save() {
    json set = json::object();
    for (const auto& alias : photographed_) set[alias] = true;
    game_.setFlag(kSetFlag, set);
}

void PhotoAlbum::load() {
    photographed_.clear();
    json set = game_.getFlag(kSetFlag);
    if (!set.is_object()) return;
    for (auto it = set.begin(); it != set.end(); ++it) {
        if (Utils::truthy(*it)) photographed_.insert(it.key());
    }
}

void PhotoAlbum::takePhoto(bool flashHidden, bool animationHidden, const std::optional<std::string>& fileName,
                           const std::optional<std::string>& folder, bool saveImage) {
    auto visual = game_.getCurrentSceneVisual();
    if (!visual) return;
    if (!saveImage) game_.setFlag("CameraFirstUsed", true);
    std::string dir = folder.value_or(slotFolder(game_.currentSlotIndex()) + "full/");
    std::string name = fileName.value_or([] {
        auto s = std::to_string(std::chrono::duration_cast<std::chrono::seconds>(
                                    std::chrono::system_clock::now().time_since_epoch())
                                    .count());
        return s + "-" + s + ".jpg";
    }());
    game_.runtime().display().captureToFile(visual.get(), dir + name, platform::BaseDir::Documents);
    forgetPhotoCount();
    // Only a shot the player saw taken, flash and all, counts as having photographed the room.
    const json alias = Callbacks::Game_GetCurrentSceneAlias();
    if (!saveImage && !flashHidden && !animationHidden && alias.is_string())
        photographed_.insert(alias.get<std::string>());
    game_.setFlag("FirstPhotoTaken", true);
}

void PhotoAlbum::open() {
    if (game_.isOverlaySceneLoaded("photoAlbum") || game_.isOverlaySceneLoaded("photoDeck")) return;
    const json& album = Utils::member(game_.getConfig().getValue("photoAlbum"), "layout");
    const json& deck = Utils::member(game_.getConfig().getValue("photoDeck"), "layout");
    std::string viewer = "photoAlbum", folder = kBuiltInAlbum, script = kAlbumScript;
    if (album.is_string()) {
        folder = Callbacks::Game_GetLayoutsDirectory() + album.get<std::string>();
    } else if (deck.is_string()) {
        viewer = "photoDeck", script = kDeckScript;
        folder = Callbacks::Game_GetLayoutsDirectory() + deck.get<std::string>();
    }
    // Opening a viewer that has nothing to build from would put an empty overlay over the room with
    // the HUD's ways out put away.
    auto* scenes = game_.getManager<SceneManager>(SceneManager::kName);
    const bool buildable = game_.files().exists(folder + "/scene.layout", platform::BaseDir::Resource) ||
                           (scenes && scenes->scripts().has(script));
    if (!buildable) {
        if (!reportedNoViewer_) platform::debugLog("photo album: no viewer to open in " + folder);
        reportedNoViewer_ = true;
        return;
    }
    game_.setFlag("PhotoAlbumFirstOpened", true);
    Callbacks::Audio_PlaySound("photoAlbumOpen");
    Callbacks::Inventory_Close();
    for (const char* name : {"inventory", "home", "camera"}) Callbacks::Hud_HideButton(name);
    game_.setFlag("wasBackButtonVisible", Callbacks::Hud_IsButtonVisible("back"));
    Callbacks::Hud_HideButton("back");
    game_.setFlag("wasSkipPuzzleButtonVisible", Callbacks::Hud_IsButtonVisible("skipPuzzle"));
    Callbacks::Hud_HideButton("skipPuzzle");
    game_.loadOverlayScene(viewer, std::nullopt, folder, script);
}

bool PhotoAlbum::settingOn(const char* flag) {
    json value = game_.getFlag(flag);
    if (value.is_null()) game_.setFlag(flag, 1), value = 1;
    return value.is_number() && value.get<double>() == 1;
}

bool PhotoAlbum::isFlashEnabled() { return settingOn("photoAlbum-flashEnabled"); }
bool PhotoAlbum::isPhotoAnimationEnabled() { return settingOn("photoAlbum-photoAnimationEnabled"); }

long PhotoAlbum::photoCount() const {
    const int slot = game_.currentSlotIndex();
    if (countCache_ && countCache_->first == slot) return countCache_->second;
    makeFolders();
    long count = 0;
    for (const auto& name :
         game_.files().list(slotFolder(game_.currentSlotIndex()) + "full", platform::BaseDir::Documents))
        if (name != "saveImage.jpg" && name != "." && name != ".." && name != ".DS_Store") ++count;
    countCache_ = std::make_pair(slot, count);
    return count;
}

bool PhotoAlbum::isOpen() const { return game_.isOverlaySceneLoaded("photoAlbum"); }

void PhotoAlbum::close() {
    for (const char* viewer : {"photoAlbum", "photoDeck"}) {
        if (!game_.isOverlaySceneLoaded(viewer)) continue;
        game_.setFlag("PhotoAlbumFirstClosed", true);
        Callbacks::Audio_PlaySound("photoAlbumClose");
        // What opening put away comes back; "back" only where there is a scene to go back to.
        for (const char* name : {"inventory", "home", "camera", "hints"}) Callbacks::Hud_ShowButton(name);
        if (Utils::truthy(game_.getFlag("wasSkipPuzzleButtonVisible"))) {
            Callbacks::Hud_ShowButton("skipPuzzle");
            game_.setFlag("wasSkipPuzzleButtonVisible", nullptr);
        }
        const json previous = Callbacks::Game_GetPreviousSceneName();
        if (Utils::truthy(game_.getFlag("wasBackButtonVisible")) && previous.is_string()) {
            Callbacks::Hud_ShowButton("back");
            game_.setFlag("wasBackButtonVisible", nullptr);
        }
        game_.closeOverlayScene(viewer);
        return;
    }
}

}  // namespace adventure
