/*
 * Connects the game's callback interface to the running photo album manager. The manager is looked
 * up again on each call and no state is kept here, so the calls need no set-up of their own.
 * Without a manager, actions do nothing and questions get a neutral answer: false, null, a count
 * of 0 or a scale of 1. The sharing calls first reduce their loosely typed notes argument to an
 * optional text and then meet in one helper that takes the route.
 */
#include "adventure/callbacks.h"

#include "adventure/game.h"
#include "adventure/managers/photoAlbum/core.h"
#include "adventure/utils.h"

namespace adventure {

using json = nlohmann::json;

namespace {
// The result may be null, so it is tested before every use and not stored between calls.
PhotoAlbum* album() { return Game::runningManager<PhotoAlbum>("photoAlbum"); }
}  // namespace

// Writes the set of photographed scenes into its flag; the pictures themselves are files and are
// not touched.
void Callbacks::PhotoAlbum_Save() {
    if (auto a = album()) a->save();
}

// Replaces the set in memory by the one in the flag, so scenes noted since the last save are
// forgotten.
void Callbacks::PhotoAlbum_Load() {
    if (auto a = album()) a->load();
}

void Callbacks::PhotoAlbum_TakePhoto(bool flashHidden, bool animationHidden,
                                     const std::optional<std::string>& fileName,
                                     const std::optional<std::string>& folder, bool saveImage) {
    if (auto a = album()) a->takePhoto(flashHidden, animationHidden, fileName, folder, saveImage);
}

void Callbacks::PhotoAlbum_Close() {
    if (auto a = album()) a->close();
}

void Callbacks::PhotoAlbum_Open() {
    if (auto a = album()) a->open();
}

// A null answer from PhotoAlbum_IsOpen counts as closed; the open call that follows then finds no
// manager either and does nothing.
void Callbacks::PhotoAlbum_Toggle() {
    if (Utils::truthy(PhotoAlbum_IsOpen()))
        PhotoAlbum_Close();
    else
        PhotoAlbum_Open();
}

// Not a pure read: the first question in a slot stores the default, on, in the slot's flags.
bool Callbacks::PhotoAlbum_IsFlashEnabled() {
    auto a = album();
    return a && a->isFlashEnabled();
}

bool Callbacks::PhotoAlbum_IsPhotoAnimationEnabled() {
    auto a = album();
    return a && a->isPhotoAnimationEnabled();
}

json Callbacks::PhotoAlbum_GetPhotoCount() {
    auto a = album();
    return a ? json(a->photoCount()) : json(0);
}

// The answer is true or null, never false, so a caller must test for truth and not compare with
// false.
json Callbacks::PhotoAlbum_HasPhotoBeenTakenInScene(const std::string& alias) {
    auto a = album();
    return a && a->photographedScenes().count(alias) ? json(true) : json();
}

// Three answers are possible: true, false, or null when no manager runs.
json Callbacks::PhotoAlbum_IsOpen() {
    auto a = album();
    return a ? json(a->isOpen()) : json();
}

json Callbacks::PhotoAlbum_IsDeckOpen() {
    auto a = album();
    return a ? json(a->isDeckOpen()) : json();
}

void Callbacks::PhotoAlbum_DisableInput() {
    if (auto a = album()) a->setInputDisabled(true);
}
void Callbacks::PhotoAlbum_EnableInput() {
    if (auto a = album()) a->setInputDisabled(false);
}
// Removes picture files only. The set of photographed scenes stays, so
// PhotoAlbum_HasPhotoBeenTakenInScene still answers true afterwards.
void Callbacks::PhotoAlbum_DeleteAllPhotos() {
    if (auto a = album()) a->deleteAllPhotos();
}
json Callbacks::PhotoAlbum_GetPhotos() {
    auto a = album();
    return a ? a->getPhotos() : json();
}
// Without a time the manager takes the current second, which becomes the file's name.
void Callbacks::PhotoAlbum_AddPhoto(const std::string& image, const std::optional<std::string>& notesImage,
                                    std::optional<long long> time, bool locked) {
    if (auto a = album()) a->addPhoto(image, notesImage, time, locked);
}

double Callbacks::PhotoAlbum_GetPhotoQuality() {
    auto a = album();
    return a ? a->photoQuality() : 1;
}
// The number is stored as given and limited only when read: after setting 9,
// PhotoAlbum_GetPhotoQuality answers 4.
void Callbacks::PhotoAlbum_SetPhotoQuality(double quality) {
    if (auto a = album()) a->setPhotoQuality(quality);
}
// Stored as the number 1, and 0 for disabling, because the manager's reading compares with 1.
void Callbacks::PhotoAlbum_EnablePhotoAnimation() {
    if (auto a = album()) a->setPhotoAnimationEnabled(true);
}
void Callbacks::PhotoAlbum_DisablePhotoAnimation() {
    if (auto a = album()) a->setPhotoAnimationEnabled(false);
}
void Callbacks::PhotoAlbum_EnableFlash() {
    if (auto a = album()) a->setFlashEnabled(true);
}
void Callbacks::PhotoAlbum_DisableFlash() {
    if (auto a = album()) a->setFlashEnabled(false);
}
bool Callbacks::PhotoAlbum_IsLoadLastViewedPhotoEnabled() {
    auto a = album();
    return a && a->isLoadLastViewedPhotoEnabled();
}
// Unlike the other switches this one is stored as a boolean and read by its truth.
void Callbacks::PhotoAlbum_EnableLoadLastViewedPhoto() {
    if (auto a = album()) a->setLoadLastViewedPhotoEnabled(true);
}
void Callbacks::PhotoAlbum_DisableLoadLastViewedPhoto() {
    if (auto a = album()) a->setLoadLastViewedPhotoEnabled(false);
}
bool Callbacks::PhotoAlbum_IsDisplayStatusTextEnabled() {
    auto a = album();
    return a && a->isDisplayStatusTextEnabled();
}
void Callbacks::PhotoAlbum_EnableDisplayStatusText() {
    if (auto a = album()) a->setDisplayStatusTextEnabled(true);
}
void Callbacks::PhotoAlbum_DisableDisplayStatusText() {
    if (auto a = album()) a->setDisplayStatusTextEnabled(false);
}
// Limited on reading, not here: a stored 3 reads back as 1 and a stored -2 as 0.
void Callbacks::PhotoAlbum_SetFlashBrightness(double brightness) {
    if (auto a = album()) a->setFlashBrightness(brightness);
}
double Callbacks::PhotoAlbum_GetFlashBrightness() {
    auto a = album();
    return a ? a->flashBrightness() : 1;
}
void Callbacks::PhotoAlbum_SetPhotoScrollSpeed(double speed) {
    if (auto a = album()) a->setPhotoScrollSpeed(speed);
}
double Callbacks::PhotoAlbum_GetPhotoScrollSpeed() {
    auto a = album();
    return a ? a->photoScrollSpeed() : 1;
}
// Acts on the viewer that is open now; nothing is remembered for one opened later.
void Callbacks::PhotoAlbum_HideCloseButton() {
    if (auto a = album()) a->setCloseButtonVisible(false);
}
void Callbacks::PhotoAlbum_ShowCloseButton() {
    if (auto a = album()) a->setCloseButtonVisible(true);
}

// Sharing: the notes path is a text or nothing.
namespace {
// Null, false, a number or a table all mean "no notes"; an empty text is still a text and is
// passed on.
std::optional<std::string> notesOf(const json& notesPath) {
    return notesPath.is_string() ? std::optional(notesPath.get<std::string>()) : std::nullopt;
}
// The common path of the four sharing routes. Without a running manager the callback is not
// called, so a caller must not wait for it.
void share(PhotoAlbum::ShareRoute route, const std::string& path, const json& notesPath,
           Callbacks::Reply callback) {
    if (auto a = album()) a->sharePhoto(route, path, notesOf(notesPath), callback);
}
}  // namespace
// Saving has its own manager method and so bypasses the route helper, but treats the notes
// argument the same way.
void Callbacks::PhotoAlbum_SavePhotoToDisk(const std::string& path, const json& notesPath, Reply callback) {
    if (auto a = album()) a->savePhotoToDisk(path, notesOf(notesPath), callback);
}
void Callbacks::PhotoAlbum_SharePhotoOnFacebook(const std::string& path, const json& notesPath,
                                                Reply callback) {
    share(PhotoAlbum::ShareRoute::Facebook, path, notesPath, std::move(callback));
}
void Callbacks::PhotoAlbum_SharePhotoOnTwitter(const std::string& path, const json& notesPath,
                                               Reply callback) {
    share(PhotoAlbum::ShareRoute::Twitter, path, notesPath, std::move(callback));
}
void Callbacks::PhotoAlbum_SharePhotoInEmail(const std::string& path, const json& notesPath, Reply callback) {
    share(PhotoAlbum::ShareRoute::Email, path, notesPath, std::move(callback));
}
void Callbacks::PhotoAlbum_SharePhotoViaAndroid(const std::string& path, const json& notesPath,
                                                Reply callback) {
    share(PhotoAlbum::ShareRoute::Android, path, notesPath, std::move(callback));
}

}  // namespace adventure
