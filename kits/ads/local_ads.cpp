/*
 * Builds the local ad services for a world: the service owns both providers, while the overlay, on
 * an object kept across loads, only points at the mediation one.
 */
#include "kits/ads/local_ads.h"

#include "engine/core/world.h"
#include "kits/ads/local_ad_overlay.h"
#include "kits/ads/local_analytics.h"

namespace quarn::ads {

AdServices& installLocalAds(World& world, const LocalAdSettings& settings, const std::string& analyticsPath) {
    auto& services = world.addService<AdServices>();
    auto provider = std::make_unique<LocalAdProvider>(world, settings);
    GameObject& overlay = world.createObject("LocalAdOverlay");
    world.keepAcrossLoads(overlay);
    // The pointer is taken before the move below empties the local unique_ptr; the provider's
    // address stays the same.
    overlay.addComponent<LocalAdOverlay>().provider = provider.get();
    services.mediation = std::move(provider);
    services.analytics = std::make_unique<LocalAnalytics>(analyticsPath, world.log());
    return services;
}

}  // namespace quarn::ads
