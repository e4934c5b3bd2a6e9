/*
 * Keeps the photographs of the current save slot: picture files under the documents directory,
 * settings and photographed scenes in the game's flags, and the overlay that shows them. The
 * constructor prepares the folders and the scene set, then follows the game's saved, reset and
 * loaded events. File paths are built from the slot index at the moment of the call. The scene set
 * lives in memory between load and save, and the picture count is cached, so code that adds or
 * deletes pictures must also drop that count.
 */
#include "adventure/managers/photoAlbum/core.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "adventure/adventureEvent.h"
#include "adventure/callbacks.h"
#include "adventure/game.h"
#include "adventure/managers/scene/core.h"
#include "adventure/scene.h"
#include "adventure/scenes/photoAlbum/scene.h"
#include "adventure/utils.h"

namespace adventure {

using json = nlohmann::json;

namespace {
constexpr const char* kSetFlag = "photoAlbum-photographedScenes";
// The folders of a slot that are made, listed and emptied together. The names also serve as keys
// in the result of getPhotos, so renaming one changes what callers see.
const char* const kSubfolders[] = {"full", "notes", "thumbnails"};
constexpr const char* kBuiltInAlbum = "adventure/scenes/photoAlbum";
constexpr const char* kAlbumScript = "adventure/scenes/photoAlbum/scene";
constexpr const char* kDeckScript = "adventure/scenes/photoDeck/scene";

// What a listing shows of a folder: not the save image, and nothing hidden ("." and "..", a
// desktop's ".DS_Store", the temporary of a write that a killed run left half done).
bool listed(const std::string& name) { return name != "saveImage.jpg" && !name.empty() && name[0] != '.'; }
}  // namespace

// Folders and scene set are ready before the listener is added, so the first event meets a
// complete manager.
PhotoAlbum::PhotoAlbum(Game& game) : Manager("photoAlbum"), game_(game) {
    if (auto* scenes = game_.getManager<SceneManager>(SceneManager::kName))
        registerPhotoAlbumScene(scenes->scripts());
    makeFolders();
    load();
    listener_ = listenToAdventureEvents(game_.events(), [this](const AdventureEvent& e) {
        if (e.is("game", "saved")) {
            save();
        } else if (e.is("game", "reset")) {
            // Deleting the pictures leaves the scene set alone. It is cleared and saved here as
            // well, or the old flag would bring the scenes back at the next load.
            deleteAllPhotos();
            photographed_.clear();
            save();
        } else if (e.is("game", "loaded")) {
            // The cache is keyed by slot number only, so it cannot notice that a load changed the
            // pictures behind the same number.
            forgetPhotoCount();
            makeFolders();
        }
    });
}

PhotoAlbum::~PhotoAlbum() {
    // The listener captured this object, so it must be gone before the object is; the timers still
    // recorded are cancelled for the same reason.
    game_.events().removeListener(listener_);
    for (auto id : timers_) game_.runtime().timers().cancel(id);
}

const json& PhotoAlbum::camera() const { return Utils::member(game_.getConfig().game(), "camera"); }

namespace {
// A configured scale that is no positive, finite number would make an empty or a vast picture.
double sane(const json& value, double fallback, double lo, double hi) {
    if (!value.is_number()) return fallback;
    double v = value.get<double>();
    return std::isfinite(v) && v > 0 ? std::clamp(v, lo, hi) : fallback;
}
}  // namespace

// The floor is lower than the one for full pictures: a configured 0.05 is kept here but would
// become 0.1 there.
double PhotoAlbum::thumbnailQuality() const {
    return sane(Utils::member(camera(), "thumbnailQuality"), 1, 0.01, 4);
}
double PhotoAlbum::configuredPhotoQuality() const {
    return sane(Utils::member(camera(), "photoQuality"), 1, 0.1, 4);
}

// Called before listing or writing, because deleteSlotPhotos takes emptied folders away and they
// may be missing at any later call.
void PhotoAlbum::makeFolders() const {
    std::string base = slotFolder(game_.currentSlotIndex());
    for (const char* sub : kSubfolders) game_.files().makeDirs(base + sub, platform::BaseDir::Documents);
}

// Works in two passes, files first and folders after, since a folder is removed only once its
// listing is empty. Names are not filtered through listed(), so the save image goes with the
// photographs.
void PhotoAlbum::deleteSlotPhotos() const {
    std::string base = slotFolder(game_.currentSlotIndex());
    const auto& files = game_.files();
    for (const char* sub : kSubfolders) {
        std::string folder = base + sub;
        for (const auto& name : files.list(folder, platform::BaseDir::Documents)) {
            files.remove(folder + "/" + name, platform::BaseDir::Documents);
        }
    }
    // Emptied folders go; a slot folder that keeps its lists ("locked.dat" ...) stays, whole.
    auto removeIfEmpty = [&](const std::string& folder) {
        if (files.list(folder, platform::BaseDir::Documents).empty())
            files.remove(folder, platform::BaseDir::Documents);
    };
    // Subfolders come before the slot folder, which can only be found empty once they are gone.
    for (const char* sub : kSubfolders) removeIfEmpty(base + sub);
    removeIfEmpty(base);
}

void PhotoAlbum::deleteAllPhotos() {
    makeFolders();
    deleteSlotPhotos();
    forgetPhotoCount();
}

// The three paths end in a slash, so a caller gets a file's path by appending a name from the
// matching list. A folder without pictures gives an empty array, not null.
json PhotoAlbum::getPhotos() const {
    const std::string base = slotFolder(game_.currentSlotIndex());
    json out = {{"fullPath", base + "full/"},
                {"notesPath", base + "notes/"},
                {"thumbnailsPath", base + "thumbnails/"}};
    for (const char* sub : kSubfolders) {
        makeFolders();
        json names = json::array();
        for (const auto& name : game_.files().list(base + sub, platform::BaseDir::Documents))
            if (listed(name)) names.push_back(name);
        out[sub] = std::move(names);
    }
    return out;
}

// Counts upwards until a name is free: from 100, with "100-100.jpg" taken, the result is
// "101-101.jpg". The loop ends only when `taken` answers false.
std::string PhotoAlbum::freshPhotoName(long long seconds,
                                       const std::function<bool(const std::string&)>& taken) {
    for (long long t = seconds;; ++t) {
        std::string s = std::to_string(t), name = s + "-" + s + ".jpg";
        if (!taken(name)) return name;
    }
}

// The flag is replaced as a whole by an object such as {"hall": true}, so scenes no longer in the
// set vanish from it too.
void PhotoAlbum::save() {
    json set = json::object();
    for (const auto& alias : photographed_) set[alias] = true;
    game_.setFlag(kSetFlag, set);
}

// The set is emptied before the flag is examined, so a slot without the flag starts with no scenes
// instead of keeping those of the slot before.
void PhotoAlbum::load() {
    photographed_.clear();
    json set = game_.getFlag(kSetFlag);
    if (!set.is_object()) return;
    for (auto it = set.begin(); it != set.end(); ++it) {
        if (Utils::truthy(*it)) photographed_.insert(it.key());
    }
}

// Does nothing while either viewer is up; a second opening would overwrite the remembered button
// states with those of the already hidden buttons.
void PhotoAlbum::open() {
    if (game_.isOverlaySceneLoaded("photoAlbum") || game_.isOverlaySceneLoaded("photoDeck")) return;
    const json& album = Utils::member(game_.getConfig().getValue("photoAlbum"), "layout");
    const json& deck = Utils::member(game_.getConfig().getValue("photoDeck"), "layout");
    std::string viewer = "photoAlbum", folder = kBuiltInAlbum, script = kAlbumScript;
    // A configured album layout wins over a deck layout, and the built-in album serves when
    // neither is a text. An album layout changes only the folder; the deck changes viewer and
    // script as well.
    if (album.is_string()) {
        folder = Callbacks::Game_GetLayoutsDirectory() + album.get<std::string>();
    } else if (deck.is_string()) {
        viewer = "photoDeck", script = kDeckScript;
        folder = Callbacks::Game_GetLayoutsDirectory() + deck.get<std::string>();
    }
    // Opening a viewer that has nothing to build from would put an empty overlay over the room with
    // the HUD's ways out put away.
    auto* scenes = game_.getManager<SceneManager>(SceneManager::kName);
    // The framework's album script is always registered, and builds nothing without its layout.
    const bool buildable = game_.files().exists(folder + "/scene.layout", platform::BaseDir::Resource) ||
                           (script != kAlbumScript && scenes && scenes->scripts().has(script));
    // Leaves before any flag, sound or button is touched, so a failed opening has nothing to undo.
    // The log line appears once per manager, however often the player tries.
    if (!buildable) {
        if (!reportedNoViewer_) platform::debugLog("photo album: no viewer to open in " + folder);
        reportedNoViewer_ = true;
        return;
    }
    game_.setFlag("PhotoAlbumFirstOpened", true);
    Callbacks::Audio_PlaySound("photoAlbumOpen");
    Callbacks::Inventory_Close();
    for (const char* name : {"inventory", "home", "camera"}) Callbacks::Hud_HideButton(name);
    // Visibility must be read before the button is hidden, or close() would always find false and
    // never bring it back.
    game_.setFlag("wasBackButtonVisible", Callbacks::Hud_IsButtonVisible("back"));
    Callbacks::Hud_HideButton("back");
    game_.setFlag("wasSkipPuzzleButtonVisible", Callbacks::Hud_IsButtonVisible("skipPuzzle"));
    Callbacks::Hud_HideButton("skipPuzzle");
    game_.loadOverlayScene(viewer, std::nullopt, folder, script);
}

// Only a number equal to 1 counts as on. A stored boolean true is no number in this JSON library
// and reads as off, which is why the setters write 1 and 0.
bool PhotoAlbum::settingOn(const char* flag) {
    json value = game_.getFlag(flag);
    if (value.is_null()) game_.setFlag(flag, 1), value = 1;
    return value.is_number() && value.get<double>() == 1;
}

// A null flag is filled with the fallback, so a mere question can change the slot's flags. Later
// changes of the default do not reach a slot that already holds a value.
json PhotoAlbum::setting(const char* flag, const json& fallback) {
    json value = game_.getFlag(flag);
    if (value.is_null()) game_.setFlag(flag, fallback), value = fallback;
    return value;
}

double PhotoAlbum::numberSetting(const char* flag, double fallback, double lo, double hi) {
    return sane(setting(flag, fallback), fallback, lo, hi);
}

bool PhotoAlbum::isFlashEnabled() { return settingOn("photoAlbum-flashEnabled"); }
void PhotoAlbum::setFlashEnabled(bool on) { game_.setFlag("photoAlbum-flashEnabled", on ? 1 : 0); }
bool PhotoAlbum::isPhotoAnimationEnabled() { return settingOn("photoAlbum-photoAnimationEnabled"); }
void PhotoAlbum::setPhotoAnimationEnabled(bool on) {
    game_.setFlag("photoAlbum-photoAnimationEnabled", on ? 1 : 0);
}
bool PhotoAlbum::isDisplayStatusTextEnabled() { return settingOn("photoAlbum-displayStatusTextEnabled"); }
void PhotoAlbum::setDisplayStatusTextEnabled(bool on) {
    game_.setFlag("photoAlbum-displayStatusTextEnabled", on ? 1 : 0);
}
bool PhotoAlbum::isLoadLastViewedPhotoEnabled() {
    return Utils::truthy(setting("photoAlbum-loadLastViewedPhotoEnabled", true));
}
void PhotoAlbum::setLoadLastViewedPhotoEnabled(bool on) {
    game_.setFlag("photoAlbum-loadLastViewedPhotoEnabled", on);
}
// A stored quality outside what a capture can make (not a number, not positive, huge) reads as the
// configured default rather than asking for an empty or an enormous picture.
double PhotoAlbum::photoQuality() {
    // The configured quality is both the value stored on the first read and the substitute for an
    // unusable one. Positive numbers beyond the limits are clamped: 10 reads as 4 and 0.05 as 0.1.
    return numberSetting("photoAlbum-photoQuality", configuredPhotoQuality(), 0.1, 4);
}
void PhotoAlbum::setPhotoQuality(double q) { game_.setFlag("photoAlbum-photoQuality", q); }
double PhotoAlbum::flashBrightness() {
    json v = setting("photoAlbum-flashBrightness", 1);
    // Zero is a valid brightness, so sane(), which rejects it, is not used. 0 stays 0, 1.7 becomes
    // 1, -0.5 becomes 0, and a text reads as 1.
    return v.is_number() && std::isfinite(v.get<double>()) ? std::clamp(v.get<double>(), 0.0, 1.0) : 1.0;
}
void PhotoAlbum::setFlashBrightness(double b) { game_.setFlag("photoAlbum-flashBrightness", b); }
double PhotoAlbum::photoScrollSpeed() {
    json v = setting("photoAlbum-photoScrollSpeed", 1);
    // The same rule as for the brightness: zero is kept and the result lies from 0 to 1.
    return v.is_number() && std::isfinite(v.get<double>()) ? std::clamp(v.get<double>(), 0.0, 1.0) : 1.0;
}
void PhotoAlbum::setPhotoScrollSpeed(double s) { game_.setFlag("photoAlbum-photoScrollSpeed", s); }

long PhotoAlbum::photoCount() const {
    const int slot = game_.currentSlotIndex();
    // The count holds only for the slot it was taken in: a cached pair of slot 2 and 5 pictures is
    // ignored once slot 3 is current, and the folder is listed again.
    if (countCache_ && countCache_->first == slot) return countCache_->second;
    makeFolders();
    long count = 0;
    for (const auto& name :
         game_.files().list(slotFolder(game_.currentSlotIndex()) + "full", platform::BaseDir::Documents))
        if (listed(name)) ++count;
    countCache_ = std::make_pair(slot, count);
    return count;
}

bool PhotoAlbum::isOpen() const { return game_.isOverlaySceneLoaded("photoAlbum"); }
bool PhotoAlbum::isDeckOpen() const { return game_.isOverlaySceneLoaded("photoDeck"); }

// Both names are tried, and a viewer without a loaded scene is skipped, so the caller need not
// know which one is open.
void PhotoAlbum::setInputDisabled(bool disabled) {
    for (const char* viewer : {"photoAlbum", "photoDeck"}) {
        if (auto scene = game_.getOverlayScene(viewer))
            disabled ? scene->disableInput() : scene->enableInput();
    }
}

// Applies to the scene that is open now, the album before the deck, and leaves no setting behind.
void PhotoAlbum::setCloseButtonVisible(bool visible) {
    auto scene = isOpen() ? game_.getOverlayScene("photoAlbum")
                          : (isDeckOpen() ? game_.getOverlayScene("photoDeck") : nullptr);
    if (!scene) return;
    visible ? scene->showElements("close") : scene->hideElements("close");
}

// Builds a photograph from a picture shipped with the game: it is drawn on the stage, captured
// into the slot's "full" folder, and then entered in the locked list.
void PhotoAlbum::addPhoto(const std::string& image, const std::optional<std::string>& notesImage,
                          std::optional<long long> time, bool locked) {
    makeFolders();
    const std::string base = slotFolder(game_.currentSlotIndex());
    const long long t = time.value_or(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
    // The second appears twice in the name: a time of 1700 gives "1700-1700.jpg", and the notes
    // layer gets the same stem with ".png".
    const std::string stamp = std::to_string(t), name = stamp + "-" + stamp + ".jpg";
    auto& display = game_.runtime().display();
    const float w = display.content().contentWidth(), h = display.content().contentHeight();
    // A picture that cannot be drawn leaves no file and no entry in the locked list behind.
    auto draw = [&](const std::string& picture, const std::string& target) {
        const std::string path = Callbacks::Game_GetContentDirectory() + "images/photos/" + picture;
        // Content size and a centred position make the picture cover the whole content area,
        // whatever its own proportions.
        auto img = display.newImageRect(nullptr, path, w, h, platform::BaseDir::Resource);
        if (!img) return false;
        img->setPosition(w / 2, h / 2);
        bool saved = display.saveCapture(img.get(), target, platform::BaseDir::Documents);
        // Removed whether or not the capture succeeded, so the picture does not stay on the stage
        // over the game.
        img->removeSelf();
        return saved;
    };
    if (!draw(image, base + "full/" + name)) return;
    // Dropped only after the new file is there; a picture that failed leaves the cached count
    // valid.
    forgetPhotoCount();
    // The result is not used: a notes layer that cannot be drawn does not undo the photograph.
    if (notesImage) draw(*notesImage, base + "notes/" + stamp + "-" + stamp + ".png");
    setPhotoLocked(name, locked);
}

// Handles the first viewer found open and returns; with none open there is no sound and no button
// changes.
void PhotoAlbum::close() {
    for (const char* viewer : {"photoAlbum", "photoDeck"}) {
        if (!game_.isOverlaySceneLoaded(viewer)) continue;
        game_.setFlag("PhotoAlbumFirstClosed", true);
        Callbacks::Audio_PlaySound("photoAlbumClose");
        // What opening put away comes back; "back" only where there is a scene to go back to.
        for (const char* name : {"inventory", "home", "camera", "hints"}) Callbacks::Hud_ShowButton(name);
        // The flag set by open() is cleared to null once it has been used.
        if (Utils::truthy(game_.getFlag("wasSkipPuzzleButtonVisible"))) {
            Callbacks::Hud_ShowButton("skipPuzzle");
            game_.setFlag("wasSkipPuzzleButtonVisible", nullptr);
        }
        // A previous scene counts only when its name is a text; with null the remembered state
        // alone does not bring "back" on.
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
