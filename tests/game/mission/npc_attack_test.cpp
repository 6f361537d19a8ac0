/*
 * Tests NPCAttack, the component that fires an enemy's shots, in a small physics scene with a
 * player ten units away. The fixture builds an enemy whose brain is disabled, so each test writes
 * the brain's target fields itself and then calls Fire() for a whole burst or FireOneShot() for a
 * single shot. Results are read from the shared WeaponEffects counters, the hit objects, the audio
 * voices and the attack's own fields. Bursts need frames to advance, since Fire() draws only the
 * first shot at once. The game mode is static state and matters both when an enemy is set up and
 * while it fires.
 */
#include "game/mission/npc_attack.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/state/game_configuration.h"
#include "kits/minimap/map_marker.h"
#include "kits/shooter/damage/character_damage.h"
#include "kits/shooter/npc/npc_brain.h"
#include "kits/shooter/weapons/weapon.h"
#include "kits/shooter/weapons/weapon_effects.h"
#include "kits/shooter/weapons/weapon_inventory.h"
#include "kits/shooter/world/explosive_object.h"
#include "tests/support/fight_scene.h"

#include <gtest/gtest.h>

#include <set>

namespace quarn::game {
namespace {

using shooter::NpcBrain;

// Holds the scene and the parts of the latest enemy. Tests that build several enemies must keep
// the returned attack, because the fixture's own pointers move on to the newest one.
class EnemyFire : public ::testing::Test {
protected:
    EnemyFire() {
        scene.ground();
        player = &scene.player({0, 0, 10});
        effects = scene.world.find("Main Camera")->getComponentInChildren<shooter::WeaponEffects>();
        controls = player->gameObject().getComponent<testing::Controls>();
        GameConfiguration::gameMode = GameMode::Campaign;
    }
    // The match tests switch the static mode to BattleRoyale, so it is put back here for whatever
    // test runs next.
    ~EnemyFire() override { GameConfiguration::gameMode = GameMode::Campaign; }

    // An enemy at the origin looking down +z, its brain held still so the test drives the attack.
    NPCAttack& enemy(int burstShots = 3, int randomShots = 0) {
        // The enemy stays inactive until every part and count is in place, because its set-up on
        // activation looks up its components and corrects negative shot counts.
        GameObject& o = scene.world.createObject("Enemy", nullptr, false);
        brain = &o.addComponent<NpcBrain>();
        brain->setEnabled(false);
        source = &o.addComponent<AudioSource>();
        source->playOnAwake = false;
        GameObject& flash = scene.world.createObject("Flash", &o.transform(), false);
        flash.transform().setLocalPosition({0.2f, 1.5f, 0.6f});
        muzzle = &flash.addComponent<MeshRenderer>();
        auto& attack = o.addComponent<NPCAttack>();
        attack.muzzleFlash = muzzle;
        attack.burstShots = burstShots;
        attack.randomShots = randomShots;
        attack.firesnd = "shot_rifle";
        o.setActive(true);
        aimAtPlayer();
        return attack;
    }
    // Fills in the three brain fields that the attack reads. A null targetBrain marks the target
    // as the player and not a bot, which selects a different aiming rule.
    void aimAtPlayer() {
        brain->target = &player->transform();
        brain->targetBrain = nullptr;
        brain->lastVisibleTargetPosition = player->transform().position();
    }
    // Runs frames, noting the time of every tracer drawn; true when `done` held.
    bool run(double seconds, const std::function<bool()>& done = {}) {
        // The baseline is taken at entry, so tracers drawn before this call, such as the one from
        // Fire(), are not recorded.
        int drawn = effects->tracersShown();
        return scene.run(seconds, [&] {
            // Tracers that appear within one frame all get that frame's time. An empty done is
            // tested before it is called, as calling an empty std::function throws.
            for (; drawn < effects->tracersShown(); ++drawn) shots.push_back(scene.world.time().time);
            return done && done();
        });
    }
    // Starts a burst and runs until it is over, returning the times of its shots.
    std::vector<double> burst(NPCAttack& attack) {
        run(0.2);  // the last burst's last shot has cooled down
        // Cleared only after the cool-down, since those frames may themselves record tracers of an
        // earlier burst.
        shots.clear();
        attack.Fire();
        // Fire() draws its tracer before run() takes its baseline, so the first shot is entered by
        // hand. A result of size 1 therefore means that no shot followed it.
        shots.push_back(scene.world.time().time);
        run(3, [&] { return attack.doneShooting; });
        return shots;
    }

    testing::FightScene scene;
    shooter::FPSPlayer* player = nullptr;
    shooter::WeaponEffects* effects = nullptr;
    std::vector<double> shots;  // game times at which tracers were drawn
    testing::Controls* controls = nullptr;
    // These three point into the most recent enemy and are overwritten by each call of enemy().
    // The scene's world owns the objects.
    NpcBrain* brain = nullptr;
    AudioSource* source = nullptr;
    MeshRenderer* muzzle = nullptr;
};

TEST_F(EnemyFire, SetUpFindsItsPartsAndNeverHoldsBackTheFirstShot) {
    NPCAttack& attack = enemy();
    EXPECT_EQ(attack.AIComponent.get(), brain);
    EXPECT_EQ(attack.playerObj.get(), &player->gameObject());
    EXPECT_EQ(attack.FPSWalker.get(), player->gameObject().getComponent<shooter::FPSMovement>());
    EXPECT_EQ(attack.WeaponEffectsComponent.get(), effects);
    EXPECT_EQ(attack.aSource.get(), source);
    EXPECT_EQ(attack.muzzleFlashTransform.get(), &muzzle->transform());
    // A start time before the clock's zero makes the fire rate count as already elapsed, so an
    // enemy may shoot at time 0.
    EXPECT_FLOAT_EQ(attack.shootStartTime, -2 * 0.097f);
    EXPECT_EQ(attack.range, 100);
    EXPECT_EQ(attack.inaccuracy, 0.5f);
    EXPECT_EQ(attack.force, 20);
    EXPECT_EQ(attack.damage, 10);
    EXPECT_EQ(attack.fireFxRandPitch, 0.86f);
    EXPECT_TRUE(attack.doneShooting);
    attack.Fire();
    EXPECT_EQ(effects->tracersShown(), 1);
}

TEST_F(EnemyFire, ABurstFiresExactlyItsShotsAtLeastTheFireRateApartAndFlashesEach) {
    NPCAttack& attack = enemy(3, 0);
    attack.Fire();
    shots.push_back(scene.world.time().time);
    run(testing::FightScene::kFrame);
    EXPECT_TRUE(muzzle->enabled()) << "the flash shows after the frame of the shot";
    run(0.5);
    ASSERT_EQ(shots.size(), 3u);
    // The small tolerance absorbs rounding in the summed frame times. Only a lower bound is
    // checked, because a shot can only fall on a frame and may come later than the rate allows.
    for (std::size_t i = 1; i < shots.size(); ++i) EXPECT_GE(shots[i] - shots[i - 1], attack.fireRate - 1e-5);
    EXPECT_TRUE(attack.doneShooting);
    EXPECT_EQ(attack.shotsFired, 0);
    EXPECT_FALSE(muzzle->enabled()) << "and hides once the burst is over";
}

TEST_F(EnemyFire, AnEnemyStoppedMidShotPutsItsFlashOut) {
    NPCAttack& attack = enemy(3, 0);
    attack.Fire();
    run(testing::FightScene::kFrame);
    ASSERT_TRUE(muzzle->enabled());
    // Two of the three shots are still due here, so the flash cannot be going out merely because
    // the burst has ended.
    attack.setEnabled(false);  // what a fall does to its attack
    run(0.5);
    EXPECT_FALSE(muzzle->enabled()) << "a dead enemy's gun does not glow";
}

// The upper bound of the draw is exclusive: randomShots = 4 adds 0 to 3 shots, so a burst of 3
// comes out between 3 and 6 long. Forty bursts make it very likely that both ends turn up.
TEST_F(EnemyFire, RandomShotsAddBetweenNoneAndThreeDrawnOncePerBurst) {
    NPCAttack& attack = enemy(3, 4);
    std::set<std::size_t> lengths;
    for (int b = 0; b < 40; ++b) {
        run(0.2);
        const int before = effects->tracersShown();
        attack.Fire();
        // Minus one means that no draw has been seen yet, since 0 is a valid draw.
        int drawn = -1;
        run(3, [&] {
            if (attack.randBurstState) {
                if (drawn < 0) drawn = attack.randShotsAmt;
                EXPECT_EQ(attack.randShotsAmt, drawn) << "drawn once per burst";
            }
            return attack.doneShooting;
        });
        lengths.insert(static_cast<std::size_t>(effects->tracersShown() - before));
    }
    // A std::set is sorted, so its first and last elements are the shortest and longest bursts
    // seen.
    EXPECT_EQ(*lengths.begin(), 3u);
    EXPECT_EQ(*lengths.rbegin(), 6u);
}

// A burst of fewer than no shots is a fault of the enemy's file: told once, and read as none.
TEST_F(EnemyFire, NegativeShotCountsAreToldOnceAndReadAsNone) {
    const struct {
        int burstShots, randomShots;
        const char* field;
    } cases[] = {{-2, 0, "burstShots"}, {1, -3, "randomShots"}};
    for (const auto& c : cases) {
        scene.problems.clear();
        NPCAttack& attack = enemy(c.burstShots, c.randomShots);
        // A second enemy with the same bad count must add no second report. It also takes over the
        // fixture's brain pointer, but the first attack keeps its own brain, already aimed at the
        // player.
        enemy(c.burstShots, c.randomShots);
        EXPECT_EQ(attack.burstShots, std::max(c.burstShots, 0)) << c.field;
        EXPECT_EQ(attack.randomShots, std::max(c.randomShots, 0)) << c.field;
        ASSERT_EQ(scene.problems.size(), 1u) << c.field;
        EXPECT_NE(scene.problems[0].find(std::string(c.field) + " is -"), std::string::npos) << scene.problems[0];
        // With burstShots = -2 the count becomes 0 and only the starting shot is fired, hence
        // max(-2, 1) = 1. With burstShots = 1 and randomShots = -3 the extra shots become 0, which
        // again leaves 1.
        EXPECT_EQ(burst(attack).size(), std::size_t(std::max(c.burstShots, 1))) << "the shot that starts a burst, then its count";
    }
    scene.problems.clear();
}

TEST_F(EnemyFire, ATargetThatStopsBeingValidEndsTheBurstAtTheNextFrame) {
    NPCAttack& attack = enemy(10, 0);
    GameObject& elsewhere = scene.world.createObject("Elsewhere");
    attack.Fire();
    scene.run(0.15);
    const int fired = effects->tracersShown();
    ASSERT_GE(fired, 2);
    // The target is now neither part of the player nor a bot with a brain, so the remaining shots
    // of the ten must be dropped.
    brain->target = &elsewhere.transform();
    scene.run(testing::FightScene::kFrame);
    EXPECT_TRUE(attack.doneShooting);
    EXPECT_EQ(attack.shotsFired, 0);
    scene.run(1);
    EXPECT_EQ(effects->tracersShown(), fired);

    // The player's lean collider and another live bot are valid targets; a dead bot is not.
    brain->target = player->transform().find("Lean");
    ASSERT_TRUE(brain->target);
    EXPECT_EQ(burst(attack).size(), 10u) << "the lean collider";
    GameObject& bot = scene.world.createObject("Bot");
    auto& other = bot.addComponent<NpcBrain>();
    brain->target = &bot.transform();
    brain->targetBrain = &other;
    EXPECT_EQ(burst(attack).size(), 10u) << "another bot";
    other.setEnabled(false);
    // The single entry is the one burst() adds itself after Fire(). The burst ends before a second
    // tracer is drawn.
    EXPECT_EQ(burst(attack).size(), 1u) << "a switched-off bot: only the shot the brain asked for";
}

// Two rules combine here. Beyond 2.5 units the aim is scattered by up to 0.5 on each axis, and a
// standing player is also aimed at targetEyeHeight above the seen point. At 2.5 or less the seen
// point is used exactly: {1, 0, 2} is about 2.24 away, so it gets neither scatter nor lift.
TEST_F(EnemyFire, AimFollowsTheTableOfTargetsAndDistances) {
    NPCAttack& attack = enemy();
    GameObject& botBody = scene.world.createObject("Bot");
    auto& bot = botBody.addComponent<NpcBrain>();
    struct Case {
        const char* what;
        bool atBot;
        bool crouched;
        glm::vec3 seen;
        bool spread;
        float lift;
    };
    const float eyes = brain->targetEyeHeight;
    const Case cases[] = {
        {"bot beyond 2.5", true, false, {0, 0, 10}, true, 0},
        {"bot within 2.5", true, false, {0, 0, 2.5f}, false, 0},
        {"crouching player beyond 2.5", false, true, {0, 0, 10}, true, 0},
        {"standing player at 10", false, false, {0, 0, 10}, true, eyes},
        {"standing player within 2.5", false, false, {1, 0, 2}, false, 0},
        {"crouching player within 2.5", false, true, {1, 0, 2}, false, 0},
    };
    for (const Case& c : cases) {
        brain->targetBrain = c.atBot ? &bot : nullptr;
        brain->lastVisibleTargetPosition = c.seen;
        controls->crouchHold = c.crouched;
        // Gives the player's movement time to follow the held crouch control, which the next line
        // confirms before the aim is judged.
        scene.run(0.5);
        ASSERT_EQ(attack.FPSWalker->crouched(), c.crouched) << c.what;
        // A copy of the world's generator, so drawing from it predicts the shot's scatter without
        // advancing the real one. This relies on the shot drawing its x, y and z offsets before
        // any other random number.
        Random replay = scene.world.random();
        glm::vec3 expected = c.seen;
        if (c.spread) {
            // Separate declarators are initialised from left to right. Drawn inside the vec3
            // constructor's argument list, the three values would have no guaranteed order and the
            // prediction could mix up the axes.
            const float x = replay.range(-0.5f, 0.5f), y = replay.range(-0.5f, 0.5f), z = replay.range(-0.5f, 0.5f);
            expected += glm::vec3(x, y, z);
        }
        expected.y += c.lift;
        attack.FireOneShot();
        EXPECT_NEAR(glm::distance(attack.targetPos, expected), 0, 1e-5f) << c.what;
        EXPECT_EQ(attack.rayOrigin, glm::vec3(0, brain->eyeHeight, 0)) << c.what;
        EXPECT_NEAR(glm::length(attack.targetDir), 1, 1e-5f) << c.what;
    }
}

TEST_F(EnemyFire, EachShotDealsBetweenItsDamageAndTwiceIt) {
    NPCAttack& attack = enemy();
    GameObject& soldier = scene.box("Soldier", {0, 1, 1.5f}, {0.6f, 2, 0.6f}, shooter::layers::Characters);
    auto& hp = soldier.addComponent<shooter::CharacterDamage>();
    brain->lastVisibleTargetPosition = {0, brain->eyeHeight, 1.5f};  // close enough to be aimed at exactly
    float lowest = 1e9f, highest = 0;
    for (int i = 0; i < 200; ++i) {
        // Refilled before each shot, so the loss measured below belongs to this shot alone and the
        // soldier never dies.
        hp.hitPoints = 1000;
        attack.FireOneShot();
        ASSERT_TRUE(attack.hitObject);
        EXPECT_NEAR(1000 - hp.hitPoints, attack.damageAmt, 1e-3f);
        lowest = std::min(lowest, attack.damageAmt), highest = std::max(highest, attack.damageAmt);
    }
    EXPECT_GE(lowest, 10.0f);
    EXPECT_LE(highest, 20.0f);
    // The range must also be used, not just respected: over 200 shots the damage has to come
    // within 1 of both 10 and 20.
    EXPECT_LT(lowest, 11.0f);
    EXPECT_GT(highest, 19.0f);
}

TEST_F(EnemyFire, AnEnemyThatCarriesAWeaponFiresItThroughItsRecord) {
    // A shotgun on a rig below the enemy, as an opponent that picked one up carries it.
    GameObject& o = scene.world.createObject("Opponent", nullptr, false);
    brain = &o.addComponent<NpcBrain>();
    brain->setEnabled(false);
    GameObject& weapons = scene.world.createObject("Weapons", &o.transform());
    GameObject& held = scene.world.createObject("Shotgun", &weapons.transform());
    auto& shotgun = held.addComponent<shooter::Weapon>();
    shotgun.weaponClass = shooter::WeaponClass::Shotgun;
    shotgun.damage = 30;
    shotgun.fireRate = 0;
    shotgun.haveWeapon = true;
    auto& rig = weapons.addComponent<shooter::WeaponInventory>();
    rig.player = &o;
    rig.primary = rig.current = &shotgun;
    auto& attack = o.addComponent<NPCAttack>();
    // Activated only once the rig and its shotgun are complete, so that set-up finds a carried
    // weapon.
    o.setActive(true);
    ASSERT_EQ(attack.weapon.get(), &shotgun) << "it fires what it carries, and issues itself nothing";
    ASSERT_NE(attack.command.get(), nullptr);
    EXPECT_TRUE(attack.command->aimAtPoint);

    GameObject& soldier = scene.box("Soldier", {0, 1, 1.5f}, {0.6f, 2, 0.6f}, shooter::layers::Characters);
    auto& hp = soldier.addComponent<shooter::CharacterDamage>();
    hp.hitPoints = 1000;
    brain->target = &player->transform();
    brain->lastVisibleTargetPosition = {0, brain->eyeHeight, 1.5f};
    const int rounds = shotgun.ammo;
    attack.FireOneShot();
    ASSERT_TRUE(attack.hitObject);
    // The shotgun's 30 gives a loss of 30 to 60. The enemy's own default damage of 10 could reach
    // 20 at most, so the two sources cannot be confused.
    EXPECT_GE(1000 - hp.hitPoints, 30.0f) << "the carried weapon's damage, not the enemy's own";
    EXPECT_LE(1000 - hp.hitPoints, 60.0f);
    EXPECT_EQ(shotgun.ammo, rounds - 1) << "a carried weapon spends its rounds";
    EXPECT_EQ(attack.targetPos, attack.command->aimPoint) << "the record carries the aim";
    EXPECT_FALSE(attack.command->fireHold) << "the trigger is let go inside the shot's step";
}

// Every target carries all the damage receivers at once, so which of them is hurt depends on the
// layer alone. Player layers pass on damage but show no impact, while an unlisted layer shows an
// impact but deals no damage.
TEST_F(EnemyFire, WhatAShotDoesDependsOnTheLayerOfWhatItHits) {
    NPCAttack& attack = enemy();
    brain->searchLayers = static_cast<int>(kAllLayers);  // so that its shots can meet an unlisted layer
    struct Case {
        const char* what;
        int layer;
        bool damaged;
        bool impact;
    };
    const Case cases[] = {
        {"world object", shooter::layers::World, true, true},
        {"character", shooter::layers::Characters, true, true},
        {"player's body layer", shooter::layers::PlayerBody, true, false},
        {"player's lean layer", shooter::layers::PlayerLean, true, false},
        {"an unlisted layer", 5, false, true},
    };
    for (const Case& c : cases) {
        GameObject& target = scene.box(c.what, {0, brain->eyeHeight, 1.5f}, glm::vec3(0.5f), c.layer);
        auto& explosive = target.addComponent<shooter::ExplosiveObject>();
        // Large enough for the target to survive, yet a float near a million still resolves steps
        // of 0.0625, so the loss from one shot is visible.
        explosive.hitPoints = 1e6f;
        auto& character = target.addComponent<shooter::CharacterDamage>();
        character.hitPoints = 1e6f;
        auto& hurt = target.addComponent<testing::PlayerProbe>();
        auto& lean = target.addComponent<testing::LeanProbe>();
        auto& body = target.addComponent<Rigidbody>();
        // Without this the box would start to fall from eye height during the frame before the
        // shot.
        body.useGravity = false;
        scene.run(testing::FightScene::kFrame);
        brain->lastVisibleTargetPosition = target.transform().position();
        const int impactsBefore = effects->impactsShown();
        attack.FireOneShot();
        scene.run(0.05);
        const bool damaged = explosive.hitPoints < 1e6f || character.hitPoints < 1e6f || !hurt.hurts.empty();
        EXPECT_EQ(damaged, c.damaged) << c.what;
        EXPECT_EQ(effects->impactsShown() > impactsBefore, c.impact) << c.what;
        if (c.impact) {
            // The cube is 0.5 wide and centred at z = 1.5, so the face towards the enemy lies at
            // 1.5 - 0.25 = 1.25.
            EXPECT_NEAR(effects->lastImpactPoint().z, 1.25f, 1e-3f) << c.what << ": on the near face";
        }
        EXPECT_GT(body.velocity().z, 0) << c.what << ": every hit body is pushed";
        if (c.layer == shooter::layers::World) {
            EXPECT_LT(explosive.hitPoints, 1e6f) << "the explosive receiver";
        }
        if (c.layer == shooter::layers::Characters) {
            EXPECT_LT(character.hitPoints, 1e6f) << "the character receiver";
        }
        if (c.layer == shooter::layers::PlayerBody || c.layer == shooter::layers::PlayerLean) {
            ASSERT_EQ(hurt.hurts.size(), 1u) << c.what;
            EXPECT_EQ(hurt.hurts[0].attacker, &attack.transform());
            ASSERT_EQ(lean.hurts.size(), 1u) << c.what;
            EXPECT_EQ(lean.attackers[0], &attack.transform()) << c.what << ": the lean passes the attacker on";
        }
        scene.world.destroy(target);
        // A frame passes so that the destroyed box is gone before the next target is built in the
        // same place.
        scene.run(testing::FightScene::kFrame);
    }
}

// Source volumes of 0.5 and 1 both give a voice at 0.8, so the shot's loudness does not scale with
// the source. Volume 0 is the exception and starts no voice at all.
TEST_F(EnemyFire, EveryShotSoundsAtEightTenthsWhateverTheSourceVolume) {
    NPCAttack& attack = enemy();
    struct Case {
        float volume;
        bool heard;
    };
    for (Case c : {Case{0, false}, Case{0.5f, true}, Case{1, true}}) {
        source->volume = c.volume;
        attack.FireOneShot();
        std::vector<VoiceState> voices = scene.audio->playing();
        ASSERT_EQ(voices.size(), c.heard ? 1u : 0u) << c.volume;
        if (c.heard) {
            EXPECT_NEAR(voices[0].volume, 0.8f, 1e-5f) << c.volume;
            EXPECT_EQ(voices[0].clip, "shot_rifle");
            EXPECT_GE(voices[0].pitch, 0.86f);
            EXPECT_LE(voices[0].pitch, 1.0f);
        }
        // Voices are stopped by hand so that the next case counts only its own shot.
        for (const VoiceState& v : voices) scene.audio->mixer().stop(v.id);
    }
}

TEST_F(EnemyFire, TheMinimapMarkerShowsAFiringEnemyOnlyInAMatch) {
    NPCAttack& attack = enemy(3, 0);
    auto& marker = attack.gameObject().addComponent<minimap::MapMarker>();
    // Starts as shown because a match hides the marker after firing. If the campaign ran the same
    // step, the marker would be off after the burst.
    marker.shown = true;
    burst(attack);
    scene.run(0.5);
    EXPECT_TRUE(marker.shown) << "the campaign never touches the marker";
    // The mode changes after this enemy was set up, so the attack has to consult it while firing
    // and not keep what it saw at the start.
    GameConfiguration::gameMode = GameMode::BattleRoyale;
    marker.shown = false;
    attack.Fire();
    scene.run(testing::FightScene::kFrame);
    EXPECT_TRUE(marker.shown);
    scene.run(1);
    EXPECT_FALSE(marker.shown);
}

TEST_F(EnemyFire, InAMatchAnEnemyWithoutAMarkerGetsOneSoTheMinimapCanShowItFiring) {
    NPCAttack& soldier = enemy();
    EXPECT_EQ(soldier.gameObject().getComponent<minimap::MapMarker>(), nullptr) << "not in the campaign";
    EXPECT_FALSE(soldier.AIComponent->fightsBots);
    GameConfiguration::gameMode = GameMode::BattleRoyale;
    // Built after the switch of mode, because the marker and fightsBots are decided during set-up.
    // The soldier above went through the same set-up in the campaign and got neither.
    NPCAttack& opponent = enemy();
    EXPECT_TRUE(opponent.AIComponent->fightsBots) << "an opponent fights the other opponents too";
    auto* marker = opponent.gameObject().getComponent<minimap::MapMarker>();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->kind, minimap::MarkerKind::Enemy);
    opponent.Fire();
    scene.run(testing::FightScene::kFrame);
    EXPECT_TRUE(marker->shown);
}

}  // namespace
}  // namespace quarn::game
