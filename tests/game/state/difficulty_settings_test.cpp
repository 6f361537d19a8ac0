/*
 * Checks that the row of the difficulty table chosen by the stored level ends up in the health,
 * ranges and damage of soldiers, dogs, barrels and tanks. A small fixture stores the level, lays
 * the ground and builds the nav mesh; the tests then make enemies before and after the settings
 * object wakes, and compare them with the row. Another test covers levels outside the table and an
 * empty table, and the last reads the rows the gameplay scene carries. The preference store must
 * be in the world before a level is saved, and the rows must be filled in before the settings
 * wake.
 */
#include "game/state/difficulty_settings.h"

#include "engine/prefs/preference_store.h"
#include "engine/scene/scene_manager.h"
#include "game/mission/npc_attack.h"
#include "game/mission/npc_attack_setup.h"
#include "game/state/game_configuration.h"
#include "game/state/game_world.h"
#include "kits/shooter/damage/character_damage.h"
#include "kits/shooter/npc/npc_brain.h"
#include "kits/shooter/npc/npc_builder.h"
#include "kits/shooter/world/explosive_object.h"
#include "kits/shooter/world/tank_turret.h"
#include "tests/support/fight_scene.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace quarn::game {
namespace {

using shooter::EnemyType;
using Row = DifficultySettings::difficulty;

// Two rows in which every field differs, so a value from the wrong row cannot pass.
Row easyRow() {
    // The values are positional and follow the order in which the row declares its fields, so a
    // field inserted there shifts every value after it here and in the hard row.
    return {60, 22, 12, 3, 50, 22, 13, 4, 70, 24, 6};
}
Row hardRow() {
    return {160, 42, 32, 9, 140, 42, 33, 16, 180, 44, 17};
}

// A fight scene over a fresh preference store, with the stored difficulty level.
class DifficultyFight {
public:
    // Members are complete before this body runs, so the scene's world is already current when the
    // level is stored through a call that is given no world. The ground comes before the nav mesh,
    // which is built over it.
    explicit DifficultyFight(int storedLevel) {
        scene.world.addService<PreferenceStore>(folder.path(), scene.world.log());
        GameConfiguration::SetIntegerGameKeyValue(GameKey::DifficultyLevel, storedLevel);
        scene.ground(120);
        scene.buildNav();
    }

    // The object stays inactive until the rows are in, because adding the component to an active
    // one would let it wake with its table not yet filled.
    DifficultySettings& settings(std::vector<Row> rows) {
        GameObject& object = scene.world.createObject("Difficulty", nullptr, false);
        auto& settings = object.addComponent<DifficultySettings>();
        settings.gameDifficulty = std::move(rows);
        object.setActive(true);
        return settings;
    }
    // The body is armed but left for the caller to switch on, so a test can still change its
    // fields or choose the moment it wakes.
    GameObject& enemy(EnemyType type, glm::vec3 feet, Transform* parent = nullptr) {
        GameObject& body = shooter::buildNpc(scene.world, type, feet, {}, parent);
        armNpc(body, type);
        return body;
    }
    shooter::ExplosiveObject& barrel(glm::vec3 centre) {
        GameObject& o = scene.box("Barrel", centre, glm::vec3(0.8f));
        return o.addComponent<shooter::ExplosiveObject>();
    }

    testing::TempFolder folder;
    testing::FightScene scene;
    CurrentWorldScope current{scene.world};
};

struct Character {
    float hitPoints, attackRange, hearingRange, damage;
};
// Nothing is checked for null: the body must carry all three components, as those made by enemy()
// do. The tank and the barrels cannot be read this way.
Character characterOf(GameObject& body) {
    return {body.getComponent<shooter::CharacterDamage>()->hitPoints, body.getComponent<shooter::NpcBrain>()->attackRange,
            body.getComponent<shooter::NpcBrain>()->hearingRange, body.getComponent<NPCAttack>()->damage};
}

// Every enemy of the fight takes the chosen row: one that woke before the settings, a dog in a level
// root still inactive when the fight starts, a soldier spawned later, barrels placed and dropped in
// later, and a tank brought in later whose hull holds out six times a barrel and whose shells reach
// and hurt as the row says.
TEST(DifficultySettings, TheChosenRowReachesEveryEnemyWhenEverItIsMade) {
    struct Case {
        const char* name;
        int level;
        Row row;
        bool tankReachesPlayer;  // the player stands 35 m from the tank
    };
    // The player's 35 m lies between the two rows' tank ranges, so the same scene has the tank
    // silent on easy and firing on hard.
    const Case cases[] = {{"easy", 0, easyRow(), false}, {"hard", 1, hardRow(), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DifficultyFight fight(c.level);
        shooter::FPSPlayer& player = fight.scene.player({0, 0, -35});
        // Enough hit points to live through eight seconds of shells and soldiers, so the damage
        // can still be counted at the end.
        player.hitPoints = player.maximumHitPoints = 1000;
        GameObject& early = fight.enemy(EnemyType::Soldier, {30, 0, 30});
        // This soldier is awake before the settings object exists, so the settings have to seek it
        // out; it cannot have asked them on waking.
        early.setActive(true);
        GameObject& levelRoot = fight.scene.world.createObject("Level", nullptr, false);
        GameObject& dog = fight.enemy(EnemyType::Dog, {-30, 0, 30}, &levelRoot.transform());
        dog.setActive(true);  // active itself, but below a root the briefing has not switched on yet
        shooter::ExplosiveObject& placed = fight.barrel({20, 0.4f, 0});
        DifficultySettings& settings = fight.settings({easyRow(), hardRow()});
        fight.scene.run(0.5);

        // No frame is run between here and the checks on the row, so the dog and everything made
        // below must have their values as soon as they wake.
        levelRoot.setActive(true);
        GameObject& spawned = fight.enemy(EnemyType::Soldier, {-30, 0, -30});
        spawned.setActive(true);
        shooter::ExplosiveObject& dropped = fight.barrel({-20, 0.4f, 0});
        GameObject& tank = fight.scene.box("Tank", {0, 1, 0}, {3, 2, 5});
        GameObject& turret = fight.scene.world.createObject("Turret", &tank.transform());
        turret.transform().setLocalPosition({0, 1.3f, 0});
        GameObject& muzzle = fight.scene.world.createObject("Muzzle", &turret.transform());
        muzzle.transform().setLocalPosition({0, 0, 3});
        tank.setActive(false);  // its fields set before it wakes, as a scene file sets them
        auto& hull = tank.addComponent<shooter::ExplosiveObject>();
        // The hull multiplies the row's tank health by this, where the barrels take the plain
        // value.
        hull.toughness = 6;
        auto& gun = tank.addComponent<shooter::TankTurret>();
        gun.turret = &turret.transform();
        gun.muzzle = &muzzle.transform();
        tank.setActive(true);

        const Row& r = c.row;
        EXPECT_EQ(settings.GetDifficultySettings().enemySoldierHealth, r.enemySoldierHealth);
        for (GameObject* soldier : {&early, &spawned}) {
            SCOPED_TRACE(soldier == &early ? "soldier made before the settings" : "soldier spawned later");
            const Character s = characterOf(*soldier);
            EXPECT_EQ(s.hitPoints, r.enemySoldierHealth);
            EXPECT_EQ(s.attackRange, r.enemySoldierAttackRange);
            EXPECT_EQ(s.hearingRange, r.enemySoldierListenRange);
            EXPECT_EQ(s.damage, r.enemySoldierDamage);
        }
        const Character d = characterOf(dog);
        EXPECT_EQ(d.hitPoints, r.enemyDogHealth);
        EXPECT_EQ(d.hearingRange, r.enemyDogListenRange);
        EXPECT_EQ(d.damage, static_cast<float>(r.enemyDogDamage));
        // The row's attack range is not for dogs: the bound of 5 shows that theirs stayed at
        // biting distance.
        EXPECT_LT(d.attackRange, 5.0f) << "a dog still bites from close by";
        EXPECT_EQ(placed.hitPoints, r.enemyTankHealth);
        EXPECT_EQ(dropped.hitPoints, r.enemyTankHealth);
        EXPECT_EQ(hull.hitPoints, 6 * r.enemyTankHealth) << "a tank's hull takes its own share of the row";
        EXPECT_EQ(gun.attackRange, r.enemyTankAttackRange);
        EXPECT_EQ(shooter::TankTurret::bulletDamage(fight.scene.world), r.enemyTankDamage);

        // The fight runs only after the row has been checked, since hits would lower the hit
        // points compared above.
        fight.scene.run(8);
        const float hurtByShells = static_cast<float>(gun.shellsFired() * r.enemyTankDamage);
        EXPECT_EQ(gun.shellsFired() > 0, c.tankReachesPlayer);
        // At least, not exactly, because soldiers and the dog may hurt the player too. On easy no
        // shell is fired, the bound is 0 and the check holds whatever else happens.
        EXPECT_GE(testing::FightScene::hurt(player), hurtByShells) << "each shell hurts by the row's damage";
    }
}

TEST(DifficultySettings, AStoredLevelOutsideTheTableUsesTheNearestRowAndSaysSo) {
    struct Case {
        const char* name;
        int stored;
        std::vector<Row> rows;
        float soldierHealth;
        bool warned;
    };
    // With two rows, level 5 falls back to index 1 and level -1 to index 0. With no rows there is
    // nothing to be nearest to, so a default-built row is used. Those three cases must also log a
    // problem.
    const Case cases[] = {
        {"first row", 0, {easyRow(), hardRow()}, easyRow().enemySoldierHealth, false},
        {"past the last row", 5, {easyRow(), hardRow()}, hardRow().enemySoldierHealth, true},
        {"below the first row", -1, {easyRow(), hardRow()}, easyRow().enemySoldierHealth, true},
        {"no rows: a new row's values", 1, {}, Row{}.enemySoldierHealth, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DifficultyFight fight(c.stored);
        GameObject& soldier = fight.enemy(EnemyType::Soldier, {0, 0, 10});
        // None of the expected values is 1, so the soldier passes only if the settings really
        // wrote to it.
        soldier.getComponent<shooter::CharacterDamage>()->hitPoints = 1;
        soldier.setActive(true);
        fight.settings(c.rows);
        fight.scene.run(0.1);
        EXPECT_EQ(characterOf(soldier).hitPoints, c.soldierHealth);
        // The scene collects what is logged as problems, so the first case also fails if anything
        // else in the world complains.
        EXPECT_EQ(fight.scene.problems.empty(), !c.warned);
    }
}

// The gameplay scene carries the easy, normal and hard rows in button order: the middle one is a new
// row's values, and each step up makes every enemy tougher, keener and harder-hitting.
TEST(DifficultySettings, TheGameplaySceneHasAnEasyANormalAndAHardRow) {
    World world;
    auto& scenes = world.addService<SceneManager>(world, std::string(QUARN_SOURCE_DIR) + "/content/scenes/build_list.json");
    // The gameplay scene is entry 2 of the build list; reordering that list breaks this test.
    ASSERT_TRUE(scenes.loadScene(2));
    auto* settings = world.findObjectOfType<DifficultySettings>(true);
    ASSERT_NE(settings, nullptr);
    const std::vector<Row>& rows = settings->gameDifficulty;
    ASSERT_EQ(rows.size(), 3u);
    const Row fresh;
    // Flattens a row into ten floats so that rows can be compared as a whole and field by field. A
    // field added to the row goes unchecked until it is listed here as well.
    const auto fields = [](const Row& r) {
        return std::vector<float>{r.enemySoldierHealth, r.enemySoldierAttackRange, r.enemySoldierListenRange,
                                  r.enemySoldierDamage, r.enemyDogHealth, r.enemyDogListenRange,
                                  static_cast<float>(r.enemyDogDamage), r.enemyTankHealth, r.enemyTankAttackRange,
                                  static_cast<float>(r.enemyTankDamage)};
    };
    // Exact equality ties the scene to the code: changing a default in the row type means changing
    // the scene's middle row with it.
    EXPECT_EQ(fields(rows[1]), fields(fresh));
    // Both comparisons are strict, so two neighbouring rows may not share a value in any listed
    // field.
    for (std::size_t i = 0; i < fields(fresh).size(); ++i) {
        EXPECT_LT(fields(rows[0])[i], fields(rows[1])[i]) << "field " << i;
        EXPECT_LT(fields(rows[1])[i], fields(rows[2])[i]) << "field " << i;
    }
}

}  // namespace
}  // namespace quarn::game
