#pragma once
// Advertising buttons for a menu page: an interstitial, the banner at the top or bottom, and a
// rewarded video whose result it listens to without acting on it.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace quarn::game {

class AdsManager;

class MenuScript : public Component {
public:
    void start() override;
    void onEnable() override;
    void onDisable() override;

    void StartInterstitial();
    void ShowBannerBottom();
    void ShowBannerTop();
    void RewardedVideo();

private:
    Ref<AdsManager> subscribedAds_;
    Subscription rewardSubscription_ = 0;
};

}  // namespace quarn::game
