/*
 * Turns main menu button presses into page changes, popups, ad requests and analytics events, each
 * passed on to a manager that is looked up when needed and skipped if absent. Questions go through
 * askYesNo, whose closures run later, when the player answers. Free cash takes a longer path:
 * FreeCash asks the ads manager for a video, the reward event comes back through the subscription
 * made in onEnable, and RewardedVideoTest decides whether creditFreeCash runs. The subscription
 * therefore has to be live while the video plays.
 */
#include "game/menus/menu_manager.h"

#include "engine/core/world.h"
#include "engine/scene/reflection.h"
#include "game/menus/address_opener.h"
#include "game/menus/ads_manager.h"
#include "game/menus/app_settings.h"
#include "game/menus/level_btn_controller.h"
#include "game/menus/profile_manager.h"
#include "game/menus/ui_manager.h"
#include "game/state/game_configuration.h"
#include "game/state/sound_manager.h"

namespace quarn::game {

namespace {

// Runs during static initialisation, before any menu object is needed. The quoted names are
// independent of the C++ identifiers, so renaming a member here does not rename what it is
// registered under.
const bool registered = [] {
    using M = MenuManager;
    reflectComponent<M>("MenuManager")
        .field("loadingScreen", &M::loadingScreen)
        .field("btn_freeCash", &M::btn_freeCash)
        .method("RateUs", &M::RateUs)
        .method("MoreGames", &M::MoreGames)
        .method("PrivacyPolicy", &M::PrivacyPolicy)
        .method("Exit", &M::Exit)
        .method("EquipmentScreen", &M::EquipmentScreen)
        .method("Profile", &M::Profile)
        .method("GameTypeSelection", &M::GameTypeSelection)
        .method("Settings", &M::Settings)
        .method("ModeSelection", &M::ModeSelection)
        .method("NewGameSelection", &M::NewGameSelection)
        .method("LevelSelection", &M::LevelSelection)
        .method("StartGame", &M::StartGame)
        .method("FreeCash", &M::FreeCash)
        .method("ShowRewardedVideo", &M::ShowRewardedVideo)
        .method("Instance_OnRewardedVideoCallBack1", &M::Instance_OnRewardedVideoCallBack1);
    return true;
}();

void goTo(UIScreenType screen) {
    if (UIManager* manager = UIManager::Instance()) manager->GoToScreen(screen);
}

void dismissPopup() {
    if (UIManager* manager = UIManager::Instance()) manager->DismissPopup();
}

AdsManager* ads() { return AdsManager::Instance.get(); }

void showInterstitial() {
    if (AdsManager* a = ads()) a->ShowIntersitialAd();
}

void analyticsEvent(const char* name) {
    if (AdsManager* a = ads()) a->SetEvent(name);
}

}  // namespace

void MenuManager::awake() {
    if (SoundManager* sound = SoundManager::Instance.get()) sound->MainMenu();
    Instance = this;
}

// Subscribes to the reward event and remembers which manager it used. Without an ads manager
// nothing is stored, and the menu stays unsubscribed until it is next enabled.
void MenuManager::onEnable() {
    AdsManager* manager = ads();
    if (!manager) return;
    subscribedAds_ = manager;
    rewardSubscription_ = manager->OnRewardedVideoCallBack.subscribe(
        [this](RewardVideoResults r, RewardType t, int v) { RewardedVideoTest(r, t, v); });
}

void MenuManager::onDisable() {
    // Unsubscribes from the manager remembered at enabling, not from the current Instance, because
    // the subscription number means something only to the event that issued it.
    if (AdsManager* manager = subscribedAds_.get()) manager->OnRewardedVideoCallBack.unsubscribe(rewardSubscription_);
    subscribedAds_.reset();
    rewardSubscription_ = 0;
}

void MenuManager::onDestroy() {
    // Clears the slot only if it still holds this object; a menu that woke later has put itself
    // there, and must not be wiped by the older one's destruction.
    if (Instance.in(&world()) == this) Instance.reset(&world());
}

// The two answers differ: "No" closes the popup by itself, while onYes is passed on as it is and
// has to call dismissPopup, or the question stays open.
void MenuManager::askYesNo(const char* title, const char* text, std::function<void()> onYes,
                           std::function<void()> onNo) {
    UIManager* manager = UIManager::Instance();
    if (!manager) return;
    manager->ShowPopup(PopupInEffects::Top, UIPopupType::TwoButtonPopup, title, text,
                       {{"Yes", std::move(onYes)},
                        {"No", [onNo = std::move(onNo)] {
                             // onNo is empty by default, and calling an empty std::function
                             // throws, hence the test.
                             if (onNo) onNo();
                             dismissPopup();
                         }}});
}

void MenuManager::RateUs() {
    SoundManager::ClickIfPresent();
    const AppSettings& settings = appSettings(world());
    // The address is built now and captured by value, since the "Yes" closure runs after this
    // method has returned and its locals are gone.
    const std::string storePage = settings.storeDetailsPrefix + settings.applicationId;
    askYesNo("Rate Us", "Would you like to give us your valuable feedback?",
             [this, storePage] {
                 openAddress(world(), storePage);
                 dismissPopup();
             },
             [] { showInterstitial(); });
}

void MenuManager::MoreGames() {
    SoundManager::ClickIfPresent();
    const std::string developerPage = appSettings(world()).developerPage;
    askYesNo("MoreGames", "Would you like to try more games from our store?", [this, developerPage] {
        openAddress(world(), developerPage);
        dismissPopup();
    });
}

void MenuManager::PrivacyPolicy() {
    SoundManager::ClickIfPresent();
    const std::string privacyPage = appSettings(world()).privacyPage;
    askYesNo("Privacy Policy", "Would you like to read our privacy policy?", [this, privacyPage] {
        openAddress(world(), privacyPage);
        dismissPopup();
    });
    analyticsEvent("PrivacyPolicy_Screen");
}

void MenuManager::Exit() {
    askYesNo("Exit", "Are you sure want to Exit?", [this] {
        dismissPopup();
        world().requestQuit(0);
    });
    // Reported as soon as the question is asked, whatever the player then answers.
    if (AdsManager* a = ads()) {
        a->OnExitScreen();
        a->SetEvent("Exit_Screen");
    }
}

void MenuManager::EquipmentScreen() {
    SoundManager::ClickIfPresent();
    goTo(UIScreenType::EquipmentScreen);
    analyticsEvent("Equipment_Screen");
}

void MenuManager::Profile() {
    SoundManager::ClickIfPresent();
    goTo(UIScreenType::ProfileScreen);
    analyticsEvent("Profile_Screen");
}

void MenuManager::GameTypeSelection() {
    SoundManager::ClickIfPresent();
    goTo(UIScreenType::GameTypeSelection);
}

void MenuManager::Settings() {
    SoundManager::ClickIfPresent();
    goTo(UIScreenType::SettingScreen);
    if (AdsManager* a = ads()) a->OnSettingsScreen();
}

void MenuManager::ModeSelection() {
    SoundManager::ClickIfPresent();
    goTo(UIScreenType::ModeSelection);
    showInterstitial();
}

void MenuManager::NewGameSelection() {
    SoundManager::ClickIfPresent();
    goTo(UIScreenType::LevelSelectionStory);
}

void MenuManager::LevelSelection() {
    SoundManager::ClickIfPresent();
    // The level button is pressed before the page changes, so its choice is already made when the
    // list appears; with no such button only the page changes.
    if (auto* first = world().findObjectOfType<LevelBtnController>()) first->OnClickLevel();
    goTo(UIScreenType::LevelSelectionClassic);
}

void MenuManager::StartGame() {
    SoundManager::ClickIfPresent();
    // No scene is loaded here: switching this object on is the method's whole part in starting the
    // fight.
    if (GameObject* screen = loadingScreen.get()) screen->setActive(true);
    showInterstitial();
}

void MenuManager::FreeCash() {
    SoundManager::ClickIfPresent();
    if (AdsManager* a = ads()) a->ShowRewardedVideo(RewardType::Cash, kFreeCash);
}

void MenuManager::ShowRewardedVideo() { SoundManager::ClickIfPresent(); }

// Receives every reward the ads manager reports, so it filters by result and type. The reported
// amount is ignored, as FreeCash requested the same kFreeCash that creditFreeCash uses.
void MenuManager::RewardedVideoTest(RewardVideoResults _results, RewardType _type, int) {
    if (_results != RewardVideoResults::Completed || _type != RewardType::Cash) return;
    creditFreeCash();
}

void MenuManager::Instance_OnRewardedVideoCallBack1() { creditFreeCash(); }

void MenuManager::creditFreeCash() {
    // The stored dollars change first because UpdateTopBar rereads them; the other order would
    // draw the old amount.
    GameConfiguration::SetVariableIntegerGameKeyValue(GameKey::Dollars, kFreeCash);
    if (ProfileManager* profile = ProfileManager::instance.get()) profile->UpdateTopBar();
}

}  // namespace quarn::game
