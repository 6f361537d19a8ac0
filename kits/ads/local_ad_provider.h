#pragma once
// An ad-mediation provider that needs no network: it shows its own banner strip, interstitial page
// and rewarded-video page (drawn by LocalAdOverlay) and sends the notifications a real SDK would.
// Whether an interstitial or a video is available is a setting; the preference store may override it
// so that QA scripts choose.
#include "kits/ads/ad_mediation.h"

#include <string_view>
#include <vector>

namespace quarn {
class World;
}

namespace quarn::ads {

struct LocalAdSettings {
    bool interstitialAvailable = true;
    bool rewardedVideoAvailable = true;
    float videoSeconds = 5;  // length of the rewarded video's countdown
};

// Integer preferences (1 available, 0 not) that override the settings while present.
inline constexpr std::string_view kInterstitialAvailableKey = "localAds.interstitialAvailable";
inline constexpr std::string_view kRewardedVideoAvailableKey = "localAds.rewardedVideoAvailable";

class LocalAdProvider : public AdMediation {
public:
    enum class Page { None, Interstitial, RewardedVideo };

    LocalAdProvider(World& world, LocalAdSettings settings);

    void init(const std::string& appKey, const AdUnits& units) override;
    void validateIntegration() override;
    void loadBanner(BannerPosition position) override;
    void displayBanner() override;
    void hideBanner() override;
    void destroyBanner() override;
    void loadInterstitial() override;
    bool isInterstitialReady() const override;
    void showInterstitial() override;
    bool isRewardedVideoAvailable() const override;
    void showRewardedVideo() override;

    // --- What the overlay shows and the buttons it offers ---
    const std::string& appKey() const { return appKey_; }
    bool bannerVisible() const { return bannerLoaded_ && bannerShown_; }
    BannerPosition bannerPosition() const { return bannerPosition_; }
    Page page() const { return page_; }
    float videoSecondsLeft() const { return videoLeft_; }
    void closeInterstitial();
    // Closing the video before its end: no reward.
    void skipVideo();

    // Runs the video countdown and the pending loads, then delivers the notifications they caused.
    void advance(float unscaledSeconds);

private:
    bool available(std::string_view overrideKey, bool setting) const;
    void queue(Event<>& notification) { pending_.push_back(&notification); }

    World& world_;
    LocalAdSettings settings_;
    std::string appKey_;
    bool bannerLoaded_ = false;
    bool bannerShown_ = false;
    BannerPosition bannerPosition_ = BannerPosition::BOTTOM;
    bool interstitialLoading_ = false;
    bool interstitialLoaded_ = false;
    Page page_ = Page::None;
    float videoLeft_ = 0;
    std::vector<Event<>*> pending_;
};

}  // namespace quarn::ads
