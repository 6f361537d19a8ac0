// The HUD's dialogs: pause and exit, the mission briefing, the ticker, the two end screens with their
// reward, and the hand-over to the in-game loading screen.
#include "engine/core/world.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/hud/in_game_ui_manager.h"
#include "game/menus/ads_manager.h"
#include "game/menus/loading_my.h"
#include "game/menus/menu_notice.h"
#include "game/mission/game_controller.h"
#include "game/state/game_configuration.h"

namespace quarn::game {

namespace {

using Buttons = Popup::popupButtons;

// Runs the call on the ads manager if there is one, so a scene without it simply skips the ad
// hooks.
template <class Call>
void tellAds(Call call) {
    if (AdsManager* ads = AdsManager::Instance.get()) call(*ads);
}

// The texts fill popupInfo by position, count before cash for each pair and the total last. Keep
// this order in step with its members, since all seven are strings and a swap would still compile.
Popup::popupInfo rewardTexts(const FightSummary& s, int total) {
    return {std::to_string(s.enemiesKilled),   std::to_string(s.enemiesReward),     std::to_string(s.headShots),
            std::to_string(s.headshotsReward), std::to_string(s.healthRemaining),   std::to_string(s.healthBonusReward),
            std::to_string(total)};
}

// How many levels the campaign has, from the level manager; none known outside a campaign scene.
int campaignLevelCount() {
    GameController* controller = GameController::Instance.get();
    // A missing controller, manager or component each ends in 0, which the Next button takes as no
    // known last level.
    GameObject* manager = controller ? controller->levelsManager.get() : nullptr;
    auto* levels = manager ? manager->getComponent<CampaignLevels>() : nullptr;
    return levels ? levels->levelCount() : 0;
}

}  // namespace

void InGameUiManager::PauseGame() {
    // A dialog already up (briefing, end screen, pause) keeps the screen: covering the briefing would
    // leave its level unstarted, covering an end screen would let a finished fight run on.
    if (inGamePopup.showing()) return;
    // Battle royale gets the quit question at once; other modes get the pause dialog, which also
    // stops game time.
    if (GameConfiguration::gameMode == GameMode::BattleRoyale)
        inGamePopup.Exit();
    else
        inGamePopup.Pause();
    // Moves the handle to the stored volume without raising the slider's change event, so opening
    // the dialog does not count as the player setting it. With nothing stored the slider stays
    // where it is.
    if (Slider* slider = volumeSlider.get(); slider && GameConfiguration::HasKey(GameKey::Volume))
        slider->setValueWithoutNotify(GameConfiguration::GetFloatGameKeyValue(GameKey::Volume));
    tellAds([](AdsManager& ads) { ads.ShowIntersitialAd(); });
}

// Shows the briefing with a single button and puts off the level's start until it is tapped. The
// tap runs perform first and reads timerAskedFor_ and LevelTime afterwards, so a SetTopbar call
// made inside perform still counts.
void InGameUiManager::showLevelStartDetails(std::string message, int level, std::function<void()> perform) {
    const auto ok = [this, perform = std::move(perform)] {
        if (perform) perform();
        // A timed level counts down from the moment it is active.
        if (timerAskedFor_) {
            Timer = LevelTime;
            UsingTime = true;
        }
        inGamePopup.dismisPopUp();
    };
    inGamePopup.ShowPopup(Buttons::OneButton, "Mission " + std::to_string(level), "Welcome", message, {{"Ok", ok}});
}

// The time argument is ignored: a ticker stays up for kTickerSeconds whatever the caller passes.
void InGameUiManager::ShowTicker(std::string message, float) { startRoutine(tickerRoutine(std::move(message))); }

// Takes the message by value because the coroutine can outlive the caller's string.
Routine InGameUiManager::tickerRoutine(std::string message) {
    if (Text* header = inGamePopup.topbarHeader.get()) header->text = message;
    if (GameObject* banner = inGamePopup.topbarPanel.get()) banner->setActive(true);
    co_await waitRealSeconds(kTickerSeconds);
    // The banner is fetched again after the wait, as it may have been destroyed in the meantime.
    if (GameObject* banner = inGamePopup.topbarPanel.get()) banner->setActive(false);
}

void InGameUiManager::MissionComplete(int enemiesKilled, int enemiesReward, int headShots, int headshotsReward,
                                      int healthRemaining, int healthBonusReward) {
    showEndScreen(true, {enemiesKilled, enemiesReward, headShots, headshotsReward, healthRemaining, healthBonusReward});
}

void InGameUiManager::GameOver(int enemiesKilled, int enemiesReward, int headShots, int headshotsReward,
                               int healthRemaining, int healthBonusReward) {
    // Only the defeat path adjusts the health figure, and does so before showEndScreen, so the
    // shown numbers and the total come from the same summary.
    showEndScreen(false, withoutNegativeHealth({enemiesKilled, enemiesReward, headShots, headshotsReward,
                                                healthRemaining, healthBonusReward}));
}

void InGameUiManager::MissionComplete(const FightSummary& s) {
    MissionComplete(s.enemiesKilled, s.enemiesReward, s.headShots, s.headshotsReward, s.healthRemaining,
                    s.healthBonusReward);
}

void InGameUiManager::GameOver(const FightSummary& s) {
    GameOver(s.enemiesKilled, s.enemiesReward, s.headShots, s.headshotsReward, s.healthRemaining, s.healthBonusReward);
}

void InGameUiManager::showEndScreen(bool won, const FightSummary& summary) {
    world().time().timeScale = 0;
    UsingTime = false;
    // The mission controller paid this total when the fight was decided; the screen only shows it.
    const int total = rewardTotal(summary);
    const Popup::popupInfo texts = rewardTexts(summary, total);
    if (won) {
        inGamePopup.ShowPopup(Buttons::ThreeButton, "Congrats!!", "You Win", texts, endScreenButtons(true));
        tellAds([](AdsManager& ads) { ads.OnGameComplete(); });
    } else {
        inGamePopup.ShowPopup(Buttons::TwoButton, "Game Over", "Better luck next time!", texts, endScreenButtons(false));
        tellAds([](AdsManager& ads) { ads.OnGameFail(); });
    }
    showPlacement();
}

// A match's end screen tells the player's place among all who dropped: "#7 of 31".
void InGameUiManager::showPlacement() {
    Text* line = placementText.get();
    if (!line) return;
    const GameController* controller = GameController::Instance.get();
    const RoyaleMatch* match = controller ? controller->royaleMatch() : nullptr;
    const bool shown = match && GameConfiguration::gameMode == GameMode::BattleRoyale;
    line->gameObject().setActive(shown);
    if (shown) line->text = matchPlacementText(match->placement(), match->fighterCount());
}

PopupButtons InGameUiManager::endScreenButtons(bool won) {
    const auto leaveFor = [this](LoadingScreen screen) {
        return [this, screen] {
            world().time().timeScale = 1;
            LoadScene(screen);
            inGamePopup.dismisPopUp();
        };
    };
    const auto next = [this] {
        world().time().timeScale = 1;
        // After a match comes another match; the campaign's level stays where it was.
        if (GameConfiguration::gameMode == GameMode::BattleRoyale) {
            LoadScene(LoadingScreen::GamePlay);
            inGamePopup.dismisPopUp();
            return;
        }
        const int level = GameConfiguration::CurrentLevel();
        const int levels = GameConfiguration::gameMode == GameMode::Campaign ? campaignLevelCount() : 0;
        if (levels > 0 && level >= levels) {
            goHomeAfterLastLevel();
        } else {
            GameConfiguration::CurrentLevel(level + 1);
            LoadScene(LoadingScreen::GamePlay);
        }
        inGamePopup.dismisPopUp();
    };
    if (won) return {{"Next", next}, {"Replay", leaveFor(LoadingScreen::GamePlay)}, {"Home", leaveFor(LoadingScreen::MainMenu)}};
    return {{"Replay", leaveFor(LoadingScreen::GamePlay)}, {"Home", leaveFor(LoadingScreen::MainMenu)}};
}

std::string matchPlacementText(int place, int fighters) {
    return "#" + std::to_string(place) + " of " + std::to_string(fighters);
}

// There is no level after the last one: the level number stays, and the menu congratulates instead.
void InGameUiManager::goHomeAfterLastLevel() {
    postMenuNotice(world(), {"Campaign complete", "Every mission of the campaign is cleared. Well done, soldier!"});
    LoadScene(LoadingScreen::MainMenu);
}

// The destination is written before the object is activated, so whatever the loading screen runs
// on waking already finds it. Without a loading screen the call does nothing.
void InGameUiManager::LoadScene(LoadingScreen toScreen) {
    LoadingMy* screen = loadingScreen.get();
    if (!screen) return;
    screen->toScreen = toScreen;
    screen->gameObject().setActive(true);
}

}  // namespace quarn::game
