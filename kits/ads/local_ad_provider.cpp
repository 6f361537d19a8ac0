/*
 * Imitates an ad SDK with a few flags and one current page. Calls from the game change that state
 * and at most queue a notification; advance settles a requested interstitial load, counts the
 * video down and then delivers the queue. An interstitial therefore needs a load and then an
 * advance before it can be shown. Interstitial and video share the page, so while one is open the
 * other is refused.
 */
#include "kits/ads/local_ad_provider.h"

#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"

namespace quarn::ads {

LocalAdProvider::LocalAdProvider(World& world, LocalAdSettings settings) : world_(world), settings_(settings) {}

void LocalAdProvider::init(const std::string& appKey, const AdUnits& units) {
    appKey_ = appKey;
    world_.log().info("Local ads started with application key {} (units {}, {}, {})", appKey, units.banner,
                      units.interstitial, units.rewardedVideo);
}

void LocalAdProvider::validateIntegration() { world_.log().info("Local ads integration is valid"); }

void LocalAdProvider::loadBanner(BannerPosition position) {
    bannerPosition_ = position;
    bannerLoaded_ = bannerShown_ = true;
    queue(bannerLoaded);
}

void LocalAdProvider::displayBanner() { bannerShown_ = true; }
void LocalAdProvider::hideBanner() { bannerShown_ = false; }
void LocalAdProvider::destroyBanner() { bannerLoaded_ = bannerShown_ = false; }

void LocalAdProvider::loadInterstitial() {
    // With an interstitial already loaded the request is dropped, and no second ready notification
    // follows.
    if (!interstitialLoaded_) interstitialLoading_ = true;
}

bool LocalAdProvider::isInterstitialReady() const {
    return interstitialLoaded_ && available(kInterstitialAvailableKey, settings_.interstitialAvailable);
}

void LocalAdProvider::showInterstitial() {
    if (!isInterstitialReady() || page_ != Page::None) {
        queue(interstitialShowFailed);
        return;
    }
    // Showing uses up the loaded interstitial, so the next one needs a new load.
    interstitialLoaded_ = false;
    page_ = Page::Interstitial;
}

void LocalAdProvider::closeInterstitial() {
    if (page_ != Page::Interstitial) return;
    page_ = Page::None;
    queue(interstitialClosed);
}

bool LocalAdProvider::isRewardedVideoAvailable() const {
    return available(kRewardedVideoAvailableKey, settings_.rewardedVideoAvailable);
}

void LocalAdProvider::showRewardedVideo() {
    if (!isRewardedVideoAvailable() || page_ != Page::None) return;
    page_ = Page::RewardedVideo;
    videoLeft_ = settings_.videoSeconds;
}

void LocalAdProvider::skipVideo() {
    if (page_ != Page::RewardedVideo) return;
    page_ = Page::None;
    videoLeft_ = 0;
    queue(rewardedVideoClosed);
}

void LocalAdProvider::advance(float unscaledSeconds) {
    if (interstitialLoading_) {
        interstitialLoading_ = false;
        // Availability is read here and again in isInterstitialReady, so an override set after the
        // load still takes effect.
        interstitialLoaded_ = available(kInterstitialAvailableKey, settings_.interstitialAvailable);
        queue(interstitialLoaded_ ? interstitialReady : interstitialLoadFailed);
    }
    if (page_ == Page::RewardedVideo) {
        // A 5 second video advanced by 0.5 each time ends on the tenth call. The reward is queued
        // before the closing, so listeners hear of it first.
        videoLeft_ -= unscaledSeconds;
        if (videoLeft_ <= 0) {
            videoLeft_ = 0;
            page_ = Page::None;
            queue(rewarded);
            queue(rewardedVideoClosed);
        }
    }
    // The queue is emptied before delivery: a handler that loads or shows an ad adds to pending_,
    // not to the list being walked, and its notification waits for the next advance.
    std::vector<Event<>*> due;
    due.swap(pending_);
    for (Event<>* notification : due) notification->invoke();
}

bool LocalAdProvider::available(std::string_view overrideKey, bool setting) const {
    auto* store = world_.service<PreferenceStore>();
    if (!store || !store->hasKey(overrideKey)) return setting;
    return store->getInt(overrideKey, setting ? 1 : 0) != 0;
}

}  // namespace quarn::ads
