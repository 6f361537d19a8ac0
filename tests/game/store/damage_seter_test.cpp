#include "game/store/damage_seter.h"

#include "engine/scene/reflection.h"
#include "game/state/game_configuration.h"
#include "game/store/kit_weapon_binding.h"
#include "tests/game/store/store_fixture.h"

namespace quarn::game {
namespace {

// Shaped like the shooter kit's weapon: damage, a magazine refilled to its capacity, a reload
// amount, a real-valued range and the carried flag.
class StandInKitWeapon : public Component {
public:
    // The numbers start at -1 and the flag at true, so a loaded 0 or false can be told from a
    // field that was never written.
    int damage = -1;
    int magazineCapacity = -1;
    int bulletsInMagazine = -1;
    int reloadAmount = -1;
    float range = -1;
    bool haveWeapon = true;
};

// Registers the copy function during static initialisation, so it is in place before the tests
// run.
const bool bound = [] {
    registerKitWeapon<StandInKitWeapon>([](StandInKitWeapon& w, const LoadedWeaponStats& s) {
        w.damage = s.damage;
        // One clip size fills three fields: a stored 25 becomes the capacity, the rounds loaded
        // and the reload amount.
        w.magazineCapacity = w.bulletsInMagazine = w.reloadAmount = s.clipSize;
        w.range = s.range;
        w.haveWeapon = s.haveWeapon;
    });
    return true;
}();

class DamageSeterTest : public testing::StoreWorld {
protected:
    // The stat keys are the weapon's text plus a suffix, such as "M4damage". AK47 gets stats but
    // no slot, which makes it the weapon that loads without being carried.
    void SetUp() override {
        GameConfiguration::SetStringGameKeyValue(GameKey::primaryWeapon, "M4");
        GameConfiguration::SetStringGameKeyValue(GameKey::secondryWeapon, "M1911");
        for (const char* w : {"M4", "M1911", "AK47"}) {
            GameConfiguration::SetIntegerGameKeyValue(std::string(w) + "damage", 30);
            GameConfiguration::SetIntegerGameKeyValue(std::string(w) + "clip", 25);
            GameConfiguration::SetIntegerGameKeyValue(std::string(w) + "range", 140);
        }
    }
    // The kit pointer is null when no kit weapon is asked for, so such tests must not use it. The
    // weapon name is set after the component is added, and the tests call InitWeaponStats()
    // themselves afterwards.
    std::pair<DamageSeter*, StandInKitWeapon*> weaponObject(WeaponName name, bool withKitWeapon = true) {
        GameObject& o = world.createObject(std::string(weaponText(name)));
        StandInKitWeapon* kit = withKitWeapon ? &o.addComponent<StandInKitWeapon>() : nullptr;
        auto& seter = o.addComponent<DamageSeter>();
        seter.weaponName = name;
        return {&seter, kit};
    }
};

TEST_F(DamageSeterTest, EquippedWeaponsAreCarriedOthersOnlyLoadTheirStats) {
    const std::pair<WeaponName, bool> cases[] = {
        {WeaponName::M4, true}, {WeaponName::M1911, true}, {WeaponName::AK47, false}};
    for (auto [name, carried] : cases) {
        auto [seter, kit] = weaponObject(name);
        seter->InitWeaponStats();
        EXPECT_EQ(seter->damage, 30);
        EXPECT_EQ(seter->clipSize, 25);
        EXPECT_EQ(seter->range, 140);
        EXPECT_EQ(kit->damage, 30);
        EXPECT_EQ(kit->magazineCapacity, 25);
        EXPECT_EQ(kit->bulletsInMagazine, 25);
        EXPECT_EQ(kit->reloadAmount, 25);
        EXPECT_FLOAT_EQ(kit->range, 140.0f);
        EXPECT_EQ(kit->haveWeapon, carried) << weaponText(name);
    }
}

TEST_F(DamageSeterTest, WithoutAKitWeaponItOnlyLoadsAndLogs) {
    auto [seter, kit] = weaponObject(WeaponName::AK47, false);
    seter->InitWeaponStats();
    EXPECT_EQ(seter->damage, 30);
    EXPECT_TRUE(world.log().contains("****************AK47 Damage is : 30 clipsize is : 25 range is : 140"));
}

TEST_F(DamageSeterTest, MissingKeysLoadAsZero) {
    // Bow has no stat keys and is in neither slot. The kit's damage must go from -1 to 0, which
    // shows that the zeros are copied too.
    auto [seter, kit] = weaponObject(WeaponName::Bow);
    seter->InitWeaponStats();
    EXPECT_EQ(seter->damage, 0);
    EXPECT_EQ(seter->clipSize, 0);
    EXPECT_EQ(seter->range, 0);
    EXPECT_EQ(kit->damage, 0);
    EXPECT_FALSE(kit->haveWeapon);
}

TEST_F(DamageSeterTest, IsCallableFromScenesByName) {
    auto [seter, kit] = weaponObject(WeaponName::M4);
    const ComponentDescriptor* d = Reflection::global().find("DamageSeter");
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->findField("weaponName"), nullptr);
    // Calls the method through its registered name with no arguments, as a scene event would.
    d->findMethod("InitWeaponStats")->call(*seter, {});
    EXPECT_EQ(kit->damage, 30);
}

}  // namespace
}  // namespace quarn::game
