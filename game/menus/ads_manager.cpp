/*
 * Connects the game to the ad and analytics services kept on the world. awake claims Instance and
 * makes sure the services exist, onEnable ties the reloading of interstitials to their events, and
 * start initializes mediation, requests the first ads and turns on event logging. A rewarded video
 * runs from ShowRewardedVideo, which stores the reward, through the mediation's rewarded event to
 * reportReward, which hands it to OnRewardedVideoCallBack. Scene loads go through a loading panel
 * copied from the loading object.
 */
#include "game/menus/ads_manager.h"

#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/reflection.h"
#include "game/menus/app_settings.h"
#include "game/menus/loading.h"
#include "kits/ads/local_ads.h"

#include <filesystem>

namespace quarn::game {

namespace {

constexpr double kSessionTimeoutSeconds = 30 * 60;

const bool registered = [] {
    reflectEnum<RewardVideoResults>("RewardVideoResults", {{"Completed", RewardVideoResults::Completed},
                                                           {"Skipped", RewardVideoResults::Skipped},
                                                           {"Failed", RewardVideoResults::Failed}});
    reflectEnum<RewardType>("RewardType", {{"Cash", RewardType::Cash},
                                           {"Gold", RewardType::Gold},
                                           {"Coins", RewardType::Coins},
                                           {"Grenades", RewardType::Grenades}});
    reflectComponent<AdsManager>("AdsManager")
        .field("testMode", &AdsManager::testMode)
        .field("mainBannerPosition", &AdsManager::mainBannerPosition)
        .field("canvasObj", &AdsManager::canvasObj)
        .field("loading", &AdsManager::loading)
        .method("ShowBanner", &AdsManager::ShowBanner)
        .method("ShowBannerTop", &AdsManager::ShowBannerTop)
        .method("ShowBannerBottom", &AdsManager::ShowBannerBottom)
        .method("HideBanner", &AdsManager::HideBanner)
        .method("ShowIntersitialAd", &AdsManager::ShowIntersitialAd)
        .method("SetEvent", &AdsManager::SetEvent);
    return true;
}();

// The local analytics file sits beside the preference store, in the player's data folder; a world
// without a store (a tool, a test) has no data folder and keeps its events off the disk.
std::string analyticsPath(World& world) {
    auto* store = world.service<PreferenceStore>();
    if (!store) return {};
    // A store at data/prefs.json puts the events in data/analytics.jsonl.
    return (std::filesystem::path(store->path()).parent_path() / "analytics.jsonl").string();
}

}  // namespace

// Installs the local services only when the world has none, so a set registered earlier is used as
// it is.
ads::AdServices& AdsManager::services() {
    if (auto* existing = world().service<ads::AdServices>()) return *existing;
    return ads::installLocalAds(world(), appSettings(world()).localAds, analyticsPath(world()));
}

void AdsManager::awake() {
    if (!Instance.in(&world())) Instance = this;
    // A second manager is kept too: only the first one is reached through Instance.
    world().keepAcrossLoads(gameObject());
    services();
}

void AdsManager::start() {
    startMediation();
    startAnalytics();
}

void AdsManager::startMediation() {
    const AppSettings& settings = appSettings(world());
    applicationKey_ = testMode ? settings.adsTestKey : settings.adsAppKey;
    auto& mediation = *services().mediation;
    mediation.init(applicationKey_, ads::AdUnits{});
    mediation.validateIntegration();
    mediation.loadBanner(mainBannerPosition);
    mediation.loadInterstitial();
}

void AdsManager::startAnalytics() {
    world().log().info("Enabling data collection.");
    auto& analytics = *services().analytics;
    analytics.setCollectionEnabled(true);
    analytics.setUserProperty(ads::kSignUpMethodProperty, "Google");
    analytics.setSessionTimeout(kSessionTimeoutSeconds);
    analyticsReady = true;
    analytics.logEvent(ads::kLoginEvent);
}

// An interstitial is asked for again after a failed load, a failed show or a close, so that one
// can be ready for the next ShowIntersitialAd. The handlers capture this manager, and their tokens
// are kept so that onDisable removes exactly these three.
void AdsManager::onEnable() {
    auto& mediation = *services().mediation;
    auto reload = [this] { services().mediation->loadInterstitial(); };
    reloadOnLoadFailed_ = mediation.interstitialLoadFailed.subscribe(reload);
    reloadOnShowFailed_ = mediation.interstitialShowFailed.subscribe(reload);
    reloadOnClosed_ = mediation.interstitialClosed.subscribe(reload);
}

void AdsManager::onDisable() {
    auto& mediation = *services().mediation;
    mediation.interstitialLoadFailed.unsubscribe(reloadOnLoadFailed_);
    mediation.interstitialShowFailed.unsubscribe(reloadOnShowFailed_);
    mediation.interstitialClosed.unsubscribe(reloadOnClosed_);
}

// The reward listener captures this manager, so it must go before the manager does. Instance is
// cleared only by the manager that holds it; a second one leaves it alone.
void AdsManager::onDestroy() {
    dropRewardListener();
    if (Instance.in(&world()) == this) Instance.reset(&world());
}

void AdsManager::ShowBanner() { services().mediation->loadBanner(mainBannerPosition); }
void AdsManager::ShowBannerTop() { services().mediation->loadBanner(ads::BannerPosition::TOP); }
void AdsManager::ShowBannerBottom() { services().mediation->loadBanner(ads::BannerPosition::BOTTOM); }

void AdsManager::HideBanner() {
    auto& mediation = *services().mediation;
    mediation.hideBanner();
    mediation.destroyBanner();
}

void AdsManager::ShowIntersitialAd() {
    auto& mediation = *services().mediation;
    if (mediation.isInterstitialReady()) mediation.showInterstitial();
}

bool AdsManager::HasRewardedVideo() const {
    return const_cast<AdsManager*>(this)->services().mediation->isRewardedVideoAvailable();
}

void AdsManager::ShowRewardedVideo(RewardType rewardType, int rewardAmount) {
    if (!HasRewardedVideo()) return;
    // Stored before the video is shown, because reportReward reads both when the reward arrives.
    _rewardType = rewardType;
    _rewardValue = rewardAmount;
    // One listener at a time: a video closed early leaves none behind, so the next video's reward
    // is reported once.
    dropRewardListener();
    auto& mediation = *services().mediation;
    rewardListener_ = mediation.rewarded.subscribe([this] { reportReward(); });
    mediation.showRewardedVideo();
}

// The listener is dropped before the callback runs, so a handler that starts another video at once
// keeps that video's new listener.
void AdsManager::reportReward() {
    dropRewardListener();
    _rewardVideoResults = RewardVideoResults::Completed;
    OnRewardedVideoCallBack.invoke(RewardVideoResults::Completed, _rewardType, _rewardValue);
}

// A rewardListener_ of 0 means none is subscribed. The service is looked up directly instead of
// through services(), which could install a new set just to unsubscribe while the manager is being
// destroyed.
void AdsManager::dropRewardListener() {
    if (rewardListener_ == 0) return;
    if (auto* services = world().service<ads::AdServices>()) services->mediation->rewarded.unsubscribe(rewardListener_);
    rewardListener_ = 0;
}

void AdsManager::SetEvent(const std::string& EventName) { services().analytics->logEvent(EventName); }

// ScreenName becomes the event's name and EventName the key of its one parameter: "Shop", "Open"
// and 2 log the event Shop with Open = 2.
void AdsManager::SetEventWithParam(const std::string& ScreenName, const std::string& EventName, int value) {
    services().analytics->logEvent(ScreenName, {{EventName, value}});
}

// Null when no loading object is set or the copy carries no Loading; without a canvas the copy is
// made with no parent.
Loading* AdsManager::createLoadingPanel() {
    GameObject* original = loading.get();
    if (!original) return nullptr;
    GameObject* canvas = canvasObj.get();
    GameObject& panel = world().instantiate(*original, canvas ? &canvas->transform() : nullptr);
    return panel.getComponent<Loading>();
}

// The panel does the actual loading, so without one the call has no effect and the current scene
// stays.
void AdsManager::LoadScene(const std::string& sceneName) {
    if (Loading* panel = createLoadingPanel()) panel->LoadNextLevel(sceneName);
}

void AdsManager::LoadScene(int sceneIndex) {
    if (Loading* panel = createLoadingPanel()) panel->LoadNextLevel(sceneIndex);
}

}  // namespace quarn::game
