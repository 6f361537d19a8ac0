/*
 * Drives the local ad provider and the local analytics through a real World and a temporary
 * folder, checking which notifications arrive and in what order. In the ad tests, install wires
 * the services and subscribes the recorder, the test acts on the provider, and run steps the world
 * so that video time passes and queued notifications are delivered. The analytics tests skip
 * install and build LocalAnalytics directly on a path in the same folder, then read the file or
 * the world's log back.
 */
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "kits/ads/local_ad_provider.h"
#include "kits/ads/local_ads.h"
#include "kits/ads/local_analytics.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace quarn::ads {
namespace {

// Records the order in which a provider's notifications arrive.
struct Recorder {
    // One list for all six notifications, so a single comparison checks both what came and in
    // which order. It is not cleared during a test: expectations cover everything since listen.
    std::vector<std::string> heard;
    // The callbacks keep this, so the recorder must stay at its address for as long as the
    // provider can notify.
    void listen(AdMediation& ads) {
        ads.rewarded.subscribe([this] { heard.push_back("rewarded"); });
        ads.rewardedVideoClosed.subscribe([this] { heard.push_back("videoClosed"); });
        ads.interstitialReady.subscribe([this] { heard.push_back("interstitialReady"); });
        ads.interstitialLoadFailed.subscribe([this] { heard.push_back("interstitialLoadFailed"); });
        ads.interstitialShowFailed.subscribe([this] { heard.push_back("interstitialShowFailed"); });
        ads.interstitialClosed.subscribe([this] { heard.push_back("interstitialClosed"); });
    }
};

class LocalAdsTest : public ::testing::Test {
protected:
    LocalAdsTest()
        : folder(std::filesystem::temp_directory_path() /
                 ("quarn-local-ads-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
        // A run that was cut short leaves its folder behind; without this, old preferences and
        // analytics lines would leak into the new run.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        store = &world.addService<PreferenceStore>(folder.string(), world.log());
    }
    ~LocalAdsTest() override { std::filesystem::remove_all(folder); }
    LocalAdProvider& install(LocalAdSettings settings = {}) {
        auto& services = installLocalAds(world, settings, (folder / "analytics.jsonl").string());
        // The unchecked cast holds only while installLocalAds puts a LocalAdProvider behind the
        // mediation interface.
        auto& provider = static_cast<LocalAdProvider&>(*services.mediation);
        recorder.listen(provider);
        return provider;
    }
    // Steps whole frames of 0.1 s. Adding 0.5 rounds to the nearest count, so a product just under
    // a whole number does not lose a frame: run(0.6) gives 6.
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) world.frame(0.1);
    }

    std::filesystem::path folder;
    World world;
    PreferenceStore* store = nullptr;
    Recorder recorder;
};

TEST_F(LocalAdsTest, AWatchedVideoEndsInTheRewardedNotificationThenCloses) {
    auto& ads = install({.videoSeconds = 1});
    ads.showRewardedVideo();
    EXPECT_EQ(ads.page(), LocalAdProvider::Page::RewardedVideo);
    run(0.5);
    EXPECT_TRUE(recorder.heard.empty());
    EXPECT_NEAR(ads.videoSecondsLeft(), 0.5, 1e-4);
    // Brings the total to 1.1 s, one frame past the video's length, so rounding in the summed 0.1
    // s steps cannot leave it unfinished.
    run(0.6);
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"rewarded", "videoClosed"}));
    EXPECT_EQ(ads.page(), LocalAdProvider::Page::None);
}

TEST_F(LocalAdsTest, SkippingAVideoClosesItWithoutReward) {
    auto& ads = install({.videoSeconds = 1});
    ads.showRewardedVideo();
    run(0.3);
    ads.skipVideo();
    // Runs well past the 1 s length, so a reward still counting down after the skip would be
    // heard.
    run(2);
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"videoClosed"}));
}

TEST_F(LocalAdsTest, AvailabilityComesFromTheSettingsUnlessAPreferenceOverridesIt) {
    auto& ads = install({.interstitialAvailable = false, .rewardedVideoAvailable = false});
    EXPECT_FALSE(ads.isRewardedVideoAvailable());
    ads.showRewardedVideo();
    EXPECT_EQ(ads.page(), LocalAdProvider::Page::None);
    // The preference is consulted at each query, not at install: the same provider answers true
    // after 1 is stored and false after 0.
    store->setInt(kRewardedVideoAvailableKey, 1);
    EXPECT_TRUE(ads.isRewardedVideoAvailable());
    store->setInt(kRewardedVideoAvailableKey, 0);
    EXPECT_FALSE(ads.isRewardedVideoAvailable());

    ads.loadInterstitial();
    run(0.1);
    // No frame has run since the refused showRewardedVideo, so this exact list also shows that the
    // refusal queued no notification.
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"interstitialLoadFailed"}));
    EXPECT_FALSE(ads.isInterstitialReady());
}

TEST_F(LocalAdsTest, InterstitialLoadsShowsAndReportsItsClosing) {
    auto& ads = install();
    EXPECT_FALSE(ads.isInterstitialReady()) << "nothing loaded yet";
    // Nothing is loaded, so this show fails. Its failure is queued ahead of the load's success,
    // and one frame delivers both in the order of the calls.
    ads.showInterstitial();
    ads.loadInterstitial();
    EXPECT_TRUE(recorder.heard.empty()) << "notifications wait for the next frame";
    run(0.1);
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"interstitialShowFailed", "interstitialReady"}));
    ASSERT_TRUE(ads.isInterstitialReady());
    ads.showInterstitial();
    EXPECT_EQ(ads.page(), LocalAdProvider::Page::Interstitial);
    EXPECT_FALSE(ads.isInterstitialReady()) << "one interstitial is shown once";
    ads.closeInterstitial();
    run(0.1);
    // The list still holds the two earlier names, hence back().
    EXPECT_EQ(recorder.heard.back(), "interstitialClosed");
    EXPECT_EQ(ads.page(), LocalAdProvider::Page::None);
}

TEST_F(LocalAdsTest, BannerLoadsVisibleAtItsPositionAndHidesAndGoes) {
    auto& ads = install();
    ads.loadBanner(BannerPosition::TOP);
    EXPECT_TRUE(ads.bannerVisible());
    EXPECT_EQ(ads.bannerPosition(), BannerPosition::TOP);
    ads.hideBanner();
    EXPECT_FALSE(ads.bannerVisible());
    ads.displayBanner();
    EXPECT_TRUE(ads.bannerVisible());
    // Hiding keeps the banner, as displayBanner brought it back above; destroying drops it, so the
    // next displayBanner has nothing to show.
    ads.destroyBanner();
    ads.displayBanner();
    EXPECT_FALSE(ads.bannerVisible()) << "a destroyed banner must be loaded again";
}

// Parses each line by itself, so a record broken over two lines throws and fails the test. A file
// that cannot be opened gives an empty list.
std::vector<nlohmann::json> readLines(const std::filesystem::path& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST_F(LocalAdsTest, AnalyticsAppendsOneJsonLinePerEventWhileCollectionIsEnabled) {
    const auto path = folder / "analytics.jsonl";
    LocalAnalytics analytics(path.string(), world.log());
    // Collection starts disabled, so this event is dropped and Exit_Screen becomes the first line.
    analytics.logEvent("before_enabling");
    analytics.setCollectionEnabled(true);
    analytics.logEvent("Exit_Screen");
    // The quotes and the line break must be escaped in the file; written raw, they would break the
    // one-record-per-line form.
    analytics.logEvent("Level \"3\"\nend", {{"kills", 7}, {"time", -2}});
    // Opening the same path again must not truncate it. The first instance is still alive when the
    // file is read, so its events must have reached the file without waiting for its destructor.
    LocalAnalytics again(path.string(), world.log());
    again.setCollectionEnabled(true);
    again.logEvent("login");

    const auto lines = readLines(path);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "Exit_Screen");
    EXPECT_TRUE(lines[0]["parameters"].empty());
    EXPECT_TRUE(lines[0]["time"].is_string());
    EXPECT_EQ(lines[1]["name"], "Level \"3\"\nend");
    EXPECT_EQ(lines[1]["parameters"]["kills"], 7);
    EXPECT_EQ(lines[1]["parameters"]["time"], -2);
    EXPECT_EQ(lines[2]["name"], "login") << "a later run appends";
}

TEST_F(LocalAdsTest, AnalyticsThatCannotWriteWarnsOnceAndGoesOn) {
    // The folder "missing" is never created, so the file cannot be opened.
    LocalAnalytics analytics((folder / "missing" / "analytics.jsonl").string(), world.log());
    analytics.setCollectionEnabled(true);
    analytics.logEvent("a");
    analytics.logEvent("b");
    int warnings = 0;
    for (const auto& line : world.log().lines()) warnings += line.find("cannot be written") != std::string::npos;
    EXPECT_EQ(warnings, 1);

    LocalAnalytics nowhere("", world.log());
    nowhere.setCollectionEnabled(true);
    nowhere.logEvent("c");
    // The whole log is counted, so the single line is the warning from above and the empty path
    // added none.
    EXPECT_EQ(world.log().lines().size(), 1u) << "no file named: the event is dropped quietly";
}

}  // namespace
}  // namespace quarn::ads
