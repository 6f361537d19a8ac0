/*
 * Forwards a menu page's advertising buttons to the AdsManager singleton, and does nothing while
 * there is none. The reward subscription lasts from onEnable to onDisable; subscribedAds_
 * remembers which manager it was made on, so the same one is unsubscribed even if Instance has
 * changed since.
 */
#include "game/menus/menu_script.h"

#include "engine/scene/reflection.h"
#include "game/menus/ads_manager.h"

namespace quarn::game {

namespace {
const bool registered = [] {
    reflectComponent<MenuScript>("MenuScript")
        .method("StartInterstitial", &MenuScript::StartInterstitial)
        .method("ShowBannerBottom", &MenuScript::ShowBannerBottom)
        .method("ShowBannerTop", &MenuScript::ShowBannerTop)
        .method("RewardedVideo", &MenuScript::RewardedVideo);
    return true;
}();
}  // namespace

void MenuScript::start() { ShowBannerTop(); }

void MenuScript::onEnable() {
    AdsManager* ads = AdsManager::Instance.get();
    if (!ads) return;
    subscribedAds_ = ads;
    // The handler is empty, so no result is credited here; the token is kept because onDisable
    // needs it to unsubscribe.
    rewardSubscription_ = ads->OnRewardedVideoCallBack.subscribe([](RewardVideoResults, RewardType, int) {});
}

void MenuScript::onDisable() {
    if (AdsManager* ads = subscribedAds_.get()) ads->OnRewardedVideoCallBack.unsubscribe(rewardSubscription_);
    subscribedAds_.reset();
}

void MenuScript::StartInterstitial() {
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowIntersitialAd();
}

void MenuScript::ShowBannerBottom() {
    if (AdsManager* ads = AdsManager::Instance.get()) {
        ads->HideBanner();
        ads->ShowBannerBottom();
    }
}

void MenuScript::ShowBannerTop() {
    if (AdsManager* ads = AdsManager::Instance.get()) {
        // Hiding comes first, since in the reverse order it would act on the banner just
        // requested.
        ads->HideBanner();
        ads->ShowBannerTop();
    }
}

void MenuScript::RewardedVideo() {
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowRewardedVideo(RewardType::Cash, 100);
}

}  // namespace quarn::game
