// An opponent's kit weapon, of each way of firing, kills another opponent: the death is the
// shooter's, not the player's, and the player's hit marker stays dark.
#include "kits/shooter/damage/character_damage.h"
#include "kits/shooter/fighter/fighter_command.h"
#include "kits/shooter/npc/npc_brain.h"
#include "kits/shooter/npc/npc_builder.h"
#include "kits/shooter/shooter_events.h"
#include "kits/shooter/weapons/issued_weapon.h"
#include "tests/game/feedback/feedback_scene.h"

namespace quarn::game {
namespace {

class BotsOwnHits : public FeedbackScene {
protected:
    // A soldier whose brain is off, so only the test writes its record.
    GameObject& soldier(glm::vec3 feet, float hitPoints) {
        // The body comes from the kit's own builder, so it carries the same damage, weapon and
        // command parts as an opponent in play.
        GameObject& o = shooter::buildNpc(scene.world, shooter::EnemyType::Soldier, feet);
        o.setActive(true);
        o.getComponent<shooter::NpcBrain>()->setEnabled(false);
        // The hit points are written last, after activation, so the caller's value is the one that
        // stands.
        o.getComponent<shooter::CharacterDamage>()->hitPoints = hitPoints;
        return o;
    }
};

TEST_F(BotsOwnHits, AnOpponentsWeaponKillingAnotherGivesThePlayerNoKillAndNoMark) {
    std::vector<shooter::DeathReport> deaths;
    int playerHits = 0;
    shooter::ShooterEvents& events = shooter::ShooterEvents::of(scene.world);
    // Both listeners stay on through all the cases: deaths keeps growing, while playerHits has to
    // be zero after each one.
    events.deaths.subscribe([&](const shooter::DeathReport& d) { deaths.push_back(d); });
    events.playerHit.subscribe([&](const shooter::PlayerHitReport&) { ++playerHits; });
    struct Case {
        const char* what;
        shooter::WeaponClass kind;
        shooter::WeaponName name;
        float distance;
    };
    const Case cases[] = {
        {"a rifle's aimed shot", shooter::WeaponClass::Rifle, shooter::WeaponName::M4, 10},
        {"a knife's blow", shooter::WeaponClass::Melee, shooter::WeaponName::Knife, 1.2f},
        {"a bow's arrow", shooter::WeaponClass::Bow, shooter::WeaponName::Bow, 10},
        {"a thrown grenade", shooter::WeaponClass::Grenade, shooter::WeaponName::Grenade, 6},
    };
    // Stepping by 30 before use puts the pairs at x = 50, 80, 110 and 140.
    float x = 20;
    for (const Case& c : cases) {
        x += 30;  // each pair apart from the others and from the player
        // The shooter's 1000 hit points let it outlive its own grenade's blast, while the victim's
        // 5 fall to a single hit of 50.
        GameObject& shooter = soldier({x, 0, 0}, 1000);
        GameObject& victim = soldier({x, 0, c.distance}, 5);
        // The issued weapon brings its class's settings; the name, damage and fuse are then
        // overwritten so that the outcome is the same for every way of firing and the report can
        // be matched by name.
        shooter::Weapon& weapon = *shooter::issueWeapon(shooter, c.kind).current;
        weapon.weaponName = c.name;
        weapon.damage = 50;
        // The fuse has to run out well inside the 4 seconds that each case is given.
        weapon.fuse = 1;
        if (c.kind == shooter::WeaponClass::Grenade) weapon.projectileSpeed = 5;  // lobbed, not hurled past
        auto* record = shooter.getComponent<shooter::FighterCommand>();
        ASSERT_NE(record, nullptr) << "a brain's fighter carries its record";
        record->aimAtPoint = true;
        // The victim's position is at its feet, so the aim is raised 1.1 to meet the body.
        record->aimPoint = victim.transform().position() + glm::vec3(0, 1.1f, 0);
        // The trigger is down for exactly one frame. Flight, swing or fuse must then play out
        // without it, and no second shot can blur whose hit is being counted.
        record->fireHold = true;
        scene.world.frame(testing::FightScene::kFrame);
        record->fireHold = false;
        float brightest = 0;
        // The marker fades quickly and would be dark again by the end, so its brightest value is
        // gathered on every step. The run ends only on this victim's death; the reports of earlier
        // cases are still in the list.
        const bool died = scene.run(4, [&] {
            brightest = std::max(brightest, marker->opacity());
            return !deaths.empty() && deaths.back().victim == &victim.transform();
        });
        ASSERT_TRUE(died) << c.what << " killed nobody";
        EXPECT_FALSE(deaths.back().killedByPlayer) << c.what;
        EXPECT_EQ(deaths.back().weapon, c.name) << c.what;
        EXPECT_EQ(playerHits, 0) << c.what;
        EXPECT_EQ(brightest, 0) << c.what << " lit the player's hit marker";
    }
}

}  // namespace
}  // namespace quarn::game
