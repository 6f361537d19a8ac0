#pragma once
// The main menu's button handlers: page changes, the rate / more games / privacy / exit questions,
// free cash for a rewarded video, and the start of a fight through the loading screen.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/menus/reward_types.h"
#include "game/state/world_instance.h"

namespace quarn::game {

class AdsManager;

class MenuManager : public Component {
public:
    static constexpr int kFreeCash = 100;

    static inline WorldInstance<MenuManager> Instance;

    Ref<GameObject> loadingScreen;
    Ref<GameObject> btn_freeCash;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    void RateUs();
    void MoreGames();
    void PrivacyPolicy();
    void Exit();
    void EquipmentScreen();
    void Profile();
    void GameTypeSelection();
    void Settings();
    void ModeSelection();
    void NewGameSelection();
    void LevelSelection();
    void StartGame();
    void FreeCash();
    void ShowRewardedVideo();
    void RewardedVideoTest(RewardVideoResults _results, RewardType _type, int _value);
    void Instance_OnRewardedVideoCallBack1();

private:
    // Asks a yes/no question sliding in from the top; "Yes" runs the action before closing.
    void askYesNo(const char* title, const char* text, std::function<void()> onYes, std::function<void()> onNo = {});
    void creditFreeCash();

    Ref<AdsManager> subscribedAds_;
    Subscription rewardSubscription_ = 0;
};

}  // namespace quarn::game
