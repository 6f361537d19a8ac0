/*
 * Opens an address through SDL; a null error pointer simply discards the failure reason.
 */
#include "engine/platform/url_opener.h"

#include <SDL.h>

namespace quarn {

bool UrlOpener::open(const std::string& address, std::string* error) const {
    if (SDL_OpenURL(address.c_str()) == 0) return true;
    if (error) *error = SDL_GetError();
    return false;
}

}  // namespace quarn
