#pragma once
// The game's one contact with the ad-mediation and analytics services: banners, interstitials,
// rewarded videos and named events. Screens reach it through Instance after testing it exists.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/menus/reward_types.h"
#include "game/state/world_instance.h"
#include "kits/ads/ad_mediation.h"

#include <string>

namespace quarn::ads {
struct AdServices;
}

namespace quarn::game {

class AdsManager : public Component {
public:
    using OnRewardedVideo = Event<RewardVideoResults, RewardType, int>;

    static inline WorldInstance<AdsManager> Instance;

    bool testMode = false;
    ads::BannerPosition mainBannerPosition = ads::BannerPosition::BOTTOM;
    Ref<GameObject> canvasObj;
    Ref<GameObject> loading;  // template of a loading panel carrying Loading
    RewardVideoResults _rewardVideoResults = RewardVideoResults::Completed;
    RewardType _rewardType = RewardType::Cash;
    int _rewardValue = 0;
    bool analyticsReady = false;
    OnRewardedVideo OnRewardedVideoCallBack;

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    void ShowBanner();
    void ShowBannerTop();
    void ShowBannerBottom();
    void HideBanner();
    void ShowIntersitialAd();
    // Screen notifications: they show no advertisement.
    void OnLoading() {}
    void OnHomeButton() {}
    void OnNextButton() {}
    void OnReplayButton() {}
    void OnGamePause() {}
    void OnGameFail() {}
    void OnGameComplete() {}
    void OnMoreGames() {}
    void OnExitScreen() {}
    void OnSettingsScreen() {}

    bool HasRewardedVideo() const;
    // Shows a video; when it is watched to the end, every subscriber hears (Completed, type, amount)
    // once. A video closed early reports nothing.
    void ShowRewardedVideo(RewardType rewardType, int rewardAmount);

    void SetEvent(const std::string& EventName);
    void SetEventWithParam(const std::string& ScreenName, const std::string& EventName, int value);

    // A copy of the loading panel, placed under the canvas, loads the scene.
    void LoadScene(const std::string& sceneName);
    void LoadScene(int sceneIndex);
    void SetCanvas(GameObject* canvas) { canvasObj = canvas; }
    GameObject* GetCanvas() const { return canvasObj.get(); }

    // The application key the mediation was started with.
    const std::string& applicationKey() const { return applicationKey_; }

private:
    ads::AdServices& services();
    void startMediation();
    void startAnalytics();
    void dropRewardListener();
    void reportReward();
    class Loading* createLoadingPanel();

    std::string applicationKey_;
    Subscription rewardListener_ = 0;
    Subscription reloadOnLoadFailed_ = 0, reloadOnShowFailed_ = 0, reloadOnClosed_ = 0;
};

}  // namespace quarn::game
