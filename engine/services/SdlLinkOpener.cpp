// SDL_OpenURL execs the platform's opener directly with the link as one argument.
#include "engine/services/SdlLinkOpener.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

bool SdlLinkOpener::open(const std::string& url) {
    // Only accepted links get here; checking again keeps the opener safe on its own.
    if (!IsAcceptedWebLink(url)) return false;
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::error(std::string("SDL_OpenURL failed: ") + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace engine
