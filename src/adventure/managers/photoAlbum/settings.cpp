// The camera settings as flags of the current slot. A getter of a fresh slot stores the default
// first, so that the slot holds every setting it has shown.
#include <cmath>

#include "adventure/callbacks.h"
#include "adventure/utils.h"

namespace adventure {

using json = nlohmann::json;

namespace {

// Null is the only sign of an unset flag. A value of an unexpected type is returned as it stands,
// so each caller must check the type before reading it.
json storedOr(const char* flag, const json& fallback) {
    json value = Callbacks::Game_GetFlag(flag);
    if (value.is_null()) {
        Callbacks::Game_SetFlag(flag, fallback);
        value = fallback;
    }
    return value;
}

double numberOr(const char* flag, double fallback) {
    json value = storedOr(flag, fallback);
    // A flag of the wrong type, or one that is not finite, gives the fallback without being
    // overwritten: if it holds "high", each call returns the fallback and the flag keeps "high".
    if (!value.is_number() || !std::isfinite(value.get<double>())) return fallback;
    return value.get<double>();
}

// Only the number 1 counts as on: a flag that holds true reads as off, as the photo code reads it.
bool onOff(const char* flag) {
    // An unset flag is stored as 1, so a setting read through here starts switched on.
    json value = storedOr(flag, 1);
    return value.is_number() && value.get<double>() == 1;
}

// Works when the config has no camera section or no numeric photoQuality: the answer is then 1.0.
double defaultPhotoQuality() {
    json game = Callbacks::Config_GetValue("game");
    json quality = Utils::member(Utils::member(game, "camera"), "photoQuality");
    return quality.is_number() ? quality.get<double>() : 1.0;
}

}  // namespace

double Callbacks::PhotoAlbum_GetPhotoQuality() {
    // The configured default counts only until the first read stores it in the slot. A later
    // change to the config does not reach a slot whose flag is already set.
    return numberOr("photoAlbum-photoQuality", defaultPhotoQuality());
}
void Callbacks::PhotoAlbum_SetPhotoQuality(double quality) {
    // NaN and the infinities have no JSON form and the library writes them as null, which would
    // read back as an unset flag. Such a value is ignored and the earlier setting stays; the other
    // numeric setters do the same.
    if (std::isfinite(quality)) Game_SetFlag("photoAlbum-photoQuality", quality);
}
void Callbacks::PhotoAlbum_EnablePhotoAnimation() { Game_SetFlag("photoAlbum-photoAnimationEnabled", 1); }
void Callbacks::PhotoAlbum_DisablePhotoAnimation() { Game_SetFlag("photoAlbum-photoAnimationEnabled", 0); }
void Callbacks::PhotoAlbum_EnableFlash() { Game_SetFlag("photoAlbum-flashEnabled", 1); }
void Callbacks::PhotoAlbum_DisableFlash() { Game_SetFlag("photoAlbum-flashEnabled", 0); }
// Read by truthiness, since this setting is stored as true or false. Under the onOff rule a stored
// true would count as off, so the pair of setters below and this getter must keep to the same
// form.
bool Callbacks::PhotoAlbum_IsLoadLastViewedPhotoEnabled() {
    return Utils::truthy(storedOr("photoAlbum-loadLastViewedPhotoEnabled", true));
}
void Callbacks::PhotoAlbum_EnableLoadLastViewedPhoto() {
    Game_SetFlag("photoAlbum-loadLastViewedPhotoEnabled", true);
}
void Callbacks::PhotoAlbum_DisableLoadLastViewedPhoto() {
    Game_SetFlag("photoAlbum-loadLastViewedPhotoEnabled", false);
}
bool Callbacks::PhotoAlbum_IsDisplayStatusTextEnabled() {
    return onOff("photoAlbum-displayStatusTextEnabled");
}
// Must store the number 1, not true, because the getter goes through onOff.
void Callbacks::PhotoAlbum_EnableDisplayStatusText() {
    Game_SetFlag("photoAlbum-displayStatusTextEnabled", 1);
}
void Callbacks::PhotoAlbum_DisableDisplayStatusText() {
    Game_SetFlag("photoAlbum-displayStatusTextEnabled", 0);
}
double Callbacks::PhotoAlbum_GetFlashBrightness() { return numberOr("photoAlbum-flashBrightness", 1); }
void Callbacks::PhotoAlbum_SetFlashBrightness(double level) {
    if (std::isfinite(level)) Game_SetFlag("photoAlbum-flashBrightness", level);
}
double Callbacks::PhotoAlbum_GetPhotoScrollSpeed() { return numberOr("photoAlbum-photoScrollSpeed", 1); }
void Callbacks::PhotoAlbum_SetPhotoScrollSpeed(double speed) {
    if (std::isfinite(speed)) Game_SetFlag("photoAlbum-photoScrollSpeed", speed);
}

}  // namespace adventure
