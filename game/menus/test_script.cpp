/*
 * Turns the selected AdPlacement into a call on the AdsManager singleton, followed by a named
 * event for all placements except Loading. The rewarded placement goes through PlayReward, which
 * can also be called directly and which keeps a result subscription open until the first answer
 * arrives. Without a manager, both entry points do nothing.
 */
#include "game/menus/test_script.h"

#include "engine/core/world.h"
#include "engine/scene/reflection.h"
#include "engine/ui/text.h"
#include "game/menus/ads_manager.h"

namespace quarn::game {

namespace {
const bool registered = [] {
    using P = TestScript::Placement;
    reflectEnum<P>("Placement", {{"ShowBanner", P::ShowBanner},
                                 {"HideBanner", P::HideBanner},
                                 {"ShowInterstitial", P::ShowInterstitial},
                                 {"ShowRewardedVideo", P::ShowRewardedVideo},
                                 {"Loading", P::Loading}});
    reflectComponent<TestScript>("TestScript")
        .field("AdPlacement", &TestScript::AdPlacement)
        .field("buttonText", &TestScript::buttonText)
        .method("ShowPlacement", &TestScript::ShowPlacement)
        .method("PlayReward", &TestScript::PlayReward);
    return true;
}();
}  // namespace

void TestScript::ShowPlacement(const std::string&) {
    AdsManager* ads = AdsManager::Instance.get();
    if (!ads) return;
    switch (AdPlacement) {
        case Placement::ShowBanner:
            ads->ShowBanner();
            ads->SetEvent("Banner_Show");
            break;
        case Placement::HideBanner:
            ads->HideBanner();
            ads->SetEvent("Banner Hide");
            break;
        case Placement::ShowInterstitial:
            // The interstitial is asked for through the manager's game-complete call, not a direct
            // show call.
            ads->OnGameComplete();
            ads->SetEvent("Interstitial Show");
            break;
        case Placement::ShowRewardedVideo:
            PlayReward();
            ads->SetEvent("Rewarded Video Show");
            break;
        case Placement::Loading: ads->LoadScene("NextScene"); break;
    }
}

void TestScript::PlayReward() {
    AdsManager* ads = AdsManager::Instance.get();
    if (!ads) return;
    // Checked before subscribing, so a request that cannot be served adds no handler.
    if (!ads->HasRewardedVideo()) {
        world().log().info("Rewarded Video Not Available");
        return;
    }
    // One result per request: the handler removes itself.
    if (subscribedAds_) subscribedAds_->OnRewardedVideoCallBack.unsubscribe(rewardSubscription_);
    // The manager is remembered and the handler added before the video is requested, so a result
    // reported during the ShowRewardedVideo call still finds both in place.
    subscribedAds_ = ads;
    rewardSubscription_ = ads->OnRewardedVideoCallBack.subscribe(
        [this](RewardVideoResults r, RewardType t, int v) { OnRewardedVideoCall(r, t, v); });
    ads->ShowRewardedVideo(RewardType::Cash, 100);
}

// Ignores the result and credits nothing; its job is to end the subscription. Resetting
// subscribedAds_ also keeps the next PlayReward from unsubscribing a token that is already gone.
void TestScript::OnRewardedVideoCall(RewardVideoResults, RewardType, int) {
    if (AdsManager* ads = subscribedAds_.get()) ads->OnRewardedVideoCallBack.unsubscribe(rewardSubscription_);
    subscribedAds_.reset();
}

}  // namespace quarn::game
