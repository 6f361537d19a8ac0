/*
 * Hands each frame's unscaled time to the local ad provider, so the video countdown does not
 * follow the game's time scale.
 */
#include "kits/ads/local_ad_overlay.h"

#include "engine/core/time.h"
#include "engine/scene/reflection.h"
#include "kits/ads/local_ad_provider.h"

namespace quarn::ads {

namespace {
const bool registered = [] {
    reflectComponent<LocalAdOverlay>("LocalAdOverlay");
    return true;
}();
}  // namespace

void LocalAdOverlay::update() {
    if (provider) provider->advance(time().unscaledDeltaTime);
}

}  // namespace quarn::ads
