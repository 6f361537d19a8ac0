/*
 * Runs an AdsManager against the local ad provider in a World stepped by hand, with preferences
 * and analytics kept in a temporary folder. The constructor registers the services, create()
 * starts a manager and records its reward callbacks in reports, and run() moves time on. The tests
 * then compare the recorded reports with the state of the provider and the manager.
 * AdsManager::Instance is static, so it has to be reset between tests and between two managers
 * that should each become the instance.
 */
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "game/menus/ads_manager.h"
#include "game/menus/app_settings.h"
#include "game/state/game_world.h"
#include "kits/ads/ad_services.h"
#include "kits/ads/local_ad_provider.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <tuple>

namespace quarn::game {
namespace {

using Report = std::tuple<RewardVideoResults, RewardType, int>;

class AdsManagerTest : public ::testing::Test {
protected:
    AdsManagerTest() {
        world.addService<PreferenceStore>(folder.path(), world.log());
        AppSettings settings;
        settings.adsAppKey = "appkey1";
        settings.adsTestKey = "85460dcd5";
        // One second is short enough for run(1.5) to pass the end of a video and long enough for
        // run(0.3) to stop in the middle of it.
        settings.localAds.videoSeconds = 1;
        world.addService<AppSettings>(settings);
    }
    // The body runs before the members are destroyed, so the static reference is cleared while the
    // world still exists.
    ~AdsManagerTest() override { AdsManager::Instance.reset(); }

    AdsManager& create(bool testMode = false) {
        // Created inactive so that testMode is already set when setActive(true) brings the
        // component to life.
        auto& object = world.createObject("AdsManager", nullptr, false);
        auto& manager = object.addComponent<AdsManager>();
        manager.testMode = testMode;
        object.setActive(true);
        manager.OnRewardedVideoCallBack.subscribe(
            [this](RewardVideoResults r, RewardType t, int v) { reports.emplace_back(r, t, v); });
        world.frame(0.1);
        return manager;
    }
    ads::LocalAdProvider& provider() {
        // The cast is unchecked and holds only while the mediation is a LocalAdProvider; the tests
        // call this after create().
        return static_cast<ads::LocalAdProvider&>(*world.service<ads::AdServices>()->mediation);
    }
    void run(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame: run(1.5) gives 15 frames and run(0.3)
        // gives 3.
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) world.frame(0.1);
    }

    testing::TempFolder folder;
    World world;
    CurrentWorldScope scope{world};
    std::vector<Report> reports;
};

TEST_F(AdsManagerTest, TestModeStartsTheMediationWithTheFixedTestKey) {
    EXPECT_EQ(create(false).applicationKey(), "appkey1");
    // The first manager keeps the instance, so it is cleared before a second one is created with
    // the test key.
    AdsManager::Instance.reset();
    EXPECT_EQ(create(true).applicationKey(), "85460dcd5");
    EXPECT_EQ(provider().appKey(), "85460dcd5");
}

TEST_F(AdsManagerTest, ACompletedVideoReportsItsRewardOnceAndLeavesNoListener) {
    auto& ads = create();
    ads.ShowRewardedVideo(RewardType::Cash, 100);
    run(1.5);
    // Comparing the whole vector catches a missing report as well as a doubled one.
    EXPECT_EQ(reports, (std::vector<Report>{{RewardVideoResults::Completed, RewardType::Cash, 100}}));
    EXPECT_EQ(provider().rewarded.size(), 0u);
    EXPECT_EQ(ads._rewardVideoResults, RewardVideoResults::Completed);
}

TEST_F(AdsManagerTest, NoVideoAvailableChangesNothingAndReportsNothing) {
    auto& ads = create();
    world.service<PreferenceStore>()->setInt(ads::kRewardedVideoAvailableKey, 0);
    ads.ShowRewardedVideo(RewardType::Gold, 5);
    run(2);
    EXPECT_TRUE(reports.empty());
    // The refused request was for 5 Gold, so Cash and 0 show that neither of its values was
    // stored.
    EXPECT_EQ(ads._rewardType, RewardType::Cash);
    EXPECT_EQ(ads._rewardValue, 0);
}

TEST_F(AdsManagerTest, ASkippedVideoDoesNotDoubleTheNextVideosReward) {
    auto& ads = create();
    ads.ShowRewardedVideo(RewardType::Cash, 100);
    run(0.3);
    provider().skipVideo();
    run(0.2);
    EXPECT_TRUE(reports.empty()) << "skipping gives nothing";
    ads.ShowRewardedVideo(RewardType::Cash, 100);
    run(1.5);
    // Had the skipped show left its listener behind, this one completion would give two reports.
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(AdsManagerTest, AClosedInterstitialIsReplacedByANewLoad) {
    auto& ads = create();
    run(0.1);
    ASSERT_TRUE(provider().isInterstitialReady()) << "loaded at start";
    ads.ShowIntersitialAd();
    EXPECT_EQ(provider().page(), ads::LocalAdProvider::Page::Interstitial);
    provider().closeInterstitial();
    run(0.3);
    EXPECT_TRUE(provider().isInterstitialReady());
}

TEST_F(AdsManagerTest, AnalyticsStartsCollectingAndEventsLandInTheDataFolder) {
    auto& ads = create();
    EXPECT_TRUE(world.log().contains("Enabling data collection."));
    EXPECT_TRUE(ads.analyticsReady);
    ads.SetEvent("Exit_Screen");
    ads.SetEventWithParam("Level_Screen", "level", 3);
    const std::string lines = folder.read("analytics.jsonl");
    EXPECT_NE(lines.find("\"name\":\"login\""), std::string::npos);
    EXPECT_NE(lines.find("\"name\":\"Exit_Screen\""), std::string::npos);
    // The integer parameter is expected as a bare JSON number, not as the string "3".
    EXPECT_NE(lines.find("\"parameters\":{\"level\":3}"), std::string::npos);
}

TEST_F(AdsManagerTest, TheFirstManagerStaysTheInstanceAndBothSurviveLoads) {
    auto& first = create();
    auto& second = create();
    EXPECT_EQ(AdsManager::Instance.get(), &first);
    EXPECT_EQ(first.gameObject().scene(), kSurvivingScene);
    EXPECT_EQ(second.gameObject().scene(), kSurvivingScene);
}

}  // namespace
}  // namespace quarn::game
