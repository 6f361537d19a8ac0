/*
 * Runs one fight from scene start to end screen. awake registers the controller, subscribes to the
 * shooter kit's events and activates either the campaign or the match; StartGame then switches on
 * the player and HUD. Kills are passed on to the current level or match, which keeps the tally.
 * The first of MissionComplete, MissionOver and TimeOver fixes the figures in paid_, stores the
 * outcome and shows the summary after a delay. The flags ended_ and reported_ keep the ending and
 * its report to one each.
 */
#include "game/mission/game_controller.h"

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/render/render_settings.h"
#include "engine/scene/reflection.h"
#include "game/state/game_configuration.h"
#include "game/state/sound_manager.h"
#include "kits/shooter/player/fps_player.h"
#include "kits/shooter/shooter_events.h"

#include <algorithm>

namespace quarn::game {

// The length is repeated as a bound in getRandomName, so the two change together. James and
// William are listed twice.
const std::array<std::string_view, 59> GameController::RandomNames = {
    "Liam",     "Noah",    "William", "James",   "Oliver",   "Benjamin", "Elijah",   "Lucas",   "Mason",  "Logan",
    "James",    "John",    "Robert",  "Michael", "William",  "David",    "Richard",  "Joseph",  "Thomas", "Charles",
    "Saint",    "Bowie",   "Kylo",    "Bode",    "Creed",    "Benicio",  "Adonis",   "Fox",     "Kye",    "Hakeem",
    "Shepherd", "Wilder",  "Zayn",    "Mikael",  "Eason",    "Karim",    "Franco",   "Apollo",  "Zyaire", "Kingsley",
    "Bridger",  "Grey",    "Alistair", "Ethan",  "Walter",   "Arthur",   "Samuel",   "Clarence", "Ernest", "Oscar",
    "Alfred",   "Perry",   "Wesley",  "Percy",   "Amos",     "Rufus",    "Eli",      "Owen",    "Silas"};

namespace {

constexpr float kMusicVolume = 0.4f;
// A full fade between silence and 0.4 takes 0.4 / 0.5 = 0.8 seconds.
constexpr float kMusicFadeSpeed = 0.5f;  // volume per second

const bool registered = [] {
    reflectEnum<GameStatus>("GameStatus", {{"NotStarted", GameStatus::NotStarted},
                                           {"Playing", GameStatus::Playing},
                                           {"Paused", GameStatus::Paused},
                                           {"Over", GameStatus::Over}});
    reflectComponent<GameController>("GameController")
        .field("gameStatus", &GameController::gameStatus)
        .field("currentWeapon", &GameController::currentWeapon)
        .field("levelsManager", &GameController::levelsManager)
        .field("battleRoyaleManager", &GameController::battleRoyaleManager)
        .field("MainPlayer", &GameController::MainPlayer)
        .field("fpsPlayer", &GameController::fpsPlayer)
        .field("PoliceCar", &GameController::PoliceCar)
        .field("inGameUiManager", &GameController::inGameUiManager)
        .method("StartGame", &GameController::StartGame)
        .method("AddHeadShot", &GameController::AddHeadShot)
        .method("MissionComplete", &GameController::MissionComplete)
        .method("MissionOver", &GameController::MissionOver)
        .method("TimeOver", &GameController::TimeOver)
        .method("freezeGame", &GameController::freezeGame);
    return true;
}();

// Finds a component by the role it implements, so the controller needs no concrete level, match or
// HUD class. An unset or vanished object gives null, as does one without the role.
template <class Role>
Role* roleOn(const Ref<GameObject>& object) {
    GameObject* o = object.get();
    return o ? o->getComponent<Role>() : nullptr;
}

void activate(const Ref<GameObject>& object) {
    if (GameObject* o = object.get()) o->setActive(true);
}

}  // namespace

// A fight lost below zero health shows no health and pays no negative bonus.
FightSummary summarizeFight(int enemiesKilled, int headShots, float hitPoints) {
    hitPoints = std::max(hitPoints, 0.0f);
    // Casts drop the fraction: 3 kills, 1 head shot and 75.5 hit points give 300, 50, health 75
    // and a bonus of 37 (from 37.75), 387 in total.
    return {enemiesKilled,
            enemiesKilled * 100,
            headShots,
            headShots * 50,
            static_cast<int>(hitPoints),
            static_cast<int>(hitPoints * 0.5f)};
}


void GameController::awake() {
    // A reload builds the new scene before the old one's objects are gone: theirs no longer counts.
    GameController* registered = Instance.in(&world());
    if (!registered || registered->gameObject().destroying()) {
        // Only the controller that registers takes the music source and the kill listeners;
        // onDestroy later tells it from others by deaths_.
        Instance = this;
        music = gameObject().getComponent<AudioSource>();
        listenToTheFight();
    }
    // The registration, music and listeners above must be ready by now, because activating the
    // level can lead to StartGame inside this very call.
    if (GameConfiguration::gameMode == GameMode::BattleRoyale)
        activate(battleRoyaleManager);
    else
        activate(levelsManager);  // its creation step starts the fight at once
    restartRoutine("fadeMusic", fadeMusicIn());
    // The player's death ends the fight at once, even when the truncated hit points read 0.
    playerDeath_ = shooter::ShooterEvents::of(world()).playerDied.subscribe([this](Transform&) { MissionOver(); });
}

// The shooter kit reports deaths and destroyed vehicles, and names its characters, through its events.
void GameController::listenToTheFight() {
    auto& events = shooter::ShooterEvents::of(world());
    deaths_ = events.deaths.subscribe([this](const shooter::DeathReport& death) {
        // A kill by someone else is passed on with currentWeapon instead of the reported weapon.
        const WeaponName weapon = death.killedByPlayer ? death.weapon : currentWeapon;
        EnemyKill(death.killedByPlayer, death.victim, death.headShot, death.attackerName, death.victimName, weapon);
    });
    vehicles_ = events.vehicleDestroyed.subscribe([this](GameObject& vehicle) { TruckDestroy(&vehicle.transform()); });
    // The provider captures this controller, so it must not outlive it; onDestroy clears it.
    events.nameProvider = [this] { return getRandomName(); };
}

void GameController::onDestroy() {
    // Comes before the unsubscribing and does nothing unless the fight has ended and is still
    // unreported.
    reportEnd();  // a fight left before its summary showed (a replay, a quit) ended all the same
    auto& events = shooter::ShooterEvents::of(world());
    events.playerDied.unsubscribe(playerDeath_);
    // A controller that never listened to the fight has nothing more to undo.
    if (!deaths_) return;
    events.deaths.unsubscribe(deaths_);
    events.vehicleDestroyed.unsubscribe(vehicles_);
    if (Instance.in(&world()) == this) events.nameProvider = nullptr;  // a reloaded scene's controller names them now
}

void GameController::StartGame() {
    if (SoundManager* sounds = SoundManager::Instance.get()) sounds->GamePlay(GameConfiguration::gameMode);
    if (auto* settings = world().findObjectOfType<RenderSettings>()) settings->fog = true;
    activate(MainPlayer);
    activate(inGameUiManager);
    activate(PoliceCar);
    if (AudioSource* source = music.get()) source->play();
    gameStatus = GameStatus::Playing;
    // The reported duration is counted from here, not from the loading of the scene.
    startTime_ = world().time().time;
    // The HUD's counters start from the level's tally and follow each kill it announces.
    if (GameConfiguration::gameMode == GameMode::Campaign)
        if (CampaignLevel* level = currentLevel()) level->announceCounts();
}

void GameController::update() {
    MissionHud* view = hud();
    if (!view || gameStatus == GameStatus::NotStarted) return;
    // Truncated for display, so 0.9 hit points show as 0.
    view->UpdateHealth(static_cast<int>(playerHitPoints()));
}

// Head shots count here only when the player made the kill, but the kill itself goes to the level
// or match whoever made it. The names and the weapon are not used.
void GameController::EnemyKill(bool killedByPlayer, Transform* transform, bool isHeadShot, std::string_view,
                               std::string_view, WeaponName) {
    if (killedByPlayer && isHeadShot) ++headShots;
    if (GameConfiguration::gameMode == GameMode::Campaign) {
        if (CampaignLevel* level = currentLevel()) level->EnemyKilled(transform, isHeadShot);
    } else if (RoyaleMatch* match = royaleMatch()) {
        match->EnemyKilled(transform, isHeadShot, killedByPlayer);
    }
}

// In the campaign a destroyed vehicle counts as one more enemy killed, without a head shot; in
// other modes it is ignored.
void GameController::TruckDestroy(Transform* transform) {
    if (GameConfiguration::gameMode != GameMode::Campaign) return;
    if (CampaignLevel* level = currentLevel()) level->EnemyKilled(transform, false);
}

// Unlike EnemyKill, this also raises the stored HeadShots statistic and does not touch the kill
// tally.
void GameController::AddHeadShot() {
    ++headShots;
    GameConfiguration::SetIntegerGameKeyValue(PlayerStat::HeadShots,
                                              GameConfiguration::GetIntegerGameKeyValue(PlayerStat::HeadShots) + 1);
}

void GameController::MissionComplete() {
    // Listeners run before the figures are taken, so a change they make to the tally still enters
    // the summary.
    missionCompleteCalled.invoke();
    endFight(FightResult::won, &GameController::MissionCompleteUi);
}

void GameController::MissionOver() { endFight(FightResult::lost, &GameController::MissionOverUi); }
void GameController::TimeOver() { endFight(FightResult::time, &GameController::MissionOverUi); }

// The first ending wins: if the player dies while a won fight waits for its summary, the late
// MissionOver returns at once and the win stands.
void GameController::endFight(FightResult result, void (GameController::*showSummary)()) {
    if (ended_) return;
    ended_ = true;
    result_ = result;
    endTime_ = world().time().time;
    // Taken once, so kills or damage during the delay cannot make the end screen differ from what
    // was stored. It must come before storeOutcome, which reads both result_ and paid_.
    paid_ = summary();
    // Stored before the delay, so leaving the scene ahead of the summary does not lose the reward.
    storeOutcome();
    // Uses the same routine name as the fade-in, so it replaces one still running; two fades would
    // pull the volume in opposite directions.
    restartRoutine("fadeMusic", fadeMusicOut());
    invoke("summary", kSummaryDelay, [this, showSummary] { (this->*showSummary)(); });
}

void GameController::storeOutcome() const {
    const GameMode mode = GameConfiguration::gameMode;
    // A lost or timed-out fight records 0 as the cleared level, but its reward is still recorded.
    const int cleared = result_ == FightResult::won ? GameConfiguration::CurrentLevel() : 0;
    GameConfiguration::RecordFightOutcome(mode, cleared, rewardTotal(paid_));
}

void GameController::MissionCompleteUi() {
    if (MissionHud* view = hud()) view->MissionComplete(paid_);
    reportEnd();
}

void GameController::MissionOverUi() {
    // Cuts off what is left of the fade-out, whose next step finds the volume at its target and
    // stops.
    if (AudioSource* source = music.get()) source->volume = 0;
    if (MissionHud* view = hud()) view->GameOver(paid_);
    reportEnd();
}

// Told once per fight, as its summary shows (or as the scene goes, when that comes first).
void GameController::reportEnd() {
    auto* reports = world().service<FightEndReports>();
    if (!reports || !ended_ || reported_) return;
    // Set before the listeners run, so one that leads back here cannot cause a second report.
    reported_ = true;
    const GameMode mode = GameConfiguration::gameMode;
    reports->ended.invoke({mode, mode == GameMode::Campaign ? GameConfiguration::CurrentLevel() : 0, result_, paid_,
                           rewardTotal(paid_), endTime_ - startTime_});
}

void GameController::freezeGame() { world().time().timeScale = 0; }

std::string GameController::getRandomName() {
    return std::string(RandomNames[static_cast<std::size_t>(world().random().range(0, 59))]);
}

// A match counts the player's own kills; a campaign level its tally, whoever made the kills.
FightSummary GameController::summary() const {
    // Stays 0 when there is no match or current level to ask.
    int kills = 0;
    if (GameConfiguration::gameMode == GameMode::BattleRoyale) {
        if (const RoyaleMatch* match = royaleMatch()) kills = match->playerKills();
    } else if (const CampaignLevel* level = currentLevel()) {
        kills = level->killCount();
    }
    return summarizeFight(kills, headShots, playerHitPoints());
}

// Null when the manager is absent or has no current level, so callers check before use.
CampaignLevel* GameController::currentLevel() const {
    CampaignLevels* levels = roleOn<CampaignLevels>(levelsManager);
    return levels ? levels->currentLevel() : nullptr;
}

RoyaleMatch* GameController::royaleMatch() const { return roleOn<RoyaleMatch>(battleRoyaleManager); }

float GameController::playerHitPoints() const {
    const shooter::FPSPlayer* player = roleOn<shooter::FPSPlayer>(fpsPlayer);
    // Without a player the HUD shows 0 and the summary pays no health bonus.
    return player ? player->hitPoints : 0.0f;
}

Routine GameController::fadeMusicIn() {
    // A missing Sound setting counts as on; a stored value other than 1 mutes. This sets the
    // device's master volume, so it affects more than the music.
    const bool soundOn = !GameConfiguration::HasKey(GameKey::Sound) ||
                         GameConfiguration::GetIntegerGameKeyValue(GameKey::Sound) == 1;
    if (auto* device = world().service<AudioDevice>()) device->setMasterVolume(soundOn ? 1.0f : 0.0f);
    if (AudioSource* source = music.get()) {
        // Silenced before playing, so the music does not start with a burst at its previous
        // volume.
        source->volume = 0;
        source->play();
    }
    while (stepMusicTowards(kMusicVolume)) co_await nextFrame();
}

Routine GameController::fadeMusicOut() {
    while (stepMusicTowards(0.0f)) co_await nextFrame();
}

// The source is looked up afresh on every step: it may be gone after any wait of a fade.
bool GameController::stepMusicTowards(float volume) {
    AudioSource* source = music.get();
    // The exact comparison works because moveTowards lands on the target without passing it. At 60
    // frames a second a step is about 0.0083, so reaching 0.4 takes about 48 steps, and the
    // following call returns false.
    if (!source || source->volume == volume) return false;
    source->volume = math::moveTowards(source->volume, volume, kMusicFadeSpeed * world().time().deltaTime);
    return true;
}

}  // namespace quarn::game
