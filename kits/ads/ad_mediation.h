#pragma once
// What the game needs from an ad-mediation SDK: one banner, one interstitial at a time and rewarded
// videos, with the notifications such SDKs send. Notifications arrive on the main thread between
// frames, never from inside the call that caused them.
#include "engine/core/event.h"

#include <string>

namespace quarn::ads {

enum class BannerPosition : int { TOP = 1, BOTTOM = 2 };

struct AdUnits {
    std::string banner = "banner";
    std::string interstitial = "interstitial";
    std::string rewardedVideo = "rewardedVideo";
};

class AdMediation {
public:
    virtual ~AdMediation() = default;

    virtual void init(const std::string& appKey, const AdUnits& units) = 0;
    virtual void validateIntegration() = 0;

    virtual void loadBanner(BannerPosition position) = 0;
    virtual void displayBanner() = 0;
    virtual void hideBanner() = 0;
    virtual void destroyBanner() = 0;

    virtual void loadInterstitial() = 0;
    virtual bool isInterstitialReady() const = 0;
    virtual void showInterstitial() = 0;

    virtual bool isRewardedVideoAvailable() const = 0;
    virtual void showRewardedVideo() = 0;

    Event<> bannerLoaded;
    Event<> interstitialReady;
    Event<> interstitialLoadFailed;
    Event<> interstitialShowFailed;
    Event<> interstitialClosed;
    Event<> rewardedVideoClosed;
    // The video was watched to its end: the player has earned the reward.
    Event<> rewarded;
};

}  // namespace quarn::ads
