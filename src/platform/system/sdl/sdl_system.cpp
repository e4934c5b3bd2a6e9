/*
 * Implements the desktop services with SDL and a launcher passed in at construction. Links go
 * through the policy before the launcher sees them, and cursor pictures are checked before the
 * current cursor changes, so a refused request leaves the earlier state in place. A headless
 * object makes the same checks but keeps only flags, without calling SDL's cursor functions.
 * Failures are logged through one shared set of lines already reported.
 */
#include "platform/system/sdl/sdl_system.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>

#include "platform/system/link_policy.h"

namespace platform {

namespace {

std::string preferredLocale() {
    std::string out;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // SDL ends the list with an entry whose language is null, so an empty list is caught here;
        // country may be null on its own.
        if (locales[0].language) {
            out = locales[0].language;
            if (locales[0].country) out += std::string("_") + locales[0].country;
        }
        SDL_free(locales);
    }
    return out;
}

}  // namespace

SdlSystem::SdlSystem(const Files& files, bool headless, uint64_t seed, Launch launch)
    : System(seed), files_(files), headless_(headless), launch_(std::move(launch)) {
    device_ = readDeviceInfo([](const char* name) { return std::getenv(name); }, "/sys/class/dmi/id",
                             preferredLocale());
}

SdlSystem::~SdlSystem() {
    if (cursor_) {
        SDL_SetCursor(SDL_GetDefaultCursor());
        SDL_FreeCursor(cursor_);
    }
}

void SdlSystem::reportOnce(const std::string& line) {
    // insert tells whether the line was new, so identical text is logged once per object, while a
    // line naming another path is logged again.
    if (reported_.insert(line).second) debugLog(line);
}

bool SdlSystem::openUrl(const std::string& url) {
    if (!isAllowedLink(url)) {
        // The scheme only: a link can carry a token, and the debug output is no place for one.
        std::string scheme = linkScheme(url);
        reportOnce("system: not opening a link " +
                   (scheme.empty() ? "without a scheme" : "of scheme '" + scheme + ":'"));
        return false;
    }
    // An empty launch_ is tested first, since calling an empty std::function throws.
    if (!launch_ || !launch_(url)) {
        reportOnce("system: the desktop cannot open links");
        return false;
    }
    lastUrl_ = url;
    return true;
}

void SdlSystem::showCursor() {
    visible_ = true;
    if (!headless_) SDL_ShowCursor(SDL_ENABLE);
}

void SdlSystem::hideCursor() {
    visible_ = false;
    if (!headless_) SDL_ShowCursor(SDL_DISABLE);
}

bool SdlSystem::cursorVisible() const {
    if (headless_) return visible_;
    // SDL_QUERY reads the state without changing it.
    return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
}

bool SdlSystem::setCursorImage(const std::string& path, BaseDir base, int hotX, int hotY) {
    auto file = files_.pathFor(path, base);
    if (!file || !std::filesystem::is_regular_file(*file)) {
        reportOnce("cursor: no file for '" + path + "'");
        return false;
    }
    SDL_Surface* picture = IMG_Load(file->c_str());
    if (!picture) {
        reportOnce("cursor: cannot load '" + path + "': " + IMG_GetError());
        return false;
    }
    // Pixels count from 0: a 32x32 picture takes hot spot coordinates from 0 to 31, and 32 is
    // refused.
    bool inside = hotX >= 0 && hotY >= 0 && hotX < picture->w && hotY < picture->h;
    if (!inside) {
        reportOnce("cursor: hot spot " + std::to_string(hotX) + "," + std::to_string(hotY) +
                   " lies outside '" + path + "' (" + std::to_string(picture->w) + "x" +
                   std::to_string(picture->h) + ")");
        SDL_FreeSurface(picture);
        return false;
    }
    if (headless_) {
        SDL_FreeSurface(picture);
        custom_ = true;
        return true;
    }
    SDL_Cursor* made = SDL_CreateColorCursor(picture, hotX, hotY);
    SDL_FreeSurface(picture);  // the cursor keeps its own copy
    if (!made) {
        reportOnce("cursor: cannot make a cursor of '" + path + "': " + SDL_GetError());
        return false;
    }
    // The new cursor goes in before the old one is freed, so the cursor in use is never the one
    // being destroyed.
    SDL_SetCursor(made);
    if (cursor_) SDL_FreeCursor(cursor_);
    cursor_ = made;
    custom_ = true;
    return true;
}

void SdlSystem::resetCursor() {
    custom_ = false;
    if (headless_ || !cursor_) return;
    SDL_SetCursor(SDL_GetDefaultCursor());
    SDL_FreeCursor(cursor_);
    cursor_ = nullptr;
}

}  // namespace platform
