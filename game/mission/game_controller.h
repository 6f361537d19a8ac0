#pragma once
// The controller of one fight in the gameplay scene, in both modes: switches on the mode's controller,
// starts the fight, fades the mission music, routes kills, stores the fight's outcome the moment it is
// decided and shows that outcome on the summary screen after a short delay.
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "game/mission/fight_end.h"
#include "game/mission/fight_roles.h"
#include "game/mission/game_status.h"
#include "game/state/world_instance.h"
#include "game/store/weapon_types.h"

#include <array>
#include <string>
#include <string_view>

namespace quarn {
class AudioSource;
}

namespace quarn::game {

class GameController : public Component {
public:
    static inline WorldInstance<GameController> Instance;
    static const std::array<std::string_view, 59> RandomNames;
    // Game time between the end call and the summary screen.
    static constexpr double kSummaryDelay = 1.5;

    GameStatus gameStatus = GameStatus::NotStarted;
    WeaponName currentWeapon = WeaponName::M4;  // stands in for a player's kill reported without its weapon
    Ref<GameObject> levelsManager;        // carries the campaign's level manager
    Ref<GameObject> battleRoyaleManager;  // carries the battle-royale match controller
    Ref<GameObject> MainPlayer;
    Ref<GameObject> fpsPlayer;            // carries the shooter kit's player (its hit points)
    Ref<GameObject> PoliceCar;
    Ref<GameObject> inGameUiManager;      // carries the in-mission HUD
    Ref<AudioSource> music;
    int headShots = 0;
    // Raised on every end-as-won call, the ignored repeats included: the level's tally may win again.
    Event<> missionCompleteCalled;

    void awake() override;
    void update() override;
    void onDestroy() override;

    void StartGame();
    void EnemyKill(bool killedByPlayer, Transform* transform, bool isHeadShot, std::string_view attackerName,
                   std::string_view victimName, WeaponName weaponName);
    void TruckDestroy(Transform* transform);
    void AddHeadShot();
    // The first end call of a fight wins; later ones change nothing.
    void MissionComplete();
    void MissionOver();
    void TimeOver();
    void MissionCompleteUi();
    void MissionOverUi();
    void freezeGame();
    std::string getRandomName();

    FightSummary summary() const;
    bool ended() const { return ended_; }
    // The level record the level manager holds as current; none outside the campaign's scene set-up.
    CampaignLevel* currentLevel() const;
    // One of the in-mission HUD's roles (its counters, its context button); none without a HUD.
    template <class Role>
    Role* hudRole() const {
        GameObject* ui = inGameUiManager.get();
        return ui ? ui->getComponent<Role>() : nullptr;
    }

    // The battle-royale match on the manager's object; none in the campaign's scene set-up.
    RoyaleMatch* royaleMatch() const;

private:
    MissionHud* hud() const { return hudRole<MissionHud>(); }
    float playerHitPoints() const;
    void endFight(FightResult result, void (GameController::*showSummary)());
    void storeOutcome() const;
    void reportEnd();
    Routine fadeMusicIn();
    Routine fadeMusicOut();
    void listenToTheFight();
    // One frame's step of a fade; false once the volume is there or the source is gone.
    bool stepMusicTowards(float volume);

    bool ended_ = false, reported_ = false;
    FightResult result_ = FightResult::won;
    FightSummary paid_;  // the decided fight's summary: stored, shown and reported
    double startTime_ = 0, endTime_ = 0;  // game time
    Subscription deaths_ = 0, vehicles_ = 0, playerDeath_ = 0;
};

// The end screen's values from the fight's counts.
FightSummary summarizeFight(int enemiesKilled, int headShots, float hitPoints);

}  // namespace quarn::game
