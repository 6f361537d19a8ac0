#pragma once
// The world's ad-mediation and analytics providers, as one service so a test or the app can choose
// them (local ones, or one configured otherwise) before the game's ads manager starts.
#include "kits/ads/ad_mediation.h"
#include "kits/ads/analytics.h"

#include <memory>

namespace quarn::ads {

struct AdServices {
    std::unique_ptr<AdMediation> mediation;
    std::unique_ptr<Analytics> analytics;
};

}  // namespace quarn::ads
