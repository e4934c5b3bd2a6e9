#include "platform/system/sdl/sdl_clipboard.h"

#include <SDL2/SDL.h>

#include "platform/core/files.h"

namespace platform {

bool SdlClipboard::sdlUsable() const { return !sdlFailed_ && SDL_WasInit(SDL_INIT_VIDEO) != 0; }

std::string SdlClipboard::text() const {
    if (!sdlUsable()) return fallback_.text();
    char* s = SDL_GetClipboardText();  // never null, "" when empty or on failure
    std::string out = s ? s : "";
    SDL_free(s);
    return out;
}

void SdlClipboard::setText(const std::string& text) {
    fallback_.setText(text);
    if (!sdlUsable()) return;
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        // Said once: from here on the clipboard is this process's own.
        debugLog(std::string("clipboard: the system clipboard refused text, keeping it in memory: ") +
                 SDL_GetError());
        sdlFailed_ = true;
    }
}

}  // namespace platform
