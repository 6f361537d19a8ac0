/*
 * Makes the banner positions known to reflection by name, through an initialiser run during static
 * initialisation.
 */
#include "engine/scene/reflection.h"
#include "kits/ads/ad_mediation.h"

namespace quarn::ads {
namespace {
const bool registered = [] {
    reflectEnum<BannerPosition>("BannerPosition", {{"TOP", BannerPosition::TOP}, {"BOTTOM", BannerPosition::BOTTOM}});
    return true;
}();
}  // namespace
}  // namespace quarn::ads
