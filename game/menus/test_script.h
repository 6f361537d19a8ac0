#pragma once
// A test panel button that drives one advertising placement through the ads manager.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/menus/reward_types.h"

#include <string>

namespace quarn {
class Text;
}

namespace quarn::game {

class AdsManager;

class TestScript : public Component {
public:
    enum class Placement : int { ShowBanner, HideBanner, ShowInterstitial, ShowRewardedVideo, Loading };

    Placement AdPlacement = Placement::ShowBanner;
    Ref<Text> buttonText;

    // The argument is not used: the placement decides.
    void ShowPlacement(const std::string& ignored);
    void PlayReward();

private:
    void OnRewardedVideoCall(RewardVideoResults results, RewardType type, int value);

    Ref<AdsManager> subscribedAds_;
    Subscription rewardSubscription_ = 0;
};

}  // namespace quarn::game
