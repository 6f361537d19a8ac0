#pragma once
// Sets a world up with the local ad-mediation and analytics providers and the overlay that shows them.
#include "kits/ads/ad_services.h"
#include "kits/ads/local_ad_provider.h"

#include <string>

namespace quarn {
class World;
}

namespace quarn::ads {

// analyticsPath: the JSON-lines file the events are appended to.
AdServices& installLocalAds(World& world, const LocalAdSettings& settings, const std::string& analyticsPath);

}  // namespace quarn::ads
